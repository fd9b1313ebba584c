/*
 * Reads the settings file into a BuildSettings value and holds the one in use for the running
 * build. load leaves that one untouched; it changes only through setCurrent.
 */
#include "game/ads/BuildSettings.h"

#include "engine/services/SettingsFileReader.h"

namespace game {
namespace {

BuildSettings& currentSettings() {
  // Created on first use, so current() works before any file is read.
  static BuildSettings s;
  return s;
}

void readUnits(engine::SettingsFileReader units, AdUnitSet& out) {
  units.text("appId", out.appId);
  units.text("banner", out.banner);
  units.text("static", out.staticAd);
  units.text("interstitial", out.interstitial);
  units.text("rewarded", out.rewarded);
  units.text("nativeBanner", out.nativeBanner);
}

void readAll(engine::SettingsFileReader& r, BuildSettings& s) {
  r.text("appVersion", s.appVersion);
  r.text("packageId", s.packageId);
  r.text("probeAddress", s.probeAddress);
  readUnits(r.object("androidAdUnits"), s.android);
  readUnits(r.object("iosAdUnits"), s.ios);
  // The test object names three units only; both interstitials share one.
  engine::SettingsFileReader test = r.object("testAdUnits");
  test.text("banner", s.testBanner);
  test.text("interstitial", s.testInterstitial);
  test.text("rewarded", s.testRewarded);
  r.flag("testMode", s.testMode);
  r.flag("removeAds", s.removeAds);
  r.text("collectorAddress", s.collectorAddress);
  r.textMap("links", s.links);
}

}  // namespace

engine::Result<BuildSettings> BuildSettings::load(const std::filesystem::path& file) {
  auto reader = engine::SettingsFileReader::open(file);
  if (!reader) return engine::fail("build settings: " + reader.error().message);
  BuildSettings s;
  readAll(*reader, s);
  // Asked after all the reads; on failure the partly filled settings are dropped.
  if (auto done = reader->finish(); !done)
    return engine::fail("build settings: " + done.error().message);
  return s;
}

const BuildSettings& BuildSettings::current() { return currentSettings(); }

// Assigns into the same object, so references obtained from current() see the new values.
void BuildSettings::setCurrent(BuildSettings settings) { currentSettings() = std::move(settings); }

}  // namespace game
