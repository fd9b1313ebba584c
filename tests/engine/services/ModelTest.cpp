// Model files: the shipped models load, bad files name the field at fault, and
// instances pose and swap materials.

#include <gtest/gtest.h>

#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/backends/null/NullRender.h"
#include "engine/core/Log.h"
#include "engine/services/Model.h"

namespace engine {
namespace {

// Loads and parses model files, then poses and recolours a live instance built from the small
// two-part model below. Parsing gives either an asset or an error whose message names the faulty
// field. The instance tests wrap the asset in a model and read results back through its draw list,
// where the draws follow the order of the parts. In the sample, the arm's offset of -0.3 hangs its
// capsule below the pivot, so the pivot acts as a shoulder.
const char* kArm = R"({"name": "m", "materials": {"skin": {"colour": [1, 0.8, 0.7]}},
  "parts": [
    {"name": "body", "shape": "box", "size": [0.4, 0.8, 0.3], "position": [0, 1, 0], "material": "skin"},
    {"name": "arm", "shape": "capsule", "size": [0.1, 0.6, 0.1], "position": [0.3, 0.3, 0],
     "offset": [0, -0.3, 0], "parent": "body", "colour": [0, 0, 1]}]})";

TEST(ModelFiles, EveryShippedModelLoads) {
  int count = 0;
  // Whatever lies in this directory must load as a model, so a stray file of another kind fails
  // the test.
  for (const auto& f : std::filesystem::directory_iterator(FD_SOURCE_DIR "/assets/models")) {
    const auto m = ModelAsset::load(f.path().string());
    ASSERT_TRUE(m.has_value()) << m.error().message;
    // The name inside the file must match the file name without its extension.
    EXPECT_EQ(m->name, f.path().stem().string());
    ++count;
  }
  // Without a lower bound, an empty directory would pass, as the loop would check nothing.
  EXPECT_GE(count, 12);
}

TEST(ModelFiles, TheFamilyHaveTheNamedPartsPosesUse) {
  for (const char* who : {"mother", "child", "husband"}) {
    const auto m = ModelAsset::load(std::string(FD_SOURCE_DIR "/assets/models/") + who + ".json");
    ASSERT_TRUE(m.has_value());
    for (const char* part : {"body", "head", "armL", "armR", "legL", "legR"}) {
      // findPart gives an index, so 0 is a valid hit and a missing part is negative.
      EXPECT_GE(m->findPart(part), 0) << who << " lacks " << part;
    }
  }
}

struct BadCase {
  const char* json;
  // Text that must occur somewhere in the message, which may say more.
  const char* field;
};

class ModelBadFiles : public ::testing::TestWithParam<BadCase> {};

TEST_P(ModelBadFiles, ErrorNamesTheField) {
  const auto m = ModelAsset::parse(GetParam().json);
  ASSERT_FALSE(m.has_value());
  EXPECT_NE(m.error().message.find(GetParam().field), std::string::npos) << m.error().message;
}

// Cases aimed at one part field keep the rest of the part valid, so that the message can only be
// about that field. The part with neither colour nor material is reported as a whole, as
// "parts[0]". A colour component of 2 is out of range, and a repeated part name is blamed on the
// second part.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelBadFiles,
    ::testing::Values(
        BadCase{"{", "not valid JSON"}, BadCase{"[]", "top level"},
        BadCase{R"({"parts": []})", "model.name"},
        BadCase{R"({"name": "x", "parts": []})", "parts"},
        BadCase{R"({"name": "x", "parts": [{"shape": "box", "colour": [1,1,1]}]})",
                "parts[0].name"},
        BadCase{R"({"name": "x", "parts": [{"name": "a", "shape": "cube", "colour": [1,1,1]}]})",
                "parts[0].shape"},
        BadCase{
            R"({"name": "x", "parts": [{"name": "a", "shape": "box", "size": [1, 2], "colour": [1,1,1]}]})",
            "parts[0].size"},
        BadCase{
            R"({"name": "x", "parts": [{"name": "a", "shape": "box", "size": [1, "2", 3], "colour": [1,1,1]}]})",
            "parts[0].size[1]"},
        BadCase{R"({"name": "x", "parts": [{"name": "a", "shape": "box", "colour": [1, 2, 1]}]})",
                "parts[0].colour"},
        BadCase{R"({"name": "x", "parts": [{"name": "a", "shape": "box", "material": "skin"}]})",
                "parts[0].material"},
        BadCase{R"({"name": "x", "parts": [{"name": "a", "shape": "box"}]})", "parts[0]"},
        BadCase{
            R"({"name": "x", "parts": [{"name": "a", "shape": "box", "parent": "b", "colour": [1,1,1]}]})",
            "parts[0].parent"},
        BadCase{R"({"name": "x", "parts": [{"name": "a", "shape": "box", "colour": [1,1,1]},
                                           {"name": "a", "shape": "box", "colour": [1,1,1]}]})",
                "parts[1].name"},
        BadCase{
            R"({"name": "x", "materials": {"m": {"colour": "red"}}, "parts": [{"name": "a", "shape": "box",
                   "material": "m"}]})",
            "materials.m.colour"}));

TEST(ModelFiles, AnUnreadableFileFailsWithOneLineNamingIt) {
  // Must exist before the load, so that a line logged during it would be caught.
  LogCapture logs;
  const auto m = ModelAsset::load("/nonexistent/ghost.json");
  ASSERT_FALSE(m.has_value());
  EXPECT_EQ(m.error().message, "model: /nonexistent/ghost.json cannot be read");
  EXPECT_TRUE(logs.lines().empty()) << "the caller logs the line";
}

class ModelInstance : public ::testing::Test {
 protected:
  ModelInstance() {
    auto a = ModelAsset::parse(kArm);
    EXPECT_TRUE(a.has_value()) << a.error().message;
    // The model shares ownership of an asset it can't change; poses and material swaps belong to
    // the instance.
    model_ = std::make_unique<Model>(std::make_shared<const ModelAsset>(std::move(*a)));
  }
  // World position of the arm's hand end (the bottom of its capsule).
  glm::vec3 handEnd() {
    std::vector<MeshDraw> draws;
    model_->appendDraws(glm::mat4(1.0f), meshes_, draws);
    // Index 1 is the arm, the second part in the file. The mesh already has its full size, so half
    // its 0.6 height reaches the bottom. At rest y is 1 + 0.3 - 0.3 - 0.3 = 0.7.
    return glm::vec3(draws[1].world * glm::vec4(0.0f, -0.3f, 0.0f, 1.0f));
  }
  // Declared before the mesh cache, which is built from it: members are constructed in this order
  // and destroyed in reverse.
  NullRender render_;
  PrimitiveMeshes meshes_{render_};
  std::unique_ptr<Model> model_;
};

TEST_F(ModelInstance, PartsFollowTheirParentAndPivot) {
  const glm::vec3 rest = handEnd();
  EXPECT_NEAR(rest.x, 0.3f, 1e-4f);
  EXPECT_NEAR(rest.y, 1.0f + 0.3f - 0.6f, 1e-4f);
  // Raising the arm 90 degrees forward about its shoulder swings the hand to +Z.
  model_->applyPose(
      {{"arm", PartPose{.rotationDegrees = {-90.0f, 0.0f, 0.0f}}}, {"nothing", PartPose{}}});
  // The hand hangs 0.6 below the pivot at y 1.3. Turning (0, -0.6, 0) by -90 degrees about X gives
  // (0, 0, 0.6). The unknown part "nothing" in the pose is ignored.
  const glm::vec3 raised = handEnd();
  EXPECT_NEAR(raised.y, 1.3f, 1e-4f);
  EXPECT_NEAR(raised.z, 0.6f, 1e-4f);
  // Moving the body carries the arm.
  model_->applyPose({{"body", PartPose{.position = {0.0f, 0.5f, 0.0f}}}});
  // A new pose replaces the old one, so the arm hangs down again; had it stayed raised, y would be
  // 1.8 and not 1.2. The pose position adds to the body's own.
  EXPECT_NEAR(handEnd().y, rest.y + 0.5f, 1e-4f);
  model_->clearPose();
  EXPECT_NEAR(handEnd().y, rest.y, 1e-4f);
}

TEST_F(ModelInstance, MaterialsSwapByNameAndByPart) {
  Material red{.colour = {1, 0, 0, 1}};
  // Reaches the parts that use the named material, here the body alone.
  EXPECT_TRUE(model_->setMaterial("skin", red));
  EXPECT_EQ(model_->partMaterial("body")->colour, red.colour);
  // The file gives three colour components; the fourth reads as 1.
  EXPECT_EQ(model_->partMaterial("arm")->colour, glm::vec4(0, 0, 1, 1))
      << "the arm has its own colour";
  EXPECT_TRUE(model_->setPartMaterial("arm", red));
  EXPECT_EQ(model_->partMaterial("arm")->colour, red.colour);
  // An unknown material or part name is reported by false.
  EXPECT_FALSE(model_->setMaterial("velvet", red));
  EXPECT_FALSE(model_->setPartMaterial("tail", red));
}

TEST_F(ModelInstance, PrimitiveMeshesAreSharedBetweenDraws) {
  std::vector<MeshDraw> draws;
  model_->appendDraws(glm::mat4(1.0f), meshes_, draws);
  model_->appendDraws(glm::translate(glm::mat4(1.0f), {5, 0, 0}), meshes_, draws);
  // Two parts in each of two calls; draws 0 and 2 are the body both times.
  ASSERT_EQ(draws.size(), 4u);
  EXPECT_EQ(draws[0].mesh, draws[2].mesh);
  // One box and one capsule, however many times they are drawn.
  EXPECT_EQ(render_.meshCount(), 2u);
}

}  // namespace
}  // namespace engine
