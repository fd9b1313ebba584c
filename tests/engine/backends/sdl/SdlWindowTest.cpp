// The SDL window: size in screen coordinates vs the drawable, clamping, fullscreen and
// the focus pause switch. Skipped without a display.

#include <gtest/gtest.h>

#include "engine/backends/sdl/SdlWindow.h"

namespace engine {
namespace {

// Checks a real window's size, drawable size, clamping, focus pause and quit state, each test on
// its own hidden window made in SetUp. When create returns null, GTEST_SKIP leaves SetUp and
// GoogleTest does not run the test body, so the bodies use window_ without a null check.
class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ =
        SdlWindow::create({.size = {800, 600}, .vsync = false, .frameCap = 0, .hidden = true});
    if (!window_) GTEST_SKIP() << "no display for a window";
  }
  std::unique_ptr<SdlWindow> window_;
};

TEST_F(SdlWindowTest, OpensAtItsSizeWithADrawableAtLeastAsLarge) {
  EXPECT_EQ(window_->size(), glm::ivec2(800, 600));
  EXPECT_GE(window_->drawableSize().x, 800);
  EXPECT_GE(window_->drawableSize().y, 600);
  EXPECT_FALSE(window_->fullscreen());
  EXPECT_TRUE(window_->pollEvents());
}

TEST_F(SdlWindowTest, SetSizeIsClampedToTheSmallestWindow) {
  // Each side is raised to the minimum on its own, so 100 by 50 becomes 320 by 320 and the ratio
  // is not kept.
  window_->setSize({100, 50});
  EXPECT_EQ(window_->size(), glm::ivec2(320, 320));
  window_->setSize({1024, 576});
  EXPECT_EQ(window_->size(), glm::ivec2(1024, 576));
}

TEST_F(SdlWindowTest, FocusPauseCanBeTurnedOffAndQuitIsSticky) {
  window_->setPauseWhenUnfocused(false);
  EXPECT_FALSE(window_->shouldPauseForFocus());
  window_->requestQuit();
  EXPECT_FALSE(window_->pollEvents());
  EXPECT_TRUE(window_->quitRequested());
}

}  // namespace
}  // namespace engine
