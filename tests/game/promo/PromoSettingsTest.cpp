// The promo keys of the build settings file.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "game/promo/PromoSettings.h"

namespace {

namespace fs = std::filesystem;

// Loads build settings from JSON and checks either the values read or the one error message
// returned. Tests read the project's own settings file or put text into a temporary file through
// write() and pass the returned path to load(). The fault suite derives from the same fixture and
// runs a table of bad texts through that path. The fixture owns the temporary file and the log
// capture.
class PromoSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::setLogToStdout(false); }
  void TearDown() override {
    // A test that never wrote the file is fine here: remove() returns false for a missing path and
    // does not throw.
    fs::remove(file_);
    engine::setLogToStdout(true);
  }
  fs::path write(const std::string& text) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // load() opens the file.
    std::ofstream(file_) << text;
    return file_;
  }
  // The process id keeps test processes that run side by side from overwriting each other's file.
  fs::path file_ =
      fs::temp_directory_path() / ("promo_settings_" + std::to_string(::getpid()) + ".json");
  engine::LogCapture log_;
};

TEST_F(PromoSettingsTest, TheBuildNamesAWebFeedForEachPlatformKind) {
  auto s = game::PromoSettings::load(fs::path(FD_SOURCE_DIR) / "assets" / "build_settings.json");
  ASSERT_TRUE(s);
  for (const std::string& a : {s->feedAndroid, s->feedIOS, s->feedWeb})
    EXPECT_EQ(a.rfind("https://", 0), 0u) << a;
  EXPECT_NE(s->feedAndroid.find("/Int_Zent_Google.xml"), std::string::npos);
  EXPECT_NE(s->feedIOS.find("/Int_Zent_Apple.xml"), std::string::npos);
  EXPECT_EQ(s->feedWeb, s->feedAndroid);
  EXPECT_GT(s->connectTimeoutSeconds, 0);
  EXPECT_GT(s->totalTimeoutSeconds, 0);
}

TEST_F(PromoSettingsTest, IgnoresOtherKeysAndKeepsDefaults) {
  auto s = game::PromoSettings::load(write(
      R"({"probeAddress": "https://x.example/", "promoFeedWeb": "https://f.example/a.xml"})"));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->feedWeb, "https://f.example/a.xml");
  EXPECT_EQ(s->storeScheme, "");
  // Compared with a default-constructed object, so a changed default needs no edit here.
  EXPECT_EQ(s->totalTimeoutSeconds, game::PromoSettings{}.totalTimeoutSeconds);
}

TEST_F(PromoSettingsTest, AMissingFileFailsWithOneLine) {
  auto s = game::PromoSettings::load(file_.string() + ".absent");
  ASSERT_FALSE(s);
  EXPECT_EQ(s.error().message, "promo settings: " + file_.string() + ".absent: cannot be read");
}

struct BadCase {
  const char* name;
  std::string text;
  std::string fault;
};

class PromoSettingsFaultTest : public PromoSettingsTest,
                               public ::testing::WithParamInterface<BadCase> {};

TEST_P(PromoSettingsFaultTest, RefusesWithOneLine) {
  const BadCase& c = GetParam();
  auto s = game::PromoSettings::load(write(c.text));
  ASSERT_FALSE(s);
  EXPECT_EQ(s.error().message, "promo settings: " + file_.string() + ": " + c.fault);
  EXPECT_TRUE(log_.lines().empty()) << "the caller logs the line";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PromoSettingsFaultTest,
    ::testing::Values(BadCase{"NotJson", "{", "not valid JSON"},
                      BadCase{"NotAnObject", "[1]", "the file must hold one JSON object"},
                      BadCase{"FeedNotText", R"({"promoFeedIOS": 3})",
                              "\"promoFeedIOS\" must be a text"},
                      BadCase{"TimeoutNotNumber", R"({"promoConnectTimeoutSeconds": "5"})",
                              "\"promoConnectTimeoutSeconds\" must be a number"},
                      BadCase{"ZeroTimeout", R"({"promoTotalTimeoutSeconds": 0})",
                              "\"promoTotalTimeoutSeconds\" must be a number of seconds above 0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
