// An occluder box answers by its true shape, turned and stretched with its object: lines
// that just clip a corner enter it, and "nearer than" agrees with the distance everywhere,
// near the box and far from it.

#include <glm/gtc/quaternion.hpp>

#include "engine/components/render/MeshRenderer.h"
#include "game/world/OccluderBox.h"
#include "support/ComponentsFixture.h"

namespace engine::test {
namespace {

class OccluderBoxTest : public ComponentsTest {
 protected:
  OccluderBoxTest() {
    Object* o = make("Cupboard", centre);
    o->setRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)) *
                   glm::angleAxis(glm::radians(10.0f), glm::vec3(1, 0, 0)));
    o->local().scale = {1.0f, 2.0f, 1.0f};
    renderer = o->addComponent<MeshRenderer>();
    renderer->size = {4.0f, 1.0f, 0.5f};
  }
  glm::vec3 corner(int i) const {
    const glm::vec3 half = renderer->size * 0.5f;
    const glm::vec3 local((i & 1 ? 1 : -1) * half.x, (i & 2 ? 1 : -1) * half.y,
                          (i & 4 ? 1 : -1) * half.z);
    return glm::vec3(renderer->object().worldMatrix() * glm::vec4(local, 1.0f));
  }
  const glm::vec3 centre{2, 1, 3};
  MeshRenderer* renderer = nullptr;
};

TEST_F(OccluderBoxTest, ALineThatClipsACornerEntersIt) {
  game::OccluderBox box(*renderer);
  for (int i = 0; i < 8; ++i) {
    // Just inside the corner, along a line that passes the centre far to one side.
    const glm::vec3 c = corner(i);
    const glm::vec3 inside = c + (centre - c) * 0.02f;
    const glm::vec3 across = glm::normalize(glm::cross(c - centre, glm::vec3(0.3f, 1, 0.2f)));
    EXPECT_TRUE(box.enters(inside - across * 20.0f, inside + across * 20.0f)) << "corner " << i;
    EXPECT_FALSE(box.enters(c + (c - centre) * 0.5f - across * 20.0f,
                            c + (c - centre) * 0.5f - across * 0.01f))
        << "corner " << i;
  }
}

TEST_F(OccluderBoxTest, NearerThanAgreesWithTheDistance) {
  game::OccluderBox box(*renderer);
  for (float x = -6; x <= 10; x += 0.7f)
    for (float y = -3; y <= 5; y += 0.9f)
      for (float z = -3; z <= 9; z += 0.8f)
        for (float d : {0.3f, 1.0f, 2.5f}) {
          const glm::vec3 p(x, y, z);
          ASSERT_EQ(box.nearerThan(p, d), box.distanceTo(p) < d)
              << p.x << " " << p.y << " " << p.z << " d " << d;
        }
}

}  // namespace
}  // namespace engine::test
