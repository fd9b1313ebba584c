#pragma once
// A drawn shape seen as a box that can stand between the camera and the mother: the
// shape's renderer, its box in world space (an oriented box: the renderer's size under
// the object's world matrix) and the tests the camera's fade and the visibility figure
// make against it. Every primitive counts as its box; composed models are not gathered.

#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class MeshRenderer;
class Object;
class World;
}  // namespace engine

namespace game {

class OccluderBox {
 public:
  /// The box of one renderer at its object's place now.
  explicit OccluderBox(engine::MeshRenderer& renderer);

  /// Every enabled shape of `world` that hides what is behind it: opaque (full alpha),
  /// casting shadows, not under `skip` (the mother and what she carries).
  static std::vector<OccluderBox> gather(const engine::World& world, const engine::Object* skip);
  /// Whether `r` is one of the shapes `gather` collects.
  static bool occludes(const engine::MeshRenderer& r, const engine::World& world,
                       const engine::Object* skip);

  /// Where along the segment from `from` to `to` (0..1) it first enters the box; nullopt
  /// when it misses. A segment starting inside reports 0.
  std::optional<float> enters(glm::vec3 from, glm::vec3 to) const;
  /// Distance from `p` to the box's surface in metres, 0 inside.
  float distanceTo(glm::vec3 p) const;
  /// Whether `p` is nearer than `d` to the box's surface (a quick answer when far away).
  bool nearerThan(glm::vec3 p, float d) const;

  /// The height of the box's highest corner, world y.
  float top() const { return top_; }

  engine::MeshRenderer& renderer() const { return *renderer_; }
  const engine::MeshRenderer* rendererPtr() const { return renderer_; }
  /// The centre of the box and the radius of a sphere round it that holds it.
  glm::vec3 centre() const { return centre_; }
  float radius() const { return radius_; }

 private:
  /// World to the box's frame, made the first time a question comes near the box: most
  /// boxes of a house are far from every line asked about and never need it.
  const glm::mat4& toLocal() const;

  engine::MeshRenderer* renderer_;
  glm::mat4 world_;
  mutable std::optional<glm::mat4> toLocal_;  // unit scale kept in the half extents
  glm::vec3 half_;
  glm::mat3 axes_;  // the box's axes in world space, scaled by the object's scale
  glm::vec3 centre_;
  float radius_ = 0.0f;  // of a sphere round the box
  float top_ = 0.0f;
};

}  // namespace game
