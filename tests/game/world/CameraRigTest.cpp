// The third-person camera rig and the bus trigger: the starting pitch read in 0..360
// and clamped, the root's bounded chase of its anchor, the camera pulled in by walls
// through the physics line cast, its smoothing at 60 and at 10 frames per second, and
// the bus button's timers.

#include <cmath>

#include "engine/components/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/world/CameraCollision.h"
#include "game/world/CameraFollowed.h"
#include "game/world/switchCamera.h"
#include "support/ComponentsFixture.h"

namespace engine::test {
namespace {

class CameraRigTest : public ComponentsTest {
 protected:
  // A rig root at `position` with the given starting Euler angles.
  game::CameraFollowed* rig(glm::vec3 position, glm::vec3 euler = glm::vec3(0.0f)) {
    Object* root = make("Rig", position);
    root->local().rotation = fromEulerDegrees(euler);
    return root->addComponent<game::CameraFollowed>();
  }
  // A camera under `root` starting at local `start`.
  game::CameraCollision* camera(Object& root, glm::vec3 start) {
    Object* cam = make("Camera", start, &root);
    return cam->addComponent<game::CameraCollision>();
  }
};

struct PitchCase {
  float startPitch;  // degrees, as authored
  float expected;    // the rig's pitch after the first frame
};

class CameraPitchTest : public CameraRigTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(CameraPitchTest, TheStartingPitchIsReadIn0To360AndClamped) {
  game::CameraFollowed* r = rig({0, 0, 0}, {GetParam().startPitch, 40, 0});
  frames(3);
  EXPECT_NEAR(r->rotX, GetParam().expected, 1e-3f);
  EXPECT_NEAR(r->rotY, 40.0f, 1e-3f);
  const glm::vec3 e = r->object().eulerAngles();
  EXPECT_NEAR(e.x, GetParam().expected, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraPitchTest,
    ::testing::Values(PitchCase{-10, 80},  // reads 350: clamped to the upper limit
                      PitchCase{30, 30}, PitchCase{80, 80}, PitchCase{85, 80}));

TEST_F(CameraRigTest, LookInputTurnsTheRigOnlyWhileItLasts) {
  game::CameraFollowed* r = rig({0, 0, 0});
  frames(1);
  r->mouseX = 1.0f;
  frames(10);
  EXPECT_NEAR(r->rotY, 10 * 150.0f * kStep, 1e-3f);
  r->mouseX = 0.0f;
  frames(10);
  EXPECT_NEAR(r->rotY, 10 * 150.0f * kStep, 1e-3f);
  r->mouseY = 1.0f;
  frames(100);
  EXPECT_FLOAT_EQ(r->rotX, 80.0f);
}

TEST_F(CameraRigTest, TheRootChasesTheAnchorAtItsSpeedAndLandsOnIt) {
  Object* anchor = make("Anchor", {300, 0, 0});
  anchor->setTag("camerafollow");
  game::CameraFollowed* r = rig({0, 0, 0});
  LogCapture log;
  frames(1);  // start finds the anchor and logs its bare name; the first late update moves 2.4
  EXPECT_EQ(log.lines(), std::vector<std::string>{"Anchor"});
  EXPECT_NEAR(r->object().position().x, 2.4f, 1e-4f);
  frames(1);
  EXPECT_NEAR(r->object().position().x, 4.8f, 1e-4f);
  anchor->local().position = r->object().position() + glm::vec3(0, 0, 2);
  frames(1);
  EXPECT_EQ(r->object().position(), anchor->position());
}

TEST_F(CameraRigTest, WokenFarFromTheAnchorTheRigJumpsThereNearItChases) {
  Object* anchor = make("Anchor", {0, 0, 0});
  anchor->setTag("camerafollow");
  game::CameraFollowed* r = rig({0, 0, 0});
  frames(1);
  r->object().setActive(false);  // the car view takes over
  anchor->local().position = {80, 0, 0};
  r->object().setActive(true);
  EXPECT_EQ(r->object().position(), glm::vec3(80, 0, 0));
  r->object().setActive(false);
  anchor->local().position = {90, 0, 0};  // nearer than the snap distance
  r->object().setActive(true);
  EXPECT_EQ(r->object().position(), glm::vec3(80, 0, 0));
  frames(1);
  EXPECT_NEAR(r->object().position().x, 82.4f, 1e-3f);
}

TEST_F(CameraRigTest, WithoutAnAnchorTheRigSaysSoAndStaysPut) {
  game::CameraFollowed* r = rig({1, 0, 0});
  LogCapture log;
  frames(2);
  EXPECT_EQ(log.count("no object tagged \"camerafollow\""), 1);
  EXPECT_EQ(r->object().position(), glm::vec3(1, 0, 0));
}

struct WallCase {
  float wallDistance;  // from the root along the camera's line; 0 for no wall
  float settled;       // the camera's distance from the root once settled
};

class CameraWallTest : public CameraRigTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(CameraWallTest, AWallOnTheLinePullsTheCameraIn) {
  floor();
  Object* root = make("Root", {0, 1.5f, 0});
  game::CameraCollision* c = camera(*root, {0, 0, -2});
  // A thin wall across the line behind the root (the camera's line runs along -Z).
  if (GetParam().wallDistance > 0)
    box("Wall", {0, 1.5f, -GetParam().wallDistance - 0.05f}, {10, 5, 0.1f});
  frames(200);
  EXPECT_NEAR(c->distance, GetParam().settled, 1e-3f);
  EXPECT_NEAR(glm::length(c->object().local().position), GetParam().settled, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraWallTest,
                         ::testing::Values(WallCase{3, 1},   // 3 x 0.2 = 0.6, raised to the minimum
                                           WallCase{10, 4},  // beyond the line's reach
                                           WallCase{0, 4},   // nothing in the way
                                           WallCase{1.5f, 1}));  // close: the minimum

TEST_F(CameraRigTest, TheCameraTakesItsPlaceFromItsStartingPosition) {
  Object* root = make("Root", {0, 0, 0});
  game::CameraCollision* c = camera(*root, {0, 3, -4});
  EXPECT_NEAR(c->distance, 5.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(c->dollyDir, glm::vec3(0, 0.6f, -0.8f)), 0.0f, 1e-5f);
}

struct SmoothCase {
  float fps;
  float expectedZ;  // after one frame from z = -2 toward z = -4
};

class CameraSmoothTest : public CameraRigTest, public ::testing::WithParamInterface<SmoothCase> {};

TEST_P(CameraSmoothTest, TheCameraClosesOnItsPlaceGradually) {
  Object* root = make("Root", {0, 0, 0});
  game::CameraCollision* c = camera(*root, {0, 0, -2});
  frames(1, 1.0f / GetParam().fps);
  EXPECT_NEAR(c->object().local().position.z, GetParam().expectedZ, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraSmoothTest,
                         ::testing::Values(SmoothCase{60,
                                                      -2.0f - 2.0f / 6.0f},  // a sixth of the way
                                           SmoothCase{10, -4.0f},            // there at once
                                           SmoothCase{5, -4.0f}));

class BusTriggerTest : public CameraRigTest {
 protected:
  BusTriggerTest() {
    button = make("CamButton", {0, 0, 0});
    animator = button->addComponent<Animator>();
    animator->setEnabled(false);
    button->setActive(false);
    other = make("OtherSide", {10, 0, 0});
    trigger = make("Trigger", {0, 0, 0})->addComponent<game::switchCamera>();
    trigger->changeCameraButton = button;
    trigger->otherSideCollider = other;
    bus = box("Bus", {50, 0, 0}, {2, 2, 2});
    bus->setTag("Bus");
  }
  void busEnters() { trigger->onTriggerEnter(*bus->get<Collider>()); }
  // Runs frames of 0.1 s until `seconds` of game time have passed since the start.
  void until(double seconds) {
    while (world->time().time + 1e-6 < seconds) frames(1, 0.1f);
  }

  Object* button;
  Animator* animator;
  Object* other;
  game::switchCamera* trigger;
  Object* bus;
};

TEST_F(BusTriggerTest, TheButtonShowsForFiveSecondsFromTheFirstOfTwoEntries) {
  busEnters();
  EXPECT_TRUE(button->activeSelf());
  EXPECT_TRUE(animator->enabled());
  EXPECT_FALSE(other->activeSelf());
  until(3.0);
  busEnters();
  until(4.8);
  EXPECT_TRUE(button->activeSelf());
  until(5.2);
  EXPECT_FALSE(button->activeSelf());
  until(8.5);  // the second entry's timer runs out: nothing changes
  EXPECT_FALSE(button->activeSelf());
  EXPECT_FALSE(other->activeSelf());
  until(25.2);
  EXPECT_TRUE(other->activeSelf());
}

TEST_F(BusTriggerTest, OtherObjectsDoNothing) {
  Object* car = box("Car", {60, 0, 0}, {2, 2, 2});
  trigger->onTriggerEnter(*car->get<Collider>());
  EXPECT_FALSE(button->activeSelf());
  EXPECT_TRUE(other->activeSelf());
}

}  // namespace
}  // namespace engine::test
