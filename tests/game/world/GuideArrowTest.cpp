// The guide arrow: it turns toward its target; with a hover height it floats above the
// target (bobbing by at most 0.2 m) and points down at it, following it when it changes.

#include "game/world/arrowLookat.h"
#include "support/ComponentsFixture.h"

namespace engine::test {
namespace {

class GuideArrowTest : public ComponentsTest {};

TEST_F(GuideArrowTest, HoversAboveItsTargetPointingDown) {
  Object* first = make("First", {4, 1, 2});
  Object* second = make("Second", {-6, 1, 9});
  Object* o = make("Arrow", {0, 5, 0});
  auto* arrow = o->addComponent<game::arrowLookat>();
  arrow->target = first;
  arrow->hoverHeight = 2.4f;
  for (Object* t : {first, second}) {
    arrow->target = t;
    for (int i = 0; i < 40; ++i) {
      frames(1);
      const glm::vec3 p = o->position();
      EXPECT_NEAR(p.x, t->position().x, 1e-4f);
      EXPECT_NEAR(p.z, t->position().z, 1e-4f);
      EXPECT_NEAR(p.y, t->position().y + 2.4f, 0.2001f);
      EXPECT_NEAR(o->forward().y, -1.0f, 1e-4f);
    }
  }
}

TEST_F(GuideArrowTest, WithoutHoverItStaysAndTurnsTowardTheTarget) {
  make("Target", {10, 0, 0});
  Object* o = make("Arrow", {0, 0, 0});
  auto* arrow = o->addComponent<game::arrowLookat>();
  arrow->target = world->find("Target");
  frames(2);
  EXPECT_EQ(o->position(), glm::vec3(0.0f));
  EXPECT_NEAR(o->forward().x, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace engine::test
