// Draws real frames with the GL renderer in a hidden window and checks their pixels.
// Needs a display (scripts/test runs these under Xvfb); without one they are skipped.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/gl/GlFont.h"
#include "engine/backends/gl/GlRenderer.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace engine {
namespace {

constexpr glm::ivec2 kSize{960, 540};  // half of the reference layout: UI scale 0.5

struct Pixel {
  int r, g, b;
};

UiText label(std::string text, glm::vec2 position, glm::vec2 size, float fontSize,
             glm::vec4 colour) {
  UiText t(std::move(text), position, size, fontSize, colour);
  t.bold = true;
  return t;
}

class GlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = SdlWindow::create({.size = kSize, .vsync = false, .hidden = true});
    if (!window_) GTEST_SKIP() << "no display for a GL window";
    makeRenderer(4);
  }

  // A renderer with `samples` (0: straight into the window) and the floor and box meshes.
  void makeRenderer(int samples) {
    renderer_.reset();
    renderer_ = std::make_unique<GlRenderer>(GlRendererDef{.size = kSize, .samples = samples});
    ASSERT_TRUE(renderer_->ok());
    floor_ = renderer_->createMesh(makePlane({40.0f, 0.0f, 40.0f}));
    box_ = renderer_->createMesh(makeBox({1.0f, 1.0f, 1.0f}));
  }

  // A camera 2 m up looking along -Z, a flat unlit floor and a lit box in front.
  RenderFrame sceneFrame() const {
    RenderFrame f;
    f.camera.position = {0.0f, 2.0f, 6.0f};
    f.meshes.push_back(
        {.mesh = floor_, .material = {.colour = {0.5f, 0.8f, 0.5f, 1.0f}, .lit = false}});
    f.meshes.push_back({.mesh = box_,
                        .world = glm::translate(glm::mat4(1.0f), {0.0f, 0.5f, 0.0f}),
                        .material = {.colour = {0.9f, 0.6f, 0.7f, 1.0f}}});
    return f;
  }

  // Renders `f` and reads the picture back.
  void draw(const RenderFrame& f) {
    renderer_->render(f);
    ASSERT_TRUE(renderer_->readPixels(pixels_, size_));
    ASSERT_EQ(size_, kSize);
  }

  // The pixel at reference position `ref` (1920 x 1080 layout).
  Pixel at(glm::vec2 ref) const {
    const int x = static_cast<int>(ref.x * 0.5f), y = static_cast<int>(ref.y * 0.5f);
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size_.x) +
                           static_cast<std::size_t>(x)) *
                          4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }

  static void expectNear(Pixel p, glm::vec3 c, int tolerance = 2) {
    EXPECT_NEAR(p.r, c.x * 255.0f, tolerance);
    EXPECT_NEAR(p.g, c.y * 255.0f, tolerance);
    EXPECT_NEAR(p.b, c.z * 255.0f, tolerance);
  }

  // Pixels in a reference rect that differ from `background` by more than 40 in a channel.
  int countDifferent(glm::vec2 pos, glm::vec2 size, glm::vec3 background) const {
    int n = 0;
    for (float y = pos.y; y < pos.y + size.y; y += 2.0f) {
      for (float x = pos.x; x < pos.x + size.x; x += 2.0f) {
        const Pixel p = at({x, y});
        const glm::vec3 d = glm::abs(glm::vec3(p.r, p.g, p.b) - background * 255.0f);
        if (d.x > 40 || d.y > 40 || d.z > 40) ++n;
      }
    }
    return n;
  }

  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<GlRenderer> renderer_;
  MeshHandle floor_ = 0, box_ = 0;
  std::vector<std::uint8_t> pixels_;
  glm::ivec2 size_{0};
};

TEST_F(GlRendererTest, SkyAboveFloorBelowBoxInFront) {
  RenderFrame f = sceneFrame();
  draw(f);
  // The top row looks 30 degrees up: between the horizon and the zenith colours.
  const Pixel top = at({960.0f, 2.0f});
  EXPECT_GT(top.b, top.r);
  EXPECT_GE(top.r, f.sky.top.x * 255 - 2);
  EXPECT_LE(top.r, f.sky.horizon.x * 255 + 2);
  expectNear(at({960.0f, 1070.0f}), {0.5f, 0.8f, 0.5f});
  const Pixel box = at({960.0f, 700.0f});
  EXPECT_GT(box.r, box.g) << "the pink box is in the middle of the picture";
}

TEST_F(GlRendererTest, NightSkyIsDarkerThanDay) {
  RenderFrame f = sceneFrame();
  f.sky = Sky::night();
  draw(f);
  const Pixel top = at({960.0f, 2.0f});
  EXPECT_LT(top.r + top.g + top.b, 3 * 100);
}

TEST_F(GlRendererTest, TopFaceOfLitBoxIsBrighterThanItsShadowedSide) {
  RenderFrame f = sceneFrame();
  f.camera.position = {3.0f, 3.0f, 3.0f};
  f.camera.rotation = glm::quatLookAt(
      glm::normalize(glm::vec3(0.0f, 0.5f, 0.0f) - f.camera.position), glm::vec3(0.0f, 1.0f, 0.0f));
  f.light.direction = {0.0f, -1.0f, 0.3f};
  draw(f);
  const Pixel top = at({960.0f, 400.0f});
  const Pixel side = at({960.0f, 640.0f});
  EXPECT_GT(top.r + top.g + top.b, side.r + side.g + side.b + 30);
}

TEST_F(GlRendererTest, EmissiveMaterialGlowsAboveItsLitColour) {
  RenderFrame f = sceneFrame();
  f.meshes[1].material.colour = {0.2f, 0.2f, 0.2f, 1.0f};
  draw(f);
  const Pixel plain = at({960.0f, 700.0f});
  f.meshes[1].material.emissive = {1.0f, 0.9f, 0.2f};
  f.meshes[1].material.emissiveStrength = 1.0f;
  draw(f);
  const Pixel glowing = at({960.0f, 700.0f});
  EXPECT_GE(glowing.r, 250);
  EXPECT_GT(glowing.r, plain.r + 100);
}

TEST_F(GlRendererTest, BoxCastsAShadowOnALitFloor) {
  RenderFrame f = sceneFrame();
  f.meshes[0].material.lit = true;
  f.camera.position = {0.0f, 8.0f, 0.01f};
  f.camera.rotation = glm::quatLookAt(glm::vec3(0.0f, -1.0f, 0.0f), glm::vec3(0.0f, 0.0f, -1.0f));
  f.light.direction = {1.0f, -1.0f, 0.0f};  // the shadow falls toward +X, right in the picture
  f.sky.fogEnd = 0.0f;
  draw(f);
  const Pixel shadowed = at({960.0f + 150.0f, 540.0f});
  const Pixel open = at({960.0f - 300.0f, 540.0f});
  EXPECT_LT(shadowed.g + 30, open.g);
  f.light.shadows = false;
  draw(f);
  EXPECT_NEAR(at({960.0f + 150.0f, 540.0f}).g, open.g, 2) << "without shadows the floor is even";
}

// The shadow pass draws a mesh's coarser tessellation when it has one; one that is not
// whole triangles within its vertices is refused with a line, and the mesh casts instead.
// (The tessellation here is a taller box, so that its shadow shows which was drawn.)
TEST_F(GlRendererTest, AMeshCastsItsCoarserTessellationOrItselfWhenThatIsBroken) {
  RenderFrame f = sceneFrame();
  f.meshes[0].material.lit = true;
  f.camera.position = {0.0f, 8.0f, 0.01f};
  f.camera.rotation = glm::quatLookAt(glm::vec3(0.0f, -1.0f, 0.0f), glm::vec3(0.0f, 0.0f, -1.0f));
  f.light.direction = {1.0f, -1.0f, 0.0f};  // toward +X: a box 1 m tall shadows to x = 1.5
  f.sky.fogEnd = 0.0f;
  const glm::vec2 near{960.0f + 90.0f, 540.0f}, far{960.0f + 240.0f, 540.0f};  // 0.75, 2 m
  MeshData mesh = makeBox({1.0f, 1.0f, 1.0f});
  const MeshData tall = makeBox({1.0f, 3.0f, 1.0f});  // reaches 2 m up: shadows to x = 2.5
  mesh.coarseVertices = tall.vertices;
  mesh.coarseIndices = tall.indices;
  f.meshes[1].mesh = renderer_->createMesh(mesh);
  draw(f);
  const int open = at({960.0f - 300.0f, 540.0f}).g;
  EXPECT_LT(at(far).g + 30, open) << "the tall tessellation's shadow";

  LogCapture log;
  mesh.coarseIndices.push_back(9999);
  mesh.coarseIndices.push_back(0);
  mesh.coarseIndices.push_back(1);
  f.meshes[1].mesh = renderer_->createMesh(mesh);
  ASSERT_NE(f.meshes[1].mesh, 0u);
  EXPECT_EQ(log.lines(), std::vector<std::string>{
                             "render: a mesh's coarser tessellation is not whole triangles within "
                             "its vertices; the mesh is drawn as it is"});
  draw(f);
  EXPECT_LT(at(near).g + 30, open) << "the mesh's own shadow";
  EXPECT_NEAR(at(far).g, open, 2) << "and no further";
}

// A mesh a few pixels across is drawn from its coarser tessellation, a near one from its
// own (the coarser one here is a taller box, so that the picture shows which was drawn).
TEST_F(GlRendererTest, AMeshSmallOnScreenIsDrawnFromItsCoarserTessellation) {
  MeshData mesh = makeBox({1.0f, 1.0f, 1.0f});
  const MeshData tall = makeBox({1.0f, 3.0f, 1.0f});
  mesh.coarseVertices = tall.vertices;
  mesh.coarseIndices = tall.indices;
  const MeshHandle handle = renderer_->createMesh(mesh);
  RenderFrame f;
  f.camera.position = {0.0f, 0.0f, 0.0f};
  f.light.shadows = false;
  f.sky.fogEnd = 0.0f;
  const auto seenAt = [&](float distance) {
    f.meshes = {{.mesh = handle,
                 .world = glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, -distance}),
                 .material = {.colour = {1.0f, 0.0f, 0.0f, 1.0f}, .lit = false}}};
    draw(f);
    // 1.2 m above the box's centre: inside the taller box only.
    const float pixelsPerMetre = 540.0f / (2.0f * std::tan(glm::radians(30.0f))) / distance;
    return at({960.0f, 540.0f - 2.0f * 1.2f * pixelsPerMetre});
  };
  ASSERT_EQ(f.camera.fovYDegrees, 60.0f);
  EXPECT_GT(seenAt(5.0f).g, 100) << "near (80 pixels across): the sky above the box";
  SCOPED_TRACE("far (5 pixels): the taller box");
  expectNear(seenAt(80.0f), {1.0f, 0.0f, 0.0f}, 0);
}

TEST_F(GlRendererTest, ACasterOutOfViewStillShadowsTheFloorInView) {
  RenderFrame f = sceneFrame();
  f.meshes[0].material.lit = true;
  f.camera.position = {0.0f, 8.0f, 0.01f};
  f.camera.rotation = glm::quatLookAt(glm::vec3(0.0f, -1.0f, 0.0f), glm::vec3(0.0f, 0.0f, -1.0f));
  f.light.direction = {1.0f, -1.0f, 0.0f};
  f.sky.fogEnd = 0.0f;
  // A pillar 8 m tall beyond the left edge of the picture: its shadow reaches x = -1.5.
  f.meshes[1].world = glm::scale(glm::translate(glm::mat4(1.0f), {-10.0f, 4.0f, 0.0f}),
                                 glm::vec3(1.0f, 8.0f, 1.0f));
  draw(f);
  const glm::vec2 onFloor{960.0f - 480.0f, 540.0f};  // x = -4 m
  const Pixel shadowed = at(onFloor);
  f.meshes[1].world = glm::translate(glm::mat4(1.0f), {-200.0f, 0.5f, 0.0f});
  draw(f);
  EXPECT_LT(shadowed.g + 30, at(onFloor).g) << "the pillar out of view still casts its shadow";
}

// A frame like the last keeps the shadow map drawn for it; any change to what casts or to
// the light draws it again.
TEST_F(GlRendererTest, TheShadowMapIsKeptForALikeFrameAndRedrawnForEachChange) {
  RenderFrame still = sceneFrame();
  still.meshes[0].material.lit = true;
  still.camera.position = {0.0f, 8.0f, 0.01f};
  still.camera.rotation =
      glm::quatLookAt(glm::vec3(0.0f, -1.0f, 0.0f), glm::vec3(0.0f, 0.0f, -1.0f));
  still.light.direction = {1.0f, -1.0f, 0.0f};  // the shadow falls right of the box
  still.sky.fogEnd = 0.0f;
  const glm::vec2 right{960.0f + 150.0f, 540.0f}, left{960.0f - 300.0f, 540.0f};
  const auto moved = [](RenderFrame& f) {
    f.meshes[1].world = glm::translate(glm::mat4(1.0f), {0.0f, 0.5f, -3.0f});
  };
  const auto turned = [](RenderFrame& f) { f.light.direction = {-1.0f, -1.0f, 0.0f}; };
  const auto stopped = [](RenderFrame& f) { f.meshes[1].castsShadow = false; };
  for (const auto& change : {+moved, +turned, +stopped}) {
    // Enough like frames for the warm-up, which draws the map too, to be done.
    for (int i = 0; i < 60; ++i) renderer_->render(still);
    draw(still);
    EXPECT_LT(at(right).g + 30, at(left).g) << "the kept map still shadows the floor";
    RenderFrame f = still;
    change(f);
    draw(f);
    EXPECT_GT(at(right).g + 10, at(left).g) << "no shadow is left where the box's fell";
  }
}

// The shadow pass draws only the part of the map that the view can look up: a caster at
// either edge of a low view, or far ahead, still shadows the floor beside it.
TEST_F(GlRendererTest, ShadowsReachTheEdgesAndTheFarEndOfTheView) {
  RenderFrame f = sceneFrame();
  f.meshes[0].material.lit = true;
  f.light.direction = {0.3f, -1.0f, 0.2f};
  f.sky.fogEnd = 0.0f;
  for (const glm::vec3 at : {glm::vec3(-6.5f, 0.5f, -1.0f), glm::vec3(6.5f, 0.5f, -1.0f),
                             glm::vec3(0.0f, 0.5f, -17.0f), glm::vec3(-3.5f, 0.5f, 1.0f)}) {
    SCOPED_TRACE(at.x + at.z * 100.0f);
    f.meshes[1].world = glm::translate(glm::mat4(1.0f), at);
    f.light.shadows = false;
    draw(f);
    const std::vector<std::uint8_t> plain = pixels_;
    f.light.shadows = true;
    draw(f);
    int darker = 0;
    for (std::size_t i = 1; i < pixels_.size(); i += 4) darker += pixels_[i] + 30 < plain[i];
    EXPECT_GT(darker, 20);
  }
}

// The frame reaches the window by three paths: multisampled and resolved; drawn straight
// into the window and drawn again for readPixels; or, in a window without a depth buffer,
// drawn into the own framebuffer and copied. All must give the same picture.
struct Path {
  int samples;
  bool windowDepth;
};

class GlRendererPaths : public GlRendererTest, public ::testing::WithParamInterface<Path> {
 protected:
  void SetUp() override {
    GlRendererTest::SetUp();
    if (IsSkipped()) return;
    if (!GetParam().windowDepth) {
      renderer_.reset();
      window_ =
          SdlWindow::create({.size = kSize, .vsync = false, .hidden = true, .depthBuffer = false});
      ASSERT_TRUE(window_);
    }
    makeRenderer(GetParam().samples);
  }

  static int sum(Pixel p) { return p.r + p.g + p.b; }
};

TEST_P(GlRendererPaths, SkyShowsOnlyWhereNoOpaqueMeshIsAndBehindTransparentOnes) {
  RenderFrame f = sceneFrame();
  // A half-clear blue pane high in the sky, in front of the box.
  f.meshes.push_back(
      {.mesh = box_,
       .world =
           glm::scale(glm::translate(glm::mat4(1.0f), {-1.5f, 3.2f, 2.0f}), {1.0f, 1.0f, 0.1f}),
       .material = {.colour = {0.0f, 0.0f, 1.0f, 0.5f}, .transparent = true, .lit = false}});
  draw(f);
  const Pixel sky = at({1700.0f, 260.0f});
  EXPECT_GT(sky.b, sky.r) << "the sky is drawn where no mesh is";
  EXPECT_GE(sky.r, f.sky.top.x * 255 - 2);
  EXPECT_LE(sky.r, f.sky.horizon.x * 255 + 2);
  expectNear(at({960.0f, 1070.0f}), {0.5f, 0.8f, 0.5f});
  const Pixel box = at({960.0f, 700.0f});
  EXPECT_GT(box.r, box.g + 40) << "the sky does not cover the pink box";
  // Over the sky the pane is half its blue and half the sky.
  const Pixel pane = at({610.0f, 260.0f});
  EXPECT_LT(pane.r, sky.r * 0.6 + 10);
  EXPECT_GT(pane.r, sky.r * 0.4 - 10);
  EXPECT_GT(pane.b, 200);
}

TEST_P(GlRendererPaths, ShadowDarkensTheFloorInAPlainAndAMirroredPicture) {
  for (const bool mirror : {false, true}) {
    SCOPED_TRACE(mirror ? "mirrored" : "plain");
    RenderFrame f = sceneFrame();
    f.meshes[0].material.lit = true;
    f.camera.position = {0.0f, 8.0f, 0.01f};
    f.camera.rotation = glm::quatLookAt(glm::vec3(0.0f, -1.0f, 0.0f), glm::vec3(0.0f, 0.0f, -1.0f));
    f.camera.mirrorX = mirror;
    f.light.direction = {1.0f, -1.0f, 0.0f};  // toward +X: right in the picture, left when mirrored
    f.sky.fogEnd = 0.0f;
    draw(f);
    const float side = mirror ? -1.0f : 1.0f;
    const Pixel shadowed = at({960.0f + side * 150.0f, 540.0f});
    const Pixel open = at({960.0f - side * 300.0f, 540.0f});
    EXPECT_LT(shadowed.g + 30, open.g);
    EXPECT_GT(shadowed.g, 40) << "the ambient light fills the shadow";
  }
}

TEST_P(GlRendererPaths, TheWindowAndReadPixelsGiveTheSameFrameEachTime) {
  RenderFrame f = sceneFrame();
  f.ui.push_back(label("Pause", {40.0f, 40.0f}, {300.0f, 100.0f}, 60.0f, {0.1f, 0.1f, 0.1f, 1.0f}));
  f.ui.push_back(UiRect{
      .position = {1400.0f, 100.0f}, .size = {300.0f, 150.0f}, .colour = {1.0f, 0.0f, 0.0f, 0.5f}});
  draw(f);
  const std::vector<std::uint8_t> first = pixels_;
  // The half-clear rect over the sky: each path draws the UI over the scene.
  const Pixel over = at({1550.0f, 175.0f});
  EXPECT_GT(over.r, over.b + 40) << "the UI is in the picture";
  EXPECT_GT(over.b, 60) << "the sky shows through the rect";
  // What the window is about to show (rows bottom to top); drawn without depth, the sky
  // would cover the box.
  std::vector<std::uint8_t> shown(first.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, kSize.x, kSize.y, GL_RGBA, GL_UNSIGNED_BYTE, shown.data());
  // Drawn twice (into the window and again for the read-back), a pixel may round apart.
  const std::size_t row = static_cast<std::size_t>(kSize.x) * 4;
  int differ = 0;
  for (int y = 0; y < kSize.y; ++y)
    for (std::size_t x = 0; x < row; ++x)
      differ += std::abs(shown[static_cast<std::size_t>(kSize.y - 1 - y) * row + x] -
                         first[static_cast<std::size_t>(y) * row + x]) > 2;
  EXPECT_EQ(differ, 0) << "the window shows the frame read back";
  // The window's picture is swapped away; the read-back frame stays.
  window_->endFrame();
  ASSERT_TRUE(renderer_->readPixels(pixels_, size_));
  EXPECT_EQ(pixels_, first);
}

TEST_P(GlRendererPaths, ReadPixelsAfterAResizeGivesTheNewSizeAndTheNewFrame) {
  EXPECT_FALSE(renderer_->readPixels(pixels_, size_)) << "no frame drawn yet";
  draw(sceneFrame());
  const glm::ivec2 half = kSize / 2;
  renderer_->setTargetSize(half);
  EXPECT_FALSE(renderer_->readPixels(pixels_, size_)) << "nothing drawn at the new size yet";
  // A frame of red sky alone: a read-back kept from before the resize would show the floor.
  RenderFrame sky;
  sky.sky.top = sky.sky.horizon = sky.sky.ground = {1.0f, 0.0f, 0.0f};
  renderer_->render(sky);
  ASSERT_TRUE(renderer_->readPixels(pixels_, size_));
  ASSERT_EQ(size_, half);
  ASSERT_EQ(pixels_.size(), static_cast<std::size_t>(half.x * half.y * 4));
  const std::size_t bottom = (static_cast<std::size_t>(half.y - 2) * half.x + half.x / 2) * 4;
  EXPECT_GT(pixels_[bottom], pixels_[bottom + 1] + 100) << "the red sky, not the green floor";
}

INSTANTIATE_TEST_SUITE_P(Samples, GlRendererPaths,
                         ::testing::Values(Path{0, true}, Path{4, true}, Path{0, false},
                                           Path{4, false}),
                         [](const auto& info) {
                           return std::string(info.param.samples == 0 ? "Plain" : "Multisampled") +
                                  (info.param.windowDepth ? "" : "WithoutWindowDepth");
                         });

TEST_F(GlRendererTest, TexturedAndUnlitMeshesShowTheirTexture) {
  const std::vector<std::uint8_t> red{255, 0, 0, 255, 255, 0, 0, 255,
                                      255, 0, 0, 255, 255, 0, 0, 255};
  const TextureHandle t = renderer_->createTexture(2, 2, red);
  RenderFrame f = sceneFrame();
  f.meshes[1].material = {.colour = {1.0f, 1.0f, 0.5f, 1.0f}, .texture = t, .lit = false};
  draw(f);
  expectNear(at({960.0f, 700.0f}), {1.0f, 0.0f, 0.0f});
  f.meshes[1].material.lit = true;
  draw(f);
  const Pixel lit = at({960.0f, 700.0f});
  EXPECT_GT(lit.r, 100);
  EXPECT_LT(lit.g + lit.b, 20) << "a lit textured mesh keeps the texture's colour";
}

TEST_F(GlRendererTest, AMinifiedTextureShowsTheMeanOfItsTexelsAtEverySize) {
  // Columns of red and blue one texel wide, far smaller on screen than in the texture:
  // the picture samples the smaller levels, which hold the mean. Missing levels would
  // draw black, and level 0 alone stripes of red and blue.
  for (const glm::ivec2 side : {glm::ivec2(256, 256), glm::ivec2(255, 129), glm::ivec2(1024, 3)}) {
    SCOPED_TRACE(std::to_string(side.x) + "x" + std::to_string(side.y));
    std::vector<std::uint8_t> stripes(static_cast<std::size_t>(side.x * side.y) * 4);
    for (int y = 0; y < side.y; ++y)
      for (int x = 0; x < side.x; ++x) {
        std::uint8_t* p = &stripes[static_cast<std::size_t>(y * side.x + x) * 4];
        p[0] = x % 2 == 0 ? 255 : 0;
        p[2] = x % 2 == 0 ? 0 : 255;
        p[3] = 255;
      }
    const TextureHandle t = renderer_->createTexture(side.x, side.y, stripes);
    RenderFrame f = sceneFrame();
    f.meshes[1].world = glm::translate(glm::mat4(1.0f), {0.0f, 2.0f, -30.0f});
    f.meshes[1].material = {.colour = {1.0f, 1.0f, 1.0f, 1.0f}, .texture = t, .lit = false};
    draw(f);
    const Pixel p = at({960.0f, 540.0f});
    EXPECT_NEAR(p.r, 128, 40);
    EXPECT_NEAR(p.b, 128, 40);
    EXPECT_LT(p.g, 20);
    renderer_->destroyTexture(t);
  }
}

TEST_F(GlRendererTest, LongTextWrapsInsideANarrowRect) {
  RenderFrame f = sceneFrame();
  const glm::vec3 panel{1.0f, 1.0f, 1.0f};
  f.ui.push_back(UiRect{
      .position = {0.0f, 0.0f}, .size = {1920.0f, 1080.0f}, .colour = glm::vec4(panel, 1.0f)});
  UiText t("Pick up the groceries and drive home before the timer ends", {700.0f, 200.0f},
           {500.0f, 700.0f}, 60.0f, {0.0f, 0.0f, 0.0f, 1.0f});
  t.horizontal = TextAlign::Start;
  t.vertical = TextAlign::Start;
  f.ui.push_back(t);
  draw(f);
  EXPECT_EQ(countDifferent({0.0f, 0.0f}, {690.0f, 1080.0f}, panel), 0);
  EXPECT_EQ(countDifferent({1210.0f, 0.0f}, {710.0f, 1080.0f}, panel), 0);
  // Lines are 60 reference pixels apart: the text needs at least three.
  EXPECT_GT(countDifferent({700.0f, 330.0f}, {500.0f, 50.0f}, panel), 50)
      << "a third line is drawn";
}

TEST_F(GlRendererTest, UiRectCoversItsReferenceRect) {
  RenderFrame f = sceneFrame();
  f.ui.push_back(UiRect{.position = {100.0f, 100.0f},
                        .size = {400.0f, 200.0f},
                        .colour = {1.0f, 0.0f, 0.0f, 1.0f},
                        .cornerRadius = 40.0f});
  draw(f);
  expectNear(at({300.0f, 200.0f}), {1.0f, 0.0f, 0.0f}, 0);
  expectNear(at({104.0f, 200.0f}), {1.0f, 0.0f, 0.0f}, 0);
  EXPECT_NE(at({102.0f, 102.0f}).g, 0) << "the rounded corner leaves the sky showing";
  EXPECT_NE(at({520.0f, 200.0f}).g, 0) << "nothing drawn right of the rect";
}

// Each fill method at 0.5 keeps one half of the rect and leaves the other unfilled.
struct FillCase {
  FillMethod method;
  glm::vec2 filled, unfilled;  // reference positions inside a rect at (800,200) of 400 x 400
};

class GlRendererFill : public GlRendererTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(GlRendererFill, HalfFillLeavesTheOtherHalfUnfilled) {
  RenderFrame f = sceneFrame();
  f.ui.push_back(UiRect{.position = {800.0f, 200.0f},
                        .size = {400.0f, 400.0f},
                        .colour = {0.0f, 0.0f, 1.0f, 1.0f},
                        .fill = GetParam().method,
                        .fillAmount = 0.5f});
  draw(f);
  expectNear(at(GetParam().filled), {0.0f, 0.0f, 1.0f}, 0);
  EXPECT_GT(at(GetParam().unfilled).g, 100);
}

INSTANTIATE_TEST_SUITE_P(
    Methods, GlRendererFill,
    ::testing::Values(FillCase{FillMethod::Horizontal, {850, 400}, {1150, 400}},
                      FillCase{FillMethod::Vertical, {1000, 550}, {1000, 250}},
                      FillCase{FillMethod::Radial, {1150, 500}, {850, 500}}));

TEST_F(GlRendererTest, HalfOpacityBlendsWithWhatIsBehind) {
  RenderFrame f = sceneFrame();
  f.ui.push_back(UiRect{
      .position = {0.0f, 0.0f}, .size = {1920.0f, 1080.0f}, .colour = {0.0f, 0.0f, 1.0f, 1.0f}});
  f.ui.push_back(UiRect{.position = {100.0f, 100.0f},
                        .size = {400.0f, 200.0f},
                        .colour = {1.0f, 0.0f, 0.0f, 1.0f},
                        .opacity = 0.5f});
  draw(f);
  expectNear(at({300.0f, 200.0f}), {0.5f, 0.0f, 0.5f});
  expectNear(at({800.0f, 200.0f}), {0.0f, 0.0f, 1.0f}, 0);
}

// A faint see-through surface reads no shadow map, a stronger one does: out of the shadow,
// the colour under the blend, worked back from the picture and what is behind, must agree.
TEST_F(GlRendererTest, FaintAndStrongSeeThroughSurfacesAreLitAlike) {
  RenderFrame f = sceneFrame();
  RenderFrame behind = f;
  behind.meshes.pop_back();
  draw(behind);
  const std::vector<glm::vec2> faces{{960.0f, 697.0f}, {960.0f, 795.0f}};  // top and front
  std::vector<Pixel> back;
  for (glm::vec2 p : faces) back.push_back(at(p));
  std::vector<std::vector<glm::vec3>> lit;
  for (const float opacity : {0.3f, 0.7f}) {
    f.meshes.back().material.colour.w = opacity;
    f.meshes.back().material.transparent = true;
    draw(f);
    lit.emplace_back();
    for (std::size_t i = 0; i < faces.size(); ++i) {
      const Pixel p = at(faces[i]), b = back[i];
      lit.back().push_back(
          (glm::vec3(p.r, p.g, p.b) - (1.0f - opacity) * glm::vec3(b.r, b.g, b.b)) / opacity);
    }
  }
  for (std::size_t i = 0; i < faces.size(); ++i) {
    SCOPED_TRACE(i == 0 ? "top face" : "front face");
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(lit[0][i][c], lit[1][i][c], 5.0f);
  }
  EXPECT_GT(glm::length(lit[0][0] - lit[0][1]), 10.0f) << "the two faces are lit differently";
}

TEST_F(GlRendererTest, TextDrawsInsideItsRectOnly) {
  RenderFrame f = sceneFrame();
  const glm::vec3 panel{1.0f, 1.0f, 1.0f};
  f.ui.push_back(UiRect{
      .position = {0.0f, 0.0f}, .size = {1920.0f, 1080.0f}, .colour = glm::vec4(panel, 1.0f)});
  f.ui.push_back(
      label("Level 1", {600.0f, 400.0f}, {720.0f, 200.0f}, 96.0f, {0.1f, 0.1f, 0.1f, 1.0f}));
  draw(f);
  EXPECT_GT(countDifferent({600.0f, 400.0f}, {720.0f, 200.0f}, panel), 200);
  EXPECT_EQ(countDifferent({0.0f, 0.0f}, {1920.0f, 380.0f}, panel), 0);
  EXPECT_EQ(countDifferent({0.0f, 620.0f}, {1920.0f, 460.0f}, panel), 0);
}

// An outline rings the letters in its colour, under them, and nowhere else: no part of a
// neighbouring glyph's outline in the atlas shows beside a letter.
TEST_F(GlRendererTest, OutlinedTextIsRingedInItsColourOnlyAroundItsLetters) {
  const glm::vec3 panel{0.5f, 0.5f, 0.5f};
  RenderFrame f = sceneFrame();
  f.ui.push_back(UiRect{.size = {1920.0f, 1080.0f}, .colour = glm::vec4(panel, 1.0f)});
  UiText text =
      label("Hamburgefonstiv 0123 @W", {200.0f, 400.0f}, {1500.0f, 200.0f}, 96.0f, glm::vec4(1.0f));
  f.ui.push_back(text);
  draw(f);
  const std::vector<std::uint8_t> plain = pixels_;
  text.outline = 6.0f;  // 3 pixels at this size
  text.outlineColour = {1.0f, 0.0f, 0.0f, 1.0f};
  f.ui.back() = text;
  draw(f);
  const auto differs = [&](const std::vector<std::uint8_t>& px, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * kSize.x + static_cast<std::size_t>(x)) * 4;
    for (int c = 0; c < 3; ++c)
      if (std::abs(px[i + c] - static_cast<int>(panel[c] * 255.0f)) > 8) return true;
    return false;
  };
  int white = 0, plainWhite = 0, red = 0, stray = 0;
  for (int y = 0; y < kSize.y; ++y) {
    for (int x = 0; x < kSize.x; ++x) {
      const std::size_t i =
          (static_cast<std::size_t>(y) * kSize.x + static_cast<std::size_t>(x)) * 4;
      white += pixels_[i] > 230 && pixels_[i + 1] > 230 && pixels_[i + 2] > 230;
      plainWhite += plain[i] > 230 && plain[i + 1] > 230 && plain[i + 2] > 230;
      red += pixels_[i] > 200 && pixels_[i + 1] < 60 && pixels_[i + 2] < 60;
      if (!differs(pixels_, x, y)) continue;
      // Within the outline's reach (and a pixel of filtering) of the plain text.
      bool near = false;
      for (int dy = -4; dy <= 4 && !near; ++dy)
        for (int dx = -4; dx <= 4 && !near; ++dx)
          near = x + dx >= 0 && y + dy >= 0 && x + dx < kSize.x && y + dy < kSize.y &&
                 differs(plain, x + dx, y + dy);
      stray += !near;
    }
  }
  EXPECT_GT(plainWhite, 500);
  EXPECT_NEAR(white, plainWhite, plainWhite / 10) << "the letters are drawn over the outline";
  EXPECT_GT(red, plainWhite / 2) << "the outline shows";
  EXPECT_EQ(stray, 0) << "pixels drawn away from the letters";
}

// The atlas keeps only the rows its glyphs reach: every letter's quad, grown by its
// outline, still samples inside it, and the last row is the padding under the lowest.
TEST_F(GlRendererTest, EveryLetterAndItsOutlineLieWhollyInsideTheAtlas) {
  Result<std::unique_ptr<GlFont>> font = GlFont::open(GlRendererDef{}.fontPath);
  ASSERT_TRUE(font) << font.error().message;
  std::string latin1;
  for (int c = 33; c < 256; ++c) {
    if (c < 0x80) {
      latin1 += static_cast<char>(c);
    } else {
      latin1 += static_cast<char>(0xC0 | (c >> 6));
      latin1 += static_cast<char>(0x80 | (c & 0x3F));
    }
    if (c % 16 == 0) latin1 += '\n';
  }
  const struct {
    float fontSize, outline;
  } cases[] = {{4.0f, 0.0f},  {4.0f, 1.0f},  {27.0f, 3.0f}, {64.0f, 0.0f},
               {93.0f, 0.0f}, {48.0f, 8.0f}, {160.0f, 4.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fontSize << " px, outline " << c.outline);
    UiText text = label(latin1, {0.0f, 0.0f}, {1e5f, 1e5f}, c.fontSize, glm::vec4(1.0f));
    text.outline = c.outline;
    std::vector<GlyphQuad> quads;
    const GLuint texture = (*font)->layout(text, 1.0f, quads);
    ASSERT_NE(texture, 0u);
    ASSERT_EQ(quads.size(), 223u);
    GLint w = 0, h = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    const int channels = c.outline > 0.0f ? 2 : 1;
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(w) * h * channels);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, channels == 2 ? GL_RG : GL_RED, GL_UNSIGNED_BYTE,
                  texels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    int cut = 0;
    for (const GlyphQuad& q : quads) {
      const glm::ivec2 t0 = glm::floor(q.uv0 * glm::vec2(w, h));
      const glm::ivec2 t1 = glm::ivec2(glm::ceil(q.uv1 * glm::vec2(w, h))) - 1;
      cut += t0.x < 0 || t0.y < 0 || t1.x >= w || t1.y >= h;
    }
    EXPECT_EQ(cut, 0) << "quads reaching past the atlas (" << w << " x " << h << ")";
    const auto lastRow = texels.end() - static_cast<std::ptrdiff_t>(w) * channels;
    EXPECT_EQ(std::count(lastRow, texels.end(), 0), w * channels) << "a letter at the foot";
  }
}

TEST_F(GlRendererTest, MeasuredTextGrowsWithLengthAndLines) {
  const glm::vec2 one = renderer_->measureText("Play", 48.0f, false);
  const glm::vec2 two = renderer_->measureText("Play\nPlay again", 48.0f, false);
  EXPECT_GT(one.x, 48.0f);
  EXPECT_GT(two.x, one.x);
  EXPECT_NEAR(two.y, 2.0f * one.y, 0.01f);
}

TEST_F(GlRendererTest, FontsThatCannotBeOpenedLogOneLineEachAndLeaveTextUndrawn) {
  LogCapture log;
  const std::string notAFont = std::string(FD_SOURCE_DIR) + "/assets/build_settings.json";
  GlRenderer bare(
      GlRendererDef{.size = kSize, .fontPath = "/nonexistent/font.ttf", .boldFontPath = notAFont});
  ASSERT_TRUE(bare.ok());
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{
                "render: font /nonexistent/font.ttf cannot be read (install fonts-dejavu-core)",
                "render: font " + notAFont + " is not a TrueType font"}));
  EXPECT_EQ(bare.measureText("Play", 48.0f, true), glm::vec2(0.0f));
  RenderFrame f = sceneFrame();
  f.ui.push_back(UiRect{
      .position = {0.0f, 0.0f}, .size = {1920.0f, 1080.0f}, .colour = {1.0f, 1.0f, 1.0f, 1.0f}});
  f.ui.push_back(
      label("Level 1", {600.0f, 400.0f}, {720.0f, 200.0f}, 96.0f, {0.1f, 0.1f, 0.1f, 1.0f}));
  bare.render(f);
  std::vector<std::uint8_t> pixels;
  glm::ivec2 size;
  ASSERT_TRUE(bare.readPixels(pixels, size));
  for (std::size_t i = 0; i < pixels.size(); i += 4)
    ASSERT_EQ(pixels[i], 255) << "no glyph was drawn";
}

// Opening needs no GL context: the file is checked and mapped, and stays mapped while the
// font measures.
TEST(GlFontOpen, EachKindOfFileThatIsNoFontHasItsReason) {
  fdtest::TempDir dir;
  fdtest::writeBytes(dir / "empty.ttf", "");
  fdtest::writeBytes(dir / "short.ttf", "\x00\x01\x00\x00");
  fdtest::writeBytes(dir / "text.ttf", std::string(4096, 'a'));
  const std::string d = dir.path().string();
  const struct {
    std::string path, error;
  } cases[] = {
      {d + "/missing.ttf", "cannot be read (install fonts-dejavu-core)"},
      {d, "cannot be read (no size, or over 64 MB)"},
      {d + "/empty.ttf", "is not a TrueType font"},
      {d + "/short.ttf", "is not a TrueType font"},
      {d + "/text.ttf", "is not a TrueType font"},
  };
  for (const auto& c : cases) {
    Result<std::unique_ptr<GlFont>> font = GlFont::open(c.path);
    ASSERT_FALSE(font) << c.path;
    EXPECT_EQ(font.error().message, "render: font " + c.path + " " + c.error);
  }
  Result<std::unique_ptr<GlFont>> font = GlFont::open(GlRendererDef{}.fontPath);
  ASSERT_TRUE(font) << font.error().message;
  const glm::vec2 play = (*font)->measure("Play", 48.0f);
  EXPECT_GT(play.x, 1.0f);
  EXPECT_GT(play.y, 0.5f);
}

TEST_F(GlRendererTest, TexturedRectShowsTheTexturePixels) {
  // 2 x 1 texture: red on the left, green on the right.
  const std::vector<std::uint8_t> rgba{255, 0, 0, 255, 0, 255, 0, 255};
  const TextureHandle t = renderer_->createTexture(2, 1, rgba);
  ASSERT_NE(t, 0u);
  RenderFrame f = sceneFrame();
  f.ui.push_back(UiRect{.position = {0.0f, 0.0f}, .size = {800.0f, 400.0f}, .texture = t});
  draw(f);
  expectNear(at({50.0f, 200.0f}), {1.0f, 0.0f, 0.0f}, 0);
  expectNear(at({750.0f, 200.0f}), {0.0f, 1.0f, 0.0f}, 0);
}

// Rects of every kind in one frame, in an order that changes the program between them and
// puts text in between, each look as they do alone.
TEST_F(GlRendererTest, RectsOfEveryKindInOneFrameLookAsTheyDoAlone) {
  const std::vector<std::uint8_t> rgba{255, 0, 0, 255, 0, 255, 0, 255};
  const TextureHandle t = renderer_->createTexture(2, 1, rgba);
  ASSERT_NE(t, 0u);
  const std::vector<UiItem> items{
      UiRect{.position = {100, 100}, .size = {300, 200}, .colour = {0, 0, 1, 1}},
      label("Go", {900, 100}, {300, 200}, 60, {1, 1, 1, 1}),
      UiRect{.position = {500, 500}, .size = {300, 200}, .colour = {1, 0.5f, 0, 1}},
      UiRect{.position = {500, 100}, .size = {300, 200}, .texture = t},
      UiRect{.position = {1300, 100},
             .size = {300, 200},
             .colour = {1, 1, 0, 1},
             .outlineWidth = 20,
             .outlineColour = {1, 0, 1, 1}},
      UiRect{.position = {100, 500},
             .size = {300, 200},
             .colour = {0, 1, 1, 1},
             .fill = FillMethod::Horizontal,
             .fillAmount = 0.5f},
  };
  // Points inside each item (by its index): the middle, and the edges that show the
  // texture's two texels, the outline and the fill's end.
  const std::vector<std::pair<std::size_t, glm::vec2>> probes{
      {0, {250, 200}},  {2, {650, 600}},  {3, {510, 200}}, {3, {790, 200}},
      {4, {1450, 200}}, {4, {1305, 200}}, {5, {150, 600}}, {5, {350, 600}}};
  std::vector<Pixel> alone;
  for (const auto& [index, point] : probes) {
    RenderFrame f = sceneFrame();
    f.ui.push_back(items[index]);
    draw(f);
    alone.push_back(at(point));
  }
  RenderFrame all = sceneFrame();
  all.ui = items;
  draw(all);
  for (std::size_t i = 0; i < probes.size(); ++i) {
    SCOPED_TRACE("item " + std::to_string(probes[i].first) + " at probe " + std::to_string(i));
    const Pixel p = at(probes[i].second);
    expectNear({p.r, p.g, p.b}, glm::vec3(alone[i].r, alone[i].g, alone[i].b) / 255.0f, 0);
  }
  expectNear(alone[2], {1, 0, 0}, 0);
  expectNear(alone[4], {1, 1, 0}, 0);
  expectNear(alone[5], {1, 0, 1}, 0);
  expectNear(alone[6], {0, 1, 1}, 0);
  EXPECT_GT(alone[7].g, 100) << "the unfilled half shows the sky";
}

TEST_F(GlRendererTest, BadTexturesAndMeshesAreRefused) {
  EXPECT_EQ(renderer_->createTexture(4, 4, std::vector<std::uint8_t>(10)), 0u);
  MeshData broken = makeBox({1, 1, 1});
  broken.indices.push_back(9999);
  broken.indices.push_back(0);
  broken.indices.push_back(1);
  EXPECT_EQ(renderer_->createMesh(broken), 0u);
}

TEST_F(GlRendererTest, ScreenshotIsWrittenAsPng) {
  RenderFrame f = sceneFrame();
  f.ui.push_back(UiRect{.position = {100.0f, 100.0f},
                        .size = {600.0f, 160.0f},
                        .colour = {1.0f, 0.6f, 0.3f, 1.0f},
                        .cornerRadius = 80.0f});
  f.ui.push_back(label("Play", {100.0f, 100.0f}, {600.0f, 160.0f}, 80.0f, glm::vec4(1.0f)));
  draw(f);
  const std::string path = FD_BINARY_DIR "/frontend_screenshot.png";
  ASSERT_TRUE(renderer_->saveScreenshot(path));
  FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  unsigned char magic[8] = {};
  EXPECT_EQ(std::fread(magic, 1, 8, file), 8u);
  std::fclose(file);
  EXPECT_EQ(magic[1], 'P');
  EXPECT_EQ(magic[2], 'N');
  EXPECT_EQ(magic[3], 'G');
}

}  // namespace
}  // namespace engine
