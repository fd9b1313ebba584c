#include "game/world/OccluderBox.h"

#include <algorithm>
#include <cmath>

#include "engine/components/render/EnabledList.h"
#include "engine/components/render/MeshRenderer.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {

OccluderBox::OccluderBox(engine::MeshRenderer& renderer)
    : renderer_(&renderer),
      toLocal_(glm::inverse(renderer.object().worldMatrix())),
      half_(glm::abs(renderer.size) * 0.5f),
      axes_(renderer.object().worldMatrix()) {
  const glm::mat4 m = renderer.object().worldMatrix();
  top_ =
      m[3].y + std::abs(m[0].y) * half_.x + std::abs(m[1].y) * half_.y + std::abs(m[2].y) * half_.z;
}

namespace {

bool under(const engine::Object* o, const engine::Object* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

}  // namespace

std::vector<OccluderBox> OccluderBox::gather(const engine::World& world,
                                             const engine::Object* skip) {
  std::vector<OccluderBox> out;
  for (engine::MeshRenderer* r : engine::EnabledList<engine::MeshRenderer>::all()) {
    if (&r->world() != &world || !r->castShadows || r->color.w < 1.0f) continue;
    if (skip && under(&r->object(), skip)) continue;
    out.emplace_back(*r);
  }
  return out;
}

std::optional<float> OccluderBox::enters(glm::vec3 from, glm::vec3 to) const {
  // Slab test in the box's own frame, where it is axis-aligned round the origin.
  const glm::vec3 a(toLocal_ * glm::vec4(from, 1.0f));
  const glm::vec3 d = glm::vec3(toLocal_ * glm::vec4(to, 1.0f)) - a;
  float t0 = 0.0f, t1 = 1.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-9f) {
      if (std::abs(a[i]) > half_[i]) return std::nullopt;
      continue;
    }
    float n = (-half_[i] - a[i]) / d[i], f = (half_[i] - a[i]) / d[i];
    if (n > f) std::swap(n, f);
    t0 = std::max(t0, n);
    t1 = std::min(t1, f);
    if (t0 > t1) return std::nullopt;
  }
  return t0;
}

float OccluderBox::distanceTo(glm::vec3 p) const {
  const glm::vec3 local(toLocal_ * glm::vec4(p, 1.0f));
  const glm::vec3 outside = glm::max(glm::abs(local) - half_, glm::vec3(0.0f));
  // Back to metres along the box's own (possibly scaled) axes.
  return glm::length(axes_ * outside);
}

}  // namespace game
