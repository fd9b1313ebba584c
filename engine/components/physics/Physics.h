#pragma once
// Ray and line casts against the colliders of one World: the nearest enabled,
// non-trigger collider of an active object, optionally ignoring one collider (the
// caster's own). Casts see colliders where the last fixed step placed them, and
// characters where their last Move left them. Without a physics world they miss.

#include <optional>

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class Object;
class World;

/// The nearest hit of a cast.
struct RayHit {
  Collider* collider = nullptr;  ///< never null in a returned hit
  Object* object = nullptr;      ///< the collider's object
  glm::vec3 point{0.0f};         ///< world position, metres
  glm::vec3 normal{0.0f};        ///< unit surface normal facing the caster
  float distance = 0.0f;         ///< metres from the origin
};

/// A ray in `world` from `origin` along `direction` (need not be unit), up to
/// `maxDistance` metres.
std::optional<RayHit> raycast(const World& world, glm::vec3 origin, glm::vec3 direction,
                              float maxDistance, const Collider* ignore = nullptr);
/// A ray in `world` from `from` to `to`; the distance counts from `from`.
std::optional<RayHit> linecast(const World& world, glm::vec3 from, glm::vec3 to,
                               const Collider* ignore = nullptr);

}  // namespace engine
