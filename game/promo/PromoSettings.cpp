/*
 * Reads the promo keys of a settings file and holds the settings in force for the whole process.
 * Loading only returns what was read; the views see it once setCurrent has stored it.
 */
#include "game/promo/PromoSettings.h"

#include "engine/services/SettingsFileReader.h"

namespace game {
namespace {

PromoSettings& currentSettings() {
  // Created with the struct's defaults on the first call, so current() has an object to refer to
  // before setCurrent has run.
  static PromoSettings s;
  return s;
}

// A time-out must be a positive number: an unbounded download is never what a build wants.
void readSeconds(engine::SettingsFileReader& r, const char* key, double& out) {
  r.number(key, out);
  r.require(out > 0, std::string("\"") + key + "\" must be a number of seconds above 0");
}

}  // namespace

engine::Result<PromoSettings> PromoSettings::load(const std::filesystem::path& file) {
  auto reader = engine::SettingsFileReader::open(file);
  if (!reader) return engine::fail("promo settings: " + reader.error().message);
  engine::SettingsFileReader& r = *reader;
  PromoSettings s;
  r.text("promoFeedAndroid", s.feedAndroid);
  r.text("promoFeedIOS", s.feedIOS);
  r.text("promoFeedWeb", s.feedWeb);
  r.text("storeScheme", s.storeScheme);
  readSeconds(r, "promoConnectTimeoutSeconds", s.connectTimeoutSeconds);
  readSeconds(r, "promoTotalTimeoutSeconds", s.totalTimeoutSeconds);
  if (auto done = r.finish(); !done) return engine::fail("promo settings: " + done.error().message);
  return s;
}

const PromoSettings& PromoSettings::current() { return currentSettings(); }

// Assigns into the same object, so a reference taken from current() stays valid and then shows the
// new values.
void PromoSettings::setCurrent(PromoSettings settings) { currentSettings() = std::move(settings); }

}  // namespace game
