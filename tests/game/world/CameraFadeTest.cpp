// The camera's fade and the visibility figure over a small room: a wall between the lens
// and the mother fades and comes back once out of the way, what stands behind her or
// under her feet stays, a shape at the lens fades away whole; the figure counts her hidden
// behind an opaque wall, seen once it fades, and a wall filling the picture as covering it.

#include "engine/components/render/CameraComponent.h"
#include "engine/components/render/MeshRenderer.h"
#include "game/world/CameraFade.h"
#include "game/world/MotherVisibility.h"
#include "support/ComponentsFixture.h"

namespace engine::test {
namespace {

class CameraFadeTest : public ComponentsTest {
 protected:
  CameraFadeTest() {
    Object* mother = make("Mother", {0, 0, 0});
    mother->setTag("Player");
    lens = make("Lens", {0, 1.5f, -6});  // behind her, looking north (+Z) at her
    lens->addComponent<CameraComponent>();
    fade = lens->addComponent<game::CameraFade>();
  }
  MeshRenderer* shape(const std::string& name, glm::vec3 at, glm::vec3 size) {
    auto* r = make(name, at)->addComponent<MeshRenderer>();
    r->size = size;
    return r;
  }
  Object* lens = nullptr;
  game::CameraFade* fade = nullptr;
};

enum class Fade { Stays, Faint, Gone };

struct FadeCase {
  const char* what;
  glm::vec3 at, size;
  Fade fade;
};

class CameraFadeCases : public CameraFadeTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(CameraFadeCases, FadesWhatIsInTheWayOnly) {
  MeshRenderer* r = shape(GetParam().what, GetParam().at, GetParam().size);
  frames(30);
  const Fade want = GetParam().fade;
  const float opacity = want == Fade::Gone    ? fade->lensOpacity
                        : want == Fade::Faint ? fade->fadedOpacity
                                              : 1.0f;
  EXPECT_NEAR(r->fade, opacity, 1e-4f) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Room, CameraFadeCases,
    ::testing::Values(
        FadeCase{"wall between", {0, 1.5f, -3}, {4, 3, 0.3f}, Fade::Faint},
        FadeCase{"low shelf hiding her legs", {0, 0.4f, -1}, {2, 0.8f, 0.4f}, Fade::Faint},
        FadeCase{"wall behind her", {0, 1.5f, 3}, {4, 3, 0.3f}, Fade::Stays},
        FadeCase{"wall beside the line", {3, 1.5f, -3}, {1, 3, 0.3f}, Fade::Stays},
        // Its edge stops short of the line to her middle but hides her right side.
        FadeCase{"jamb hiding her side", {1.1f, 1.5f, -1}, {2, 3, 0.3f}, Fade::Faint},
        FadeCase{
            "long wall from far aside across the line", {11, 1.5f, -3}, {24, 3, 0.3f}, Fade::Faint},
        FadeCase{"floor under her", {0, -0.05f, 0}, {20, 0.1f, 20}, Fade::Stays},
        FadeCase{"post at the lens", {0.5f, 1.5f, -6}, {0.3f, 3, 0.3f}, Fade::Gone},
        // Filling the whole picture a hand's width from the lens, and across the line to her.
        FadeCase{"wall at the lens between", {0, 1.5f, -5.7f}, {8, 3, 0.3f}, Fade::Gone}));

TEST_F(CameraFadeTest, AFadedWallComesBackOnceOutOfTheWay) {
  MeshRenderer* wall = shape("Wall", {0, 1.5f, -3}, {4, 3, 0.3f});
  frames(3);
  EXPECT_LT(wall->fade, 1.0f);
  EXPECT_GT(wall->fade, fade->fadedOpacity);  // eased, not cut at once
  wall->object().setPosition({10, 1.5f, -3});
  frames(30);
  EXPECT_FLOAT_EQ(wall->fade, 1.0f);
}

// Boxes are kept between frames: a shape moved by its parent, or resized, is judged where
// and as it is now.
TEST_F(CameraFadeTest, AShapeMovedByItsParentOrResizedIsJudgedAnew) {
  Object* cart = make("Cart", {10, 0, -3});
  auto* panel = make("Panel", {0, 1.5f, 0}, cart)->addComponent<MeshRenderer>();
  panel->size = {4, 3, 0.3f};
  frames(30);
  EXPECT_FLOAT_EQ(panel->fade, 1.0f);
  cart->setPosition({0, 0, -3});  // the parent brings it into the way
  frames(30);
  EXPECT_NEAR(panel->fade, fade->fadedOpacity, 1e-4f);
  panel->size = {0.05f, 0.05f, 0.05f};  // shrunk to a speck between the lines to her
  frames(30);
  EXPECT_FLOAT_EQ(panel->fade, 1.0f);
}

TEST_F(CameraFadeTest, TheFigureCountsHerHiddenSeenAndTheScreenCovered) {
  game::MotherVisibility sight;
  fade->setEnabled(false);
  MeshRenderer* wall = shape("Wall", {0, 1.5f, -3}, {40, 30, 0.3f});
  game::MotherVisibility::Frame f = sight.sample(*world);
  EXPECT_TRUE(f.measured);
  EXPECT_FALSE(f.visible);
  EXPECT_TRUE(f.covered);
  wall->fade = 0.2f;  // faded: neither hides her nor covers the picture
  f = sight.sample(*world);
  EXPECT_TRUE(f.visible);
  EXPECT_FALSE(f.covered);
  EXPECT_GT(f.screenHeight, 0.08f);
  EXPECT_LT(f.screenHeight, 0.75f);
  EXPECT_EQ(sight.frames(), 2);
  EXPECT_DOUBLE_EQ(sight.visiblePercent(), 50.0);
  EXPECT_EQ(sight.summary(), "mother visible in 50.0% of 2 frames, 1 frames covered");
}

}  // namespace
}  // namespace engine::test
