// The window loop while the window is minimised: nothing steps and the sound is muted,
// while the game's own time scale and master volume stay as they were.

#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/FrontEnd.h"
#include "app/GameApp.h"
#include "app/WindowLoop.h"
#include "engine/components/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/services/WindowService.h"
#include "support/TempDir.h"

namespace {

TEST(WindowLoopPause, AMinimisedWindowStepsNothingAndMutesTheSound) {
  const fdtest::TempDir dir;
  GameApp app({std::string(FD_SOURCE_DIR) + "/assets", dir.path(), "UiTest", std::nullopt});
  FrontEnd fe(app, {.windowed = true, .size = {640, 360}, .sound = false});
  if (!fe.windowed()) GTEST_SKIP() << "no display for a window";
  ASSERT_TRUE(app.start());
  for (int i = 0; i < 3; ++i) fe.window()->pollEvents();  // the window's own start-up events
  app.world().time().timeScale = 0.5f;
  app.world().time().masterVolume = 0.8f;
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_MINIMIZED;
  SDL_PushEvent(&e);
  // The loop only ends on a quit; send one once it has had the chance to step.
  std::thread quitter([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
  });
  EXPECT_EQ(WindowLoop(app, fe).run(), 0);
  quitter.join();
  // One frame of no time lets the game show its pause panel; then nothing steps.
  EXPECT_EQ(app.world().time().frameCount, 1u);
  EXPECT_EQ(app.world().time().unscaledTime, 0.0);
  EXPECT_TRUE(fe.audio().muted());
  EXPECT_FLOAT_EQ(app.world().time().timeScale, 0.5f);
  EXPECT_FLOAT_EQ(app.world().time().masterVolume, 0.8f);
}

}  // namespace
