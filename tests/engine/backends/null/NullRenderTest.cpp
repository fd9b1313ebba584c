// The headless renderer keeps what it was given and refuses what a real one would.

#include <gtest/gtest.h>

#include "engine/backends/null/NullRender.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Drives the headless renderer directly, first with good data and then with bad. Rendering the
// same frame twice, with its meshes cleared in between, shows that the second frame replaces the
// first while the UI items left in it survive.
TEST(NullRenderTest, KeepsTheLastFrameAndCountsResources) {
  NullRender r;
  const MeshHandle box = r.createMesh(makeBox({1, 1, 1}));
  EXPECT_EQ(r.vertexCount(box), 24u);
  RenderFrame f;
  f.meshes.push_back({.mesh = box});
  f.ui.push_back(UiRect{.position = {10, 20}, .size = {30, 40}});
  f.ui.push_back(UiText("Hello", {0, 0}, {200, 50}, 32));
  r.render(f);
  f.meshes.clear();
  r.render(f);
  EXPECT_EQ(r.frameCount(), 2);
  EXPECT_TRUE(r.lastFrame().meshes.empty());
  ASSERT_EQ(r.lastFrame().ui.size(), 2u);
  EXPECT_EQ(std::get<UiRect>(r.lastFrame().ui[0]).position, glm::vec2(10, 20));
  EXPECT_EQ(std::get<UiText>(r.lastFrame().ui[1]).text, "Hello");
  r.destroyMesh(box);
  EXPECT_EQ(r.meshCount(), 0u);
}

TEST(NullRenderTest, RefusesBadDataWithALogLineAndHasNoPicture) {
  NullRender r;
  LogCapture logs;
  // Fifteen bytes cannot be shared evenly among four pixels, so no pixel size fits.
  EXPECT_EQ(r.createTexture(2, 2, std::vector<std::uint8_t>(15)), 0u);
  EXPECT_EQ(r.createMesh(MeshData{}), 0u);
  EXPECT_FALSE(r.saveScreenshot("/tmp/never.png"));
  // One line for each refusal above; readPixels comes after this count.
  EXPECT_EQ(logs.lines().size(), 3u);
  std::vector<std::uint8_t> pixels;
  glm::ivec2 size;
  EXPECT_FALSE(r.readPixels(pixels, size));
}

}  // namespace
}  // namespace engine
