// What the render system hands the renderer: draws of enabled renderers on active
// objects at their world matrices, materials from files, the main camera, the light,
// the sky preset and the animator's pose. Runs on the null renderer.

#include <filesystem>
#include <fstream>

#include <unistd.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/components/animation/AnimationControllerCache.h"
#include "engine/components/animation/AnimationSystem.h"
#include "engine/components/animation/Animator.h"
#include "engine/components/render/CameraComponent.h"
#include "engine/components/render/Light.h"
#include "engine/components/render/MeshRenderer.h"
#include "engine/components/render/ModelRenderer.h"
#include "engine/components/render/RenderSettings.h"
#include "engine/core/Log.h"
#include "support/FrontEndFixture.h"

namespace engine::test {
namespace {

class RenderSystemTest : public FrontEndTest {
 protected:
  // Runs one frame and returns what the render system handed over in it. The result is a reference
  // into the system, so it lasts no longer than renderSystem does.
  const RenderFrame& frame() {
    frames(1);
    return renderSystem->lastFrame();
  }
  // Makes an object with a MeshRenderer only. The tests rely on draws coming in the order in which
  // the boxes were made, as they index the mesh list directly.
  MeshRenderer* box(const std::string& name, glm::vec3 position, Object* parent = nullptr) {
    Object* o = world->create(name, parent);
    o->local().position = position;
    return o->addComponent<MeshRenderer>();
  }
  // glm stores matrices by column, and the fourth column holds the place.
  static glm::vec3 translation(const glm::mat4& m) { return glm::vec3(m[3]); }
};

TEST_F(RenderSystemTest, DrawsEnabledRenderersOfActiveObjectsAtTheirWorldPlace) {
  MeshRenderer* parent = box("Parent", {1, 0, 0});
  parent->object().local().scale = glm::vec3(2.0f);
  MeshRenderer* child = box("Child", {0, 1, 0}, &parent->object());
  child->size = {1, 2, 3};
  box("Hidden", {5, 0, 0})->object().setActive(false);
  box("Off", {6, 0, 0})->setEnabled(false);
  const RenderFrame& f = frame();
  // Four boxes were made, but the inactive object and the disabled renderer are left out. The test
  // must stop on a wrong count since the next line indexes the list.
  ASSERT_EQ(f.meshes.size(), 2u);
  const MeshDraw& d = f.meshes[1];
  // The parent's scale applies to the child's offset too: (1, 0, 0) + 2 * (0, 1, 0) = (1, 2, 0).
  EXPECT_NEAR(glm::distance(translation(d.world), glm::vec3(1, 2, 0)), 0.0f, 1e-5f);
  // The unit box is stretched to the renderer's size, then by the parent's scale.
  EXPECT_NEAR(glm::length(glm::vec3(d.world[1])), 4.0f, 1e-4f);
  // The length of a column is the scale along that axis: depth 3 times the parent's 2 is 6, as
  // height 2 times 2 is 4.
  EXPECT_NEAR(glm::length(glm::vec3(d.world[2])), 6.0f, 1e-4f);
}

TEST_F(RenderSystemTest, ColourTransparencyAndGlowComeFromTheFields) {
  MeshRenderer* r = box("Glass", {0, 0, 0});
  r->color = {0.2f, 0.4f, 0.6f, 0.5f};
  r->emissive = {1, 1, 0};
  r->castShadows = false;
  const MeshDraw& d = frame().meshes.at(0);
  EXPECT_EQ(d.material.colour, r->color);
  // No field asks for transparency; it follows from the alpha of 0.5.
  EXPECT_TRUE(d.material.transparent);
  // The test sets a glow colour but no strength, so 1 is what a renderer has by default.
  EXPECT_FLOAT_EQ(d.material.emissiveStrength, 1.0f);
  EXPECT_FALSE(d.castsShadow);
}

TEST_F(RenderSystemTest, MaterialFilesAreReadOnceAndBadOnesAreNamedOnce) {
  // The process id in the name keeps test runs at the same time out of each other's files.
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                    ("fd_render_assets-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "materials");
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // the render system reads it.
  std::ofstream(dir / "materials" / "Glow.json")
      << R"({"color": [1, 0, 0, 1], "emissive": [1, 0.8, 0.2], "emissiveStrength": 1.5})";
  std::ofstream(dir / "materials" / "Broken.json") << R"({"color": "red"})";
  // The old system goes before the new one is built. Assigning make_unique alone would leave two
  // render systems on one world and renderer for a moment.
  renderSystem.reset();
  renderSystem = std::make_unique<RenderSystem>(*world, render, dir);
  MeshRenderer* glow = box("Glow", {0, 0, 0});
  glow->material.name = "Glow";
  MeshRenderer* broken = box("Broken", {1, 0, 0});
  broken->material.name = "Broken";
  LogCapture log;
  // Three frames, so that a message logged once per frame would be counted three times below.
  frames(3);
  const RenderFrame& f = renderSystem->lastFrame();
  ASSERT_EQ(f.meshes.size(), 2u);
  EXPECT_EQ(f.meshes[0].material.colour, glm::vec4(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(f.meshes[0].material.emissiveStrength, 1.5f);
  EXPECT_EQ(f.meshes[1].material.colour, broken->color);  // falls back to the colour
  EXPECT_EQ(log.count("material Broken"), 1);
  EXPECT_TRUE(log.contains("color"));
  std::filesystem::remove_all(dir);
}

TEST_F(RenderSystemTest, AnUnknownMeshDrawsNothingAndIsNamedOnce) {
  box("Odd", {0, 0, 0})->mesh = "teapot";
  LogCapture log;
  frames(3);
  EXPECT_TRUE(renderSystem->lastFrame().meshes.empty());
  // The renderer keeps its bad mesh name through all three frames, yet it is reported in the first
  // only.
  EXPECT_EQ(log.count("teapot"), 1);
}

TEST_F(RenderSystemTest, TheMainCameraIsTheTaggedOneAndLooksAlongItsObjectsForward) {
  // An untagged camera is made first, so picking simply the oldest camera would fail the test.
  Object* first = world->create("First");
  first->addComponent<CameraComponent>();
  Object* main = world->create("Main");
  main->setTag("MainCamera");
  main->local().position = {0, 3, -8};
  main->setEulerAngles({20, 30, 0});
  main->addComponent<CameraComponent>()->fieldOfView = 45.0f;
  const Camera& c = frame().camera;
  EXPECT_EQ(c.position, main->position());
  EXPECT_FLOAT_EQ(c.fovYDegrees, 45.0f);
  // The renderer's camera looks down its own -z, so that axis, turned by the camera's rotation,
  // has to match the object's forward.
  EXPECT_NEAR(glm::distance(c.rotation * glm::vec3(0, 0, -1), main->forward()), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(c.rotation * glm::vec3(0, 1, 0), main->up()), 0.0f, 1e-5f);
  // Turned round, the renderer's right is the object's left: the picture is mirrored back.
  EXPECT_NEAR(glm::distance(c.rotation * glm::vec3(1, 0, 0), -main->right()), 0.0f, 1e-5f);
  EXPECT_TRUE(c.mirrorX);
  // With the tagged camera off, the remaining enabled camera takes over, tag or not.
  main->get<CameraComponent>()->setEnabled(false);
  EXPECT_EQ(CameraComponent::main(*world), first->get<CameraComponent>());
}

TEST_F(RenderSystemTest, TheLightShinesAlongItsForwardAndTheNightSkyComesFromItsFile) {
  Object* sun = world->create("Sun");
  sun->setEulerAngles({60, 0, 0});
  auto* l = sun->addComponent<Light>();
  l->intensity = 0.5f;
  l->color = {1, 1, 1};
  auto* s = world->create("Sky")->addComponent<RenderSettings>();
  s->skybox.name = "SkyNight";
  s->ambientColor = {0.1f, 0.1f, 0.2f};
  const RenderFrame& f = frame();
  EXPECT_NEAR(glm::distance(glm::normalize(f.light.direction), sun->forward()), 0.0f, 1e-5f);
  // Colour and intensity are multiplied before they reach the renderer: 1 * 0.5 in each channel.
  // The ambient colour below is passed on unscaled.
  EXPECT_EQ(f.light.colour, glm::vec3(0.5f));
  EXPECT_EQ(f.light.ambient, s->ambientColor);
  EXPECT_NEAR(glm::distance(f.sky.top, glm::vec3(0.03f, 0.05f, 0.16f)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(f.sky.horizon, glm::vec3(0.15f, 0.17f, 0.32f)), 0.0f, 1e-5f);
}

TEST_F(RenderSystemTest, ModelsDrawTheirPartsWithSwappedMaterialsAndTheAnimatorsPose) {
  // The folder has to be set before load() looks up the "mother" controller.
  AnimationControllerCache::setAssetsDir(std::string(FD_SOURCE_DIR) + "/assets");
  AnimationSystem animation(*world);
  Object* rest = world->create("Rest");
  rest->addComponent<ModelRenderer>()->model.name = "mother";
  Object* posed = world->create("Posed");
  posed->addComponent<ModelRenderer>()->model.name = "mother";
  auto* a = posed->addComponent<Animator>();
  a->controller.name = "mother";
  a->load();
  Material blue{.colour = {0.2f, 0.3f, 0.9f, 1.0f}};
  // The call reports whether the model has a part of that name: true for "body", and false for
  // "wings" at the end.
  ASSERT_TRUE(rest->get<ModelRenderer>()->setPartMaterial("body", blue));
  frames(60);  // one second: the idle breath is at its top
  const auto& m = renderSystem->lastFrame().meshes;
  // Both objects draw the same model, so the list splits into two equal halves: the first object's
  // parts, then the second's. Index parts + 2 is therefore the same part as index 2.
  ASSERT_EQ(m.size() % 2, 0u);
  const size_t parts = m.size() / 2;
  // Keeps index 2 within the first half; otherwise the comparisons below would mix the two models.
  ASSERT_GT(parts, 3u);
  EXPECT_EQ(m[2].material.colour, blue.colour);          // the rest model's body
  EXPECT_NE(m[parts + 2].material.colour, blue.colour);  // the other keeps its own
  // Neither object was moved, so any difference in height between the two bodies comes from the
  // animator's pose.
  EXPECT_GT(translation(m[parts + 2].world).y - translation(m[2].world).y, 0.005f);
  EXPECT_FALSE(rest->get<ModelRenderer>()->setPartMaterial("wings", blue));
}

}  // namespace
}  // namespace engine::test
