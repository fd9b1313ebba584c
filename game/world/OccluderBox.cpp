/*
 * Turns drawn primitives into oriented boxes and answers segment and distance questions about
 * them. The constructor copies the object's world matrix and derives the extents, sphere and top
 * from it, so a box must be built again once its object moves. The segment and nearness tests try
 * the bounding sphere first and need the inverse matrix only when that leaves the answer open.
 */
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
      world_(renderer.object().worldMatrix()),
      half_(glm::abs(renderer.size) * 0.5f),
      axes_(world_),
      centre_(world_[3]) {
  const glm::mat4& m = world_;
  top_ =
      m[3].y + std::abs(m[0].y) * half_.x + std::abs(m[1].y) * half_.y + std::abs(m[2].y) * half_.z;
  // The three half-axis lengths added up are at least the distance to a corner, so the sphere
  // holds the box: half extents (1, 2, 1) give 4, against a corner at about 2.45.
  radius_ = glm::length(axes_[0]) * half_.x + glm::length(axes_[1]) * half_.y +
            glm::length(axes_[2]) * half_.z;
}

const glm::mat4& OccluderBox::toLocal() const {
  if (!toLocal_) toLocal_ = glm::inverse(world_);
  return *toLocal_;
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
  for (engine::MeshRenderer* r : engine::EnabledList<engine::MeshRenderer>::all())
    if (occludes(*r, world, skip)) out.emplace_back(*r);
  return out;
}

bool OccluderBox::occludes(const engine::MeshRenderer& r, const engine::World& world,
                           const engine::Object* skip) {
  if (&r.world() != &world || !r.castShadows || r.color.w < 1.0f) return false;
  return !(skip && under(&r.object(), skip));
}

std::optional<float> OccluderBox::enters(glm::vec3 from, glm::vec3 to) const {
  // A segment that passes the box's sphere by misses the box.
  const glm::vec3 seg = to - from;
  const float len2 = glm::dot(seg, seg);
  const float s = len2 > 0.0f ? std::clamp(glm::dot(centre_ - from, seg) / len2, 0.0f, 1.0f) : 0.0f;
  const glm::vec3 gap = from + seg * s - centre_;
  if (glm::dot(gap, gap) > radius_ * radius_) return std::nullopt;
  const glm::mat4& inBox = toLocal();
  // Slab test in the box's own frame, where it is axis-aligned round the origin.
  const glm::vec3 a(inBox * glm::vec4(from, 1.0f));
  const glm::vec3 d = glm::vec3(inBox * glm::vec4(to, 1.0f)) - a;
  float t0 = 0.0f, t1 = 1.0f;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: dividing would blow up, and the axis either rules the
    // segment out or sets no limit.
    if (std::abs(d[i]) < 1e-9f) {
      if (std::abs(a[i]) > half_[i]) return std::nullopt;
      continue;
    }
    // Fractions carry over unchanged between world and box frame. With half extent 0.5 and x going
    // from -2 to 2, n is 0.375 and f is 0.625.
    float n = (-half_[i] - a[i]) / d[i], f = (half_[i] - a[i]) / d[i];
    if (n > f) std::swap(n, f);
    t0 = std::max(t0, n);
    t1 = std::min(t1, f);
    if (t0 > t1) return std::nullopt;
  }
  return t0;
}

bool OccluderBox::nearerThan(glm::vec3 p, float d) const {
  // The sphere gives a lower bound on the distance, enough to say no without an inverse.
  if (glm::length(p - centre_) - radius_ >= d) return false;
  return distanceTo(p) < d;
}

float OccluderBox::distanceTo(glm::vec3 p) const {
  const glm::vec3 local(toLocal() * glm::vec4(p, 1.0f));
  const glm::vec3 outside = glm::max(glm::abs(local) - half_, glm::vec3(0.0f));
  // Back to metres along the box's own (possibly scaled) axes.
  return glm::length(axes_ * outside);
}

}  // namespace game
