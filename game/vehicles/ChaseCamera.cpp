#include "game/vehicles/ChaseCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/components/physics/Physics.h"
#include "engine/core/World.h"
#include "engine/services/RenderService.h"
#include "engine/services/Services.h"
#include "game/vehicles/UprightPose.h"

namespace game {
namespace {
// Kept between the camera and what pulls it in, metres.
constexpr float kClearance = 0.3f;
// Screens at least this wide keep the camera at its distance; narrower ones pull it back.
constexpr float kWideAspect = 1.5f;
}  // namespace

float ChaseCamera::pullBack() const {
  const engine::RenderService* render = engine::services().render;
  if (!render) return 1.0f;
  const glm::ivec2 size = render->targetSize();
  if (size.x <= 0 || size.y <= 0) return 1.0f;
  // The view is as tall on every screen: a narrow one shows less to the sides.
  const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
  return std::clamp(std::sqrt(kWideAspect / aspect), 1.0f, 2.0f);
}

glm::vec3 ChaseCamera::lookPoint(const engine::Object& t) const {
  return t.position() + glm::vec3(0, lookHeight, 0);
}

void ChaseCamera::start() {
  if (!target) target = world().findWithTag("bicycle");
  if (object().parent()) {
    const glm::vec3 at = object().position();
    object().setParent(nullptr);
    object().local().position = at;
  }
}

void ChaseCamera::lateUpdate() {
  engine::Object* t = target.get();
  if (!t) return;
  const glm::vec3 look = lookPoint(*t);
  const float back = pullBack();
  glm::vec3 want =
      t->position() + headingOf(t->rotation()) * glm::vec3(0, height * back, -distance * back);
  if (auto hit = engine::linecast(world(), look, want); hit && hit->object != t)
    want = look + (want - look) * std::max(0.0f, (hit->distance - kClearance)) /
                      std::max(glm::length(want - look), 1e-3f);
  const float dt = world().time().deltaTime;
  const float k = placed_ ? std::clamp(dt * smooth, 0.0f, 1.0f) : 1.0f;
  placed_ = true;
  object().setPosition(object().position() + (want - object().position()) * k);
  object().lookAt(look);
}

}  // namespace game
