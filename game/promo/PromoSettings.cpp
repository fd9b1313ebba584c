#include "game/promo/PromoSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/state/SettingsFileReader.h"

namespace game {
namespace {

using nlohmann::json;

PromoSettings& currentSettings() {
  static PromoSettings s;
  return s;
}

constexpr auto readText = &SettingsFileReader::readText;

// A time-out must be a positive number: an unbounded download is never what a build wants.
bool readSeconds(const json& j, const char* key, double& out, std::string& fault) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_number() || it->get<double>() <= 0) {
    fault = std::string("\"") + key + "\" must be a number of seconds above 0";
    return false;
  }
  out = it->get<double>();
  return true;
}

}  // namespace

std::optional<PromoSettings> PromoSettings::load(const std::filesystem::path& file) {
  const std::optional<json> read = SettingsFileReader::read(file, "promo settings");
  if (!read) return std::nullopt;
  const json& j = *read;
  std::string fault;
  PromoSettings s;
  if (j.is_discarded() || !j.is_object()) {
    fault = "the file must hold one JSON object";
  } else {
    readText(j, "promoFeedAndroid", s.feedAndroid, fault) && readText(j, "promoFeedIOS", s.feedIOS, fault) &&
        readText(j, "promoFeedWeb", s.feedWeb, fault) && readText(j, "storeScheme", s.storeScheme, fault) &&
        readSeconds(j, "promoConnectTimeoutSeconds", s.connectTimeoutSeconds, fault) &&
        readSeconds(j, "promoTotalTimeoutSeconds", s.totalTimeoutSeconds, fault);
  }
  if (!fault.empty()) {
    engine::log("promo settings: " + file.string() + ": " + fault);
    return std::nullopt;
  }
  return s;
}

const PromoSettings& PromoSettings::current() { return currentSettings(); }

void PromoSettings::setCurrent(PromoSettings settings) { currentSettings() = std::move(settings); }

}  // namespace game
