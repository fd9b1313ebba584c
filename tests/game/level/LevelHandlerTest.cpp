// The level clock: ticks, failure, pause, revive, and the time text.

#include <gtest/gtest.h>

#include "engine/components/render/RenderSettings.h"
#include "support/LevelFixture.h"

namespace fdtest {
namespace {

// Runs the level countdown through simulated seconds and reads the time text, the remaining time
// and the failed panel. A tick writes the remaining time first and then lowers it, so the text
// stays one ahead of currentLevelTime. Limits must be set between buildScene and startPlaying,
// which startWithLimit takes care of.
class LevelHandlerTest : public LevelFixture {
 protected:
  void startWithLimit(int seconds) {
    buildScene(2);
    handler->levelTimings[2] = seconds;
    startPlaying();
  }
};

TEST_F(LevelHandlerTest, NinetySecondsShow0130AtTheFirstTickAndFailAt0001) {
  startWithLimit(90);
  // Ticks land on frame boundaries; checking 0.05 s either side keeps rounding out.
  run(0.95);
  EXPECT_EQ(timebar->text, "");
  run(0.1);
  EXPECT_EQ(timebar->text, "01:30");
  // The total is now 89.05 s, or 89 ticks. Tick n shows 91 - n, hence 00:02 here; tick 90 shows
  // 00:01, leaves 0 and fails the level.
  run(88);
  EXPECT_EQ(timebar->text, "00:02");
  EXPECT_FALSE(failed->activeSelf());
  run(1);
  EXPECT_EQ(timebar->text, "00:01");
  EXPECT_TRUE(failed->activeSelf());
  EXPECT_EQ(handler->currentLevelTime, 0);
}

TEST_F(LevelHandlerTest, TheCountdownStandsStillWhilePaused) {
  startWithLimit(90);
  run(3.05);
  EXPECT_EQ(timebar->text, "01:28");
  manager->PauseGame();
  run(20);
  EXPECT_EQ(timebar->text, "01:28");
  // Three ticks showed 90, 89 and 88, leaving 87, which is the value the first tick after resuming
  // shows.
  EXPECT_EQ(handler->currentLevelTime, 87);
  manager->ResumeGame();
  run(1);
  EXPECT_EQ(timebar->text, "01:27");
}

TEST_F(LevelHandlerTest, ReviveRestoresTheFullLimit) {
  startWithLimit(10);
  run(10.05);
  ASSERT_TRUE(failed->activeSelf());
  handler->Revive();
  EXPECT_FALSE(failed->activeSelf());
  EXPECT_EQ(handler->currentLevelTime, 10);
  // The clock ticks again without a restart, and its first tick shows the whole limit.
  run(1.05);
  EXPECT_EQ(timebar->text, "00:10");
}

TEST_F(LevelHandlerTest, ALimitOfZeroFailsAtTheFirstTickShowing0000) {
  startWithLimit(0);
  run(1.05);
  EXPECT_EQ(timebar->text, "00:00");
  EXPECT_TRUE(failed->activeSelf());
}

TEST(FormatSeconds, MinutesTakeAsManyDigitsAsTheyNeed) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Fractions are cut off, not rounded: 59.999 gives 59. Minutes are padded to two digits but
  // never capped, so 360000 / 60 prints as 6000.
  for (Case c : {Case{0, "00:00"}, Case{1, "00:01"}, Case{59.999f, "00:59"}, Case{90, "01:30"},
                 Case{5999, "99:59"}, Case{6000, "100:00"}, Case{360000, "6000:00"}}) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(game::LevelHandler::FormatSeconds(c.seconds), c.text);
  }
}

TEST_F(LevelHandlerTest, TheNightLevelGetsTheNightSkyAndNoDaylight) {
  buildScene(7);
  engine::Object* daylight = make("Sun");
  auto* sky = add<engine::RenderSettings>(
      make("Sky"), [](engine::RenderSettings& r) { r.skybox.name = "SkyDay"; });
  // The sky and the light are given before start(), which is when the handler applies them.
  handler->skybox.name = "SkyNight";
  handler->light = daylight;
  start();
  EXPECT_EQ(game::LevelHandler::sceneSky.name, "SkyNight");
  EXPECT_EQ(sky->skybox.name, "SkyNight");
  EXPECT_FALSE(daylight->activeSelf());
}

}  // namespace
}  // namespace fdtest
