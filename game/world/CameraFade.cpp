#include "game/world/CameraFade.h"

#include <algorithm>
#include <array>

#include "engine/components/render/MeshRenderer.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/world/OccluderBox.h"

namespace game {

namespace {

// Heights on the body the lens must see, metres above her feet.
constexpr std::array<float, 3> kSampleHeights{0.2f, 0.9f, 1.6f};

bool inTheWay(const OccluderBox& box, glm::vec3 lens, glm::vec3 feet, float clearance) {
  if (box.top() < feet.y + 0.45f) return false;  // a floor, a rug: what she stands on
  if (box.nearerThan(lens, clearance)) return true;
  for (float h : kSampleHeights)
    if (box.enters(lens, feet + glm::vec3(0, h, 0))) return true;
  return false;
}

}  // namespace

void CameraFade::lateUpdate() { fadeNow(world().time().deltaTime); }

void CameraFade::fadeNow(float dt) {
  engine::Object* player = world().findWithTag("Player");
  const glm::vec3 lens = object().position();
  const float step = std::max(dt, 0.0f) * fadeSpeed;
  for (const OccluderBox& box : OccluderBox::gather(world(), player)) {
    const bool hide = player && inTheWay(box, lens, player->position(), lensClearance);
    float& f = box.renderer().fade;
    const float target = hide ? fadedOpacity : 1.0f;
    f = f < target ? std::min(target, f + step) : std::max(target, f - step);
  }
}

}  // namespace game
