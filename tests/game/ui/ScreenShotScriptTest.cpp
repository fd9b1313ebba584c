// The developer's capture aid: "f" takes one capture, "i" repeats them at the set rate
// in game time until "o"; each adds one to the stored counter and names the file by it.

#include "engine/core/Log.h"
#include "game/state/StoredKeys.h"
#include "game/ui/ScreenShotScript.h"
#include "support/FrontEndFixture.h"

namespace engine::test {
namespace {

class ScreenShotScriptTest : public FrontEndTest {
 protected:
  ScreenShotScriptTest() {
    store.setInt(game::keys::ImageName, 4);
    shots = world->create("Shots")->addComponent<game::ScreenShotScript>();
    shots->ImagePrefix = "shot_";
    shots->VideoRecordingFPS = 10.0f;
    frames(1);
  }
  void tap(Key k) {
    input.beginFrame();
    input.pressKey(k);
    world->frame(kFrame);
  }
  int counter() { return store.getInt(game::keys::ImageName, -1); }

  game::ScreenShotScript* shots;
};

TEST_F(ScreenShotScriptTest, FTakesOneCaptureNamedByTheNextCounter) {
  LogCapture log;
  tap(Key::F);
  EXPECT_EQ(counter(), 5);
  EXPECT_TRUE(log.contains("shot_5.png"));
  frames(10);
  EXPECT_EQ(counter(), 5);
}

TEST_F(ScreenShotScriptTest, IRepeatsAtTheRecordingRateUntilO) {
  tap(Key::I);
  frames(59);  // one second of game time in all: ten captures at 10 a second
  EXPECT_NEAR(counter(), 4 + 10, 1);
  tap(Key::O);
  const int stopped = counter();
  frames(60);
  EXPECT_EQ(counter(), stopped);
}

}  // namespace
}  // namespace engine::test
