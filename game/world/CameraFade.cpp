#include "game/world/CameraFade.h"

#include <algorithm>
#include <array>

#include "engine/components/render/EnabledList.h"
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

const OccluderBox& CameraFade::boxOf(engine::MeshRenderer& r) {
  auto it = kept_.find(&r);
  if (it != kept_.end() && it->second.size == r.size && it->second.chain.unchanged(r.object()))
    return it->second.box;
  if (it == kept_.end()) it = kept_.emplace(&r, Kept{{}, r.size, OccluderBox(r)}).first;
  else it->second = Kept{{}, r.size, OccluderBox(r)};
  it->second.chain.record(r.object());
  return it->second.box;
}

void CameraFade::fadeNow(float dt) {
  engine::Object* player = world().findWithTag("Player");
  const glm::vec3 lens = object().position();
  const float step = std::max(dt, 0.0f) * fadeSpeed;
  // Shapes gone since keep their boxes until there are twice as many kept as shown.
  if (kept_.size() > 2 * shapesLastFrame_ + 64) kept_.clear();
  size_t shapes = 0;
  for (engine::MeshRenderer* r : engine::EnabledList<engine::MeshRenderer>::all()) {
    if (!OccluderBox::occludes(*r, world(), player)) continue;
    ++shapes;
    const OccluderBox& box = boxOf(*r);
    const bool hide = player && inTheWay(box, lens, player->position(), lensClearance);
    float& f = r->fade;
    const float target = hide ? fadedOpacity : 1.0f;
    f = f < target ? std::min(target, f + step) : std::max(target, f - step);
  }
  shapesLastFrame_ = shapes;
}

}  // namespace game
