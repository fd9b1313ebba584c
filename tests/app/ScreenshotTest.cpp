// Real pictures of the physics yard and the UI test canvas, drawn with the GL renderer
// in a hidden 1280 x 720 window and checked by pixels; and the screenshot command as a
// player runs it. Needs a display (scripts/test runs under Xvfb); skipped without one.

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/backends/gl/GlRenderer.h"
#include "engine/backends/null/MemorySettingsStore.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/components/EngineComponents.h"
#include "engine/components/render/CameraComponent.h"
#include "engine/components/render/MeshRenderer.h"
#include "engine/components/render/RenderSystem.h"
#include "engine/components/ui/UiSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneData.h"
#include "engine/services/InputService.h"
#include "engine/services/Services.h"
#include "engine/services/StandardWorld.h"
#include "game/GameComponents.h"
#include "support/TempDir.h"

namespace engine::test {
namespace {

constexpr glm::ivec2 kSize{1280, 720};
constexpr float kScale = 1280.0f / 1920.0f;  // picture pixels per reference pixel

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = SdlWindow::create(
        {.size = kSize, .vsync = false, .pauseWhenUnfocused = false, .hidden = true});
    if (!window_) GTEST_SKIP() << "no display for a GL window";
    renderer_ = std::make_unique<GlRenderer>(GlRendererDef{.size = kSize});
    ASSERT_TRUE(renderer_->ok());
    Registry& reg = Registry::instance();
    registerEngineComponents(reg);
    game::registerGameComponents(reg);
    services().settings = &store_;
    services().input = &input_;
    world_ = std::make_unique<World>(standardWorldContext());
    data_ = std::make_unique<SceneData>(std::string(FD_SOURCE_DIR) + "/assets", reg);
    world_->scenes().setSource(data_.get());
    world_->scenes().setBuildList({"UiTest", "PhysicsYard"});
    ui_ = std::make_unique<UiSystem>(*world_, *renderer_, &input_);
    render_ = std::make_unique<RenderSystem>(*world_, *renderer_);
    render_->setUi(ui_.get());
  }
  void TearDown() override {
    render_.reset();
    ui_.reset();
    world_.reset();
    data_.reset();
    renderer_.reset();
    window_.reset();
    services() = {};
  }

  // Half a second of frames: long enough for the camera rig to reach its anchor.
  void draw(const std::string& scene) {
    ASSERT_TRUE(world_->scenes().loadNow(scene));
    for (int i = 0; i < 30; ++i) {
      input_.beginFrame();
      world_->frame(1.0f / 60.0f);
    }
    glm::ivec2 size;
    ASSERT_TRUE(renderer_->readPixels(pixels_, size));
    ASSERT_EQ(size, kSize);
  }
  // The colour at a reference position, 0..1.
  glm::vec3 at(glm::vec2 ref) const {
    const int x = static_cast<int>(ref.x * kScale), y = static_cast<int>(ref.y * kScale);
    const size_t i = (static_cast<size_t>(y) * kSize.x + static_cast<size_t>(x)) * 4;
    return glm::vec3(pixels_[i], pixels_[i + 1], pixels_[i + 2]) / 255.0f;
  }
  static void expectColour(glm::vec3 got, glm::vec3 want, float tolerance = 0.02f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
  }
  // Pixels in a reference rect brighter than `level` in every channel.
  int brightPixels(glm::vec2 pos, glm::vec2 size, float level) const {
    int n = 0;
    for (float y = pos.y; y < pos.y + size.y; y += 1.5f)
      for (float x = pos.x; x < pos.x + size.x; x += 1.5f) {
        const glm::vec3 c = at({x, y});
        if (c.x > level && c.y > level && c.z > level) ++n;
      }
    return n;
  }

  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<GlRenderer> renderer_;
  MemorySettingsStore store_;
  InputService input_;
  std::unique_ptr<World> world_;
  std::unique_ptr<SceneData> data_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<RenderSystem> render_;
  std::vector<std::uint8_t> pixels_;
};

TEST_F(ScreenshotTest, ThePhysicsYardShowsSkyAboveAndTheFloorBelow) {
  draw("PhysicsYard");
  const glm::vec3 sky = at({960, 20});
  EXPECT_GT(sky.z, 0.8f);
  EXPECT_GT(sky.z, sky.x + 0.1f);  // blue
  const glm::vec3 floor = at({960, 1040});
  EXPECT_GT(floor.y, floor.x + 0.05f);  // green
  EXPECT_GT(floor.y, floor.z + 0.1f);
  // The mother stands in the middle, in front of the camera: not floor-coloured.
  const glm::vec3 mother = at({960, 600});
  EXPECT_GT(glm::distance(mother, floor), 0.15f);
}

TEST_F(ScreenshotTest, AnObjectToTheCamerasRightIsDrawnOnTheRight) {
  // The camera looks along +Z; its right is +X, as an object's right() says.
  Object* cam = world_->create("Camera");
  cam->local().position = {0, 1, -6};
  cam->addComponent<CameraComponent>();
  MeshRenderer* box = world_->create("Box")->addComponent<MeshRenderer>();
  box->object().local().position = cam->position() + cam->right() * 2.0f + glm::vec3(0, 0, 6);
  box->color = {1, 0, 0, 1};
  input_.beginFrame();
  world_->frame(1.0f / 60.0f);
  glm::ivec2 size;
  ASSERT_TRUE(renderer_->readPixels(pixels_, size));
  int left = 0, right = 0;
  for (float x = 0; x < 1920; x += 8)
    for (float y = 300; y < 800; y += 8) {
      const glm::vec3 c = at({x, y});
      if (c.x > 0.3f && c.y < 0.15f && c.z < 0.15f) ++(x < 960 ? left : right);  // red, lit or not
    }
  EXPECT_EQ(left, 0);
  EXPECT_GT(right, 50);
}

TEST_F(ScreenshotTest, TheUiTestCanvasDrawsEachElementAsSet) {
  draw("UiTest");
  // A button of its colour at its place (left of its label).
  expectColour(at({240, 330}), {0.30f, 0.75f, 0.45f});
  // Its label is drawn in white over it.
  EXPECT_GT(brightPixels({340, 300}, {140, 60}, 0.9f), 30);
  // The fill image shows its left half only.
  expectColour(at({860, 330}), {0.90f, 0.30f, 0.35f});
  expectColour(at({1060, 330}), {0.96f, 0.95f, 0.92f});
  // A black image in a group at half opacity over the panel.
  expectColour(at({1510, 705}), glm::vec3(0.96f, 0.95f, 0.92f) * 0.5f, 0.03f);
  // The higher canvas covers the blue button.
  expectColour(at({1320, 290}), {0.40f, 0.30f, 0.60f});
  // Sky shows round the panel.
  EXPECT_GT(at({20, 20}).z, 0.8f);
}

// Reads the width and height from a PNG file's header; zero when it is not a PNG.
glm::ivec2 pngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
  auto be = [&](int i) { return (h[i] << 24) | (h[i + 1] << 16) | (h[i + 2] << 8) | h[i + 3]; };
  return {be(16), be(20)};
}

TEST_F(ScreenshotTest, AnEnlargedCaptureIsDrawnAtTheFactorAndThePictureSizeComesBack) {
  draw("UiTest");
  const std::filesystem::path out = std::filesystem::path(::testing::TempDir()) /
                                    ("fd_capture_x2-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(render_->captureScreenshot(out.string(), 2));
  EXPECT_EQ(pngSize(out), kSize * 2);
  EXPECT_EQ(renderer_->targetSize(), kSize);
  glm::ivec2 size;
  ASSERT_TRUE(renderer_->readPixels(pixels_, size));
  expectColour(at({240, 330}), {0.30f, 0.75f, 0.45f});
  std::filesystem::remove(out);
}

// The game as a player starts it, with `args`, in a data folder of its own (removed
// afterwards) that also holds its log and the files a test puts there.
struct GameRun {
  std::string path(const std::string& file) const { return (dir / file).string(); }
  int run(const std::string& args) const {
    const std::string cmd = std::string(FD_BINARY_DIR) + "/app/familyday " + args + " --data-dir " +
                            dir.path().string() + " > " + path("log.txt") + " 2>&1";
    return std::system(cmd.c_str());
  }
  std::string log() const { return fdtest::readBytes(dir / "log.txt"); }
  fdtest::TempDir dir;
};

TEST_F(ScreenshotTest, TheScreenshotCommandWritesAPngOfTheWindowsSize) {
  const GameRun game;
  ASSERT_EQ(game.run("--screenshot " + game.path("out.png") + " --scene UiTest --frames 5"), 0);
  EXPECT_EQ(pngSize(game.path("out.png")), glm::ivec2(1280, 720));
}

// Without a frame limit the screenshot waits for the script: its last timed line (at
// 2 s, past the 60 frames of a plain screenshot) runs before the picture is taken.
TEST_F(ScreenshotTest, TheScreenshotCommandRunsItsScriptToTheEnd) {
  const GameRun game;
  std::ofstream(game.path("s.txt")) << "at 0.5 print scene\nat 2 print time\n";
  ASSERT_EQ(game.run("--screenshot " + game.path("out.png") + " --scene UiTest --input " +
                     game.path("s.txt")),
            0);
  const std::string log = game.log();
  EXPECT_NE(log.find("# time scale="), std::string::npos) << log;
  EXPECT_EQ(log.find("never ran"), std::string::npos) << log;
  EXPECT_EQ(pngSize(game.path("out.png")), glm::ivec2(1280, 720));
}

// The autoplayer drives a screenshot run as it drives a headless one: from the first
// launch it accepts the privacy card within a few seconds.
TEST_F(ScreenshotTest, TheScreenshotCommandIsPlayedByTheAutoplayer) {
  const GameRun game;
  ASSERT_EQ(game.run("--screenshot " + game.path("out.png") + " --autoplay --frames 300"), 0);
  const std::string log = game.log();
  EXPECT_NE(log.find("privacy policy accepted"), std::string::npos) << log;
  EXPECT_EQ(pngSize(game.path("out.png")), glm::ivec2(1280, 720));
}

TEST_F(ScreenshotTest, F12InAWindowSavesAScreenshotUnderTheDataFolder) {
  const GameRun game;
  std::ofstream(game.path("keys.txt")) << "frame 3 key F12 press\n";
  ASSERT_EQ(game.run("--scene UiTest --frames 6 --input " + game.path("keys.txt")), 0);
  int pngs = 0;
  for (auto& e : std::filesystem::directory_iterator(game.dir / "screenshots"))
    if (pngSize(e.path()) == kSize) ++pngs;
  EXPECT_EQ(pngs, 1);
}

}  // namespace
}  // namespace engine::test
