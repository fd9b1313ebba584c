// The build settings file: the shipped one reads whole, a bad one fails with one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/ads/BuildSettings.h"
#include "support/TempDir.h"

namespace {

// Loads the build settings into a typed result and checks both outcomes. The shipped file must
// fill the identity, ad unit and link fields sampled here, with test mode off. The faulty files
// must each give one exact message, made of a fixed prefix, the path and the fault.
TEST(BuildSettingsFile, TheShippedFileReadsWhole) {
  auto s = game::BuildSettings::load(std::filesystem::path(FD_SOURCE_DIR) / "assets" /
                                     "build_settings.json");
  ASSERT_TRUE(s) << s.error().message;
  EXPECT_FALSE(s->appVersion.empty());
  EXPECT_FALSE(s->packageId.empty());
  EXPECT_FALSE(s->android.banner.empty());
  EXPECT_FALSE(s->ios.rewarded.empty());
  EXPECT_FALSE(s->testInterstitial.empty());
  EXPECT_EQ(s->testMode, false);
  EXPECT_EQ(s->links.count("store"), 1u);
}

TEST(BuildSettingsFile, ABadFileFailsWithOneLineNamingTheFileAndTheFault) {
  struct Case {
    const char* text;  // nullptr: no file
    // The part of the message after the path.
    std::string fault;
  };
  // Most of these files hold a single key, and the message is about its type, so the absent keys
  // are not faults. A null counts as a wrong type, not as a missing key.
  const Case cases[] = {
      {nullptr, "cannot be read"},
      {"{\"appVersion\": ", "not valid JSON"},
      {"[]", "the file must hold one JSON object"},
      {R"({"packageId": 7})", "\"packageId\" must be a text"},
      {R"({"androidAdUnits": "x"})", "\"androidAdUnits\" must be an object"},
      {R"({"iosAdUnits": {"static": null}})", "\"iosAdUnits.static\" must be a text"},
      {R"({"testAdUnits": {"rewarded": 1}})", "\"testAdUnits.rewarded\" must be a text"},
      {R"({"testMode": "false"})", "\"testMode\" must be true or false"},
      {R"({"links": {"store": ["x"]}})", "\"links\" must be an object of texts"},
  };
  fdtest::TempDir dir;
  const auto file = dir / "build_settings.json";
  for (const Case& c : cases) {
    // Clears the previous case's file, so that the case without text really finds none.
    std::filesystem::remove(file);
    if (c.text) fdtest::writeBytes(file, c.text);
    auto s = game::BuildSettings::load(file);
    ASSERT_FALSE(s) << (c.text ? c.text : "(missing)");
    EXPECT_EQ(s.error().message, "build settings: " + file.string() + ": " + c.fault);
  }
}

}  // namespace
