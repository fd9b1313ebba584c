#include "game/ads/BuildSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/state/SettingsFileReader.h"

namespace game {
namespace {

using nlohmann::json;

BuildSettings& currentSettings() {
  static BuildSettings s;
  return s;
}

constexpr auto readText = &SettingsFileReader::readText;

bool readFlag(const json& j, const char* key, std::optional<bool>& out, std::string& fault) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_boolean()) {
    fault = std::string("\"") + key + "\" must be true or false";
    return false;
  }
  out = it->get<bool>();
  return true;
}

bool readUnits(const json& j, const char* key, AdUnitSet& out, std::string& fault) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_object()) {
    fault = std::string("\"") + key + "\" must be an object";
    return false;
  }
  return readText(*it, "appId", out.appId, fault) && readText(*it, "banner", out.banner, fault) &&
         readText(*it, "static", out.staticAd, fault) &&
         readText(*it, "interstitial", out.interstitial, fault) &&
         readText(*it, "rewarded", out.rewarded, fault) &&
         readText(*it, "nativeBanner", out.nativeBanner, fault);
}

bool readLinks(const json& j, std::map<std::string, std::string>& out, std::string& fault) {
  auto it = j.find("links");
  if (it == j.end()) return true;
  if (!it->is_object()) {
    fault = "\"links\" must be an object of texts";
    return false;
  }
  for (auto& [name, value] : it->items()) {
    if (!value.is_string()) {
      fault = "link \"" + name + "\" must be a text";
      return false;
    }
    out[name] = value.get<std::string>();
  }
  return true;
}

bool readAll(const json& j, BuildSettings& s, std::string& fault) {
  if (!j.is_object()) {
    fault = "the file must hold one JSON object";
    return false;
  }
  json test = j.value("testAdUnits", json::object());
  if (!test.is_object()) {
    fault = "\"testAdUnits\" must be an object";
    return false;
  }
  return readText(j, "appVersion", s.appVersion, fault) && readText(j, "packageId", s.packageId, fault) &&
         readText(j, "probeAddress", s.probeAddress, fault) &&
         readUnits(j, "androidAdUnits", s.android, fault) && readUnits(j, "iosAdUnits", s.ios, fault) &&
         readText(test, "banner", s.testBanner, fault) &&
         readText(test, "interstitial", s.testInterstitial, fault) &&
         readText(test, "rewarded", s.testRewarded, fault) && readFlag(j, "testMode", s.testMode, fault) &&
         readFlag(j, "removeAds", s.removeAds, fault) &&
         readText(j, "collectorAddress", s.collectorAddress, fault) && readLinks(j, s.links, fault);
}

}  // namespace

std::optional<BuildSettings> BuildSettings::load(const std::filesystem::path& file) {
  std::optional<json> j = SettingsFileReader::read(file, "build settings");
  if (!j) return std::nullopt;
  if (j->is_discarded()) {
    engine::log("build settings: " + file.string() + ": not valid JSON");
    return std::nullopt;
  }
  BuildSettings s;
  std::string fault;
  if (!readAll(*j, s, fault)) {
    engine::log("build settings: " + file.string() + ": " + fault);
    return std::nullopt;
  }
  return s;
}

const BuildSettings& BuildSettings::current() { return currentSettings(); }

void BuildSettings::setCurrent(BuildSettings settings) { currentSettings() = std::move(settings); }

}  // namespace game
