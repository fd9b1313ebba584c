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

// Heights on the body the lens must see, metres above her feet, and how far to each side
// of the middle one her body reaches: a door's jamb can hide half of her while the line
// to her middle still passes it.
constexpr std::array<float, 3> kSampleHeights{0.2f, 0.9f, 1.6f};
constexpr float kSideReach = 0.2f;

// This frame's lines from the lens to her body, and a sphere holding all of them and the
// lens's clearance: a box whose own sphere lies wholly outside it is on no line and not
// near the lens, which answers most boxes of a house without the exact tests.
struct Sight {
  glm::vec3 lens, feet;
  float clearance;
  std::array<glm::vec3, kSampleHeights.size() + 2> points{};
  size_t count = 0;
  glm::vec3 centre;
  float reach;

  Sight(glm::vec3 lensAt, glm::vec3 feetAt, float clear)
      : lens(lensAt), feet(feetAt), clearance(clear) {
    for (float h : kSampleHeights) points[count++] = feet + glm::vec3(0, h, 0);
    // Her sides, square to the lens's line to her on the ground; none when the lens looks
    // straight down at her.
    const glm::vec3 middle = feet + glm::vec3(0, kSampleHeights[1], 0);
    const glm::vec3 across(feet.z - lens.z, 0, lens.x - feet.x);
    if (const float l = glm::length(across); l > 1e-3f) {
      const glm::vec3 side = across * (kSideReach / l);
      points[count++] = middle + side;
      points[count++] = middle - side;
    }
    centre = (lens + middle) * 0.5f;
    float r = glm::length(lens - centre);
    for (size_t i = 0; i < count; ++i) r = std::max(r, glm::length(points[i] - centre));
    // The clearance around the lens, and a margin for the rounding of the exact tests.
    reach = std::max(r, glm::length(lens - centre) + clearance);
    reach += 1e-3f * (1.0f + reach);
  }

  enum class Way { Clear, OnALine, AtTheLens };
  Way way(const OccluderBox& box) const {
    if (box.top() < feet.y + 0.45f) return Way::Clear;  // a floor, a rug: what she stands on
    const glm::vec3 gap = box.centre() - centre;
    const float apart = reach + box.radius();
    if (glm::dot(gap, gap) > apart * apart) return Way::Clear;
    if (box.nearerThan(lens, clearance)) return Way::AtTheLens;
    for (size_t i = 0; i < count; ++i)
      if (box.enters(lens, points[i])) return Way::OnALine;
    return Way::Clear;
  }
};

}  // namespace

void CameraFade::lateUpdate() {
  if (watched_) fadeNow(world().time().deltaTime);
}

const OccluderBox& CameraFade::boxOf(engine::MeshRenderer& r, size_t at) {
  // Most frames show the same shapes in the same order as the last one.
  if (order_.size() <= at) order_.resize(at + 1, nullptr);
  Kept*& slot = order_[at];
  if (!slot || slot->box.rendererPtr() != &r) {
    auto it = kept_.find(&r);
    if (it == kept_.end()) {
      it = kept_.emplace(&r, Kept{{}, r.size, OccluderBox(r)}).first;
      it->second.chain.record(r.object());
    }
    slot = &it->second;
  }
  Kept& k = *slot;
  if (!(k.size == r.size && k.chain.unchanged(r.object()))) {
    k = Kept{{}, r.size, OccluderBox(r)};
    k.chain.record(r.object());
  }
  return k.box;
}

void CameraFade::fadeNow(float dt) {
  engine::Object* player = world().findWithTag("Player");
  const float step = std::max(dt, 0.0f) * fadeSpeed;
  // Shapes gone since keep their boxes until there are twice as many kept as shown.
  if (kept_.size() > 2 * shapesLastFrame_ + 64) {
    kept_.clear();
    order_.clear();
  }
  const engine::World& w = world();
  const glm::vec3 lens = object().position();
  const Sight sight(lens, player ? player->position() : lens, lensClearance);
  size_t shapes = 0;
  for (engine::MeshRenderer* r : engine::EnabledList<engine::MeshRenderer>::all()) {
    if (!OccluderBox::occludes(*r, w, player)) continue;
    const OccluderBox& box = boxOf(*r, shapes);
    ++shapes;
    const Sight::Way way = player ? sight.way(box) : Sight::Way::Clear;
    float& f = r->fade;
    const float target = way == Sight::Way::AtTheLens ? lensOpacity
                         : way == Sight::Way::OnALine ? fadedOpacity
                                                      : 1.0f;
    f = f < target ? std::min(target, f + step) : std::max(target, f - step);
  }
  shapesLastFrame_ = shapes;
}

}  // namespace game
