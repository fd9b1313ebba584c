#include "engine/backends/bullet/CharacterMover.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "engine/backends/bullet/BulletMath.h"
#include "engine/backends/bullet/ClosestRayCallback.h"
#include "engine/backends/bullet/ClosestSweepCallback.h"
#include "engine/backends/bullet/CollisionGroups.h"

namespace engine::bullet {
namespace {

// Sweeps per pass: enough for a corner of two walls and the floor.
constexpr int kIterations = 4;
// Motions shorter than this are dropped: sweeps over them only gather float noise.
constexpr float kMinMove = 1e-5f;
// Distance kept back from a hit along the motion, so that float error never leaves the
// grown capsule inside what it hit.
constexpr float kBackoff = 1e-4f;
// Cosine under which a motion counts as pushing into a plane it touches.
constexpr float kInto = -1e-4f;
// How far past a contact the ground under a step's edge is probed: beyond the rounding
// Bullet gives box edges (their 0.04 collision margin).
constexpr float kEdgeInset = 0.05f;

glm::vec3 clipToPlane(glm::vec3 v, glm::vec3 n) { return v - n * glm::dot(v, n); }

// A wall's normal without its vertical part: an unwalkable surface blocks horizontally
// and never lifts the character.
glm::vec3 flatten(glm::vec3 n) {
  glm::vec3 h(n.x, 0.0f, n.z);
  float len = glm::length(h);
  return len > 1e-3f ? h / len : n;
}

}  // namespace

CharacterMover::CharacterMover(const CharacterDef& def)
    : shape_(def.radius, def.height),
      sweepShape_(def.radius + def.skinWidth, def.height),
      offset_(def.center),
      footOffset_(def.height * 0.5f + def.radius),
      centre_(def.position + def.center),
      stepOffset_(std::max(def.stepOffset, 0.0f)),
      minWalkableY_(std::cos(glm::radians(std::clamp(def.slopeLimitDeg, 0.0f, 90.0f)))) {
  object_.setCollisionShape(&shape_);
  object_.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
  object_.setActivationState(DISABLE_DEACTIVATION);
  syncObject();
}

void CharacterMover::setPosition(glm::vec3 position) {
  // The last move's contacts stay: an owner that writes back the position it just read
  // must not make the character lose its ground.
  centre_ = position + offset_;
  syncObject();
}

void CharacterMover::syncObject() {
  object_.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre_)));
}

CharacterMover::Sweep CharacterMover::sweep(const btCollisionWorld& world, glm::vec3 delta) const {
  float len = glm::length(delta);
  if (len < kMinMove) return {};
  glm::vec3 dir = delta / len;
  ClosestSweepCallback cb(&object_, toBt(dir));
  cb.m_collisionFilterGroup = kGroupQuery;
  btTransform from(btQuaternion::getIdentity(), toBt(centre_));
  btTransform to(btQuaternion::getIdentity(), toBt(centre_ + delta));
  world.convexSweepTest(&sweepShape_, from, to, cb);
  if (!cb.object) return {};
  return {true, std::max(0.0f, cb.m_closestHitFraction - kBackoff / len), toGlm(cb.normal),
          toGlm(cb.point)};
}

bool CharacterMover::onEdgeOfGround(const btCollisionWorld& world, glm::vec3 contact) const {
  // A capsule resting on the edge of a step touches it with a tilted normal. Just past
  // the contact, away from the capsule's axis, lies the step's top: probe it from above.
  glm::vec3 out(contact.x - centre_.x, 0.0f, contact.z - centre_.z);
  float len = glm::length(out);
  if (len < 1e-4f) return false;
  glm::vec3 probe = contact + out * (kEdgeInset / len);
  btVector3 from = toBt({probe.x, centre_.y, probe.z});
  btVector3 to = toBt({probe.x, contact.y - kEdgeInset, probe.z});
  ClosestRayCallback ray(&object_);
  ray.m_collisionFilterGroup = kGroupQuery;
  world.rayTest(from, to, ray);
  return ray.hasHit() && ray.normal.normalized().y() >= minWalkableY_;
}

void CharacterMover::rise(const btCollisionWorld& world, float up, float lift,
                          CharacterCollisions& hits) {
  if (up + lift <= 0.0f) return;
  Sweep s = sweep(world, {0.0f, up + lift, 0.0f});
  float risen = (up + lift) * s.fraction;
  centre_.y += risen;
  // Only a ceiling that cut the requested upward motion counts; one that merely stopped
  // the step lift does not.
  if (s.hit && up > 0.0f && risen < up) hits.above = true;
}

void CharacterMover::slide(const btCollisionWorld& world, glm::vec3 delta, Pass pass,
                           CharacterCollisions& hits) {
  const glm::vec3 wanted = delta;
  glm::vec3 planes[kIterations];
  int planeCount = 0;
  for (int i = 0; i < kIterations && glm::length(delta) >= kMinMove; ++i) {
    Sweep s = sweep(world, delta);
    centre_ += delta * s.fraction;
    if (!s.hit) return;
    bool walkable = s.normal.y >= minWalkableY_ ||
                    (pass == Pass::Down && s.normal.y > 0.0f && onEdgeOfGround(world, s.point));
    if (walkable && pass == Pass::Down) {
      hits.below = true;
      groundY_ = s.point.y;
      return;  // landed
    }
    // Too steep to stand on: a wall to the side pass, a slide to the down pass.
    if (!walkable) hits.sides = true;
    glm::vec3 n = (pass == Pass::Side && !walkable) ? flatten(s.normal) : s.normal;
    delta = clipToPlane(delta * (1.0f - s.fraction), n);
    // In a crease of two planes, run along their line rather than into either.
    for (int p = 0; p < planeCount; ++p) {
      if (glm::dot(delta, planes[p]) >= kInto) continue;
      glm::vec3 line = glm::cross(planes[p], n);
      float len = glm::length(line);
      delta = len > 1e-4f ? line * (glm::dot(line, delta) / (len * len)) : glm::vec3(0.0f);
    }
    planes[planeCount++] = n;
    // Never turn back against the wanted motion: that only jitters in corners.
    if (glm::dot(delta, wanted) <= 0.0f) return;
  }
}

CharacterCollisions CharacterMover::move(const btCollisionWorld& world, glm::vec3 displacement) {
  const glm::vec3 start = centre_;
  bool canStep = last_.below && stepOffset_ > 0.0f &&
                 glm::length(glm::vec2(displacement.x, displacement.z)) >= kMinMove;
  CharacterCollisions hits = movePasses(world, displacement, canStep ? stepOffset_ : 0.0f);
  // The lift may only carry the character onto ground it can stand on, no higher than
  // the step offset. Landing on a steep face, on nothing, or on a step's edge beyond
  // the offset, it would gain height it could not have walked up.
  float startFoot = start.y - footOffset_;
  if (canStep && !(hits.below && groundY_ <= startFoot + stepOffset_)) {
    centre_ = start;
    hits = movePasses(world, displacement, 0.0f);
  }
  syncObject();
  last_ = hits;
  return hits;
}

CharacterCollisions CharacterMover::movePasses(const btCollisionWorld& world,
                                               glm::vec3 displacement, float lift) {
  CharacterCollisions hits;
  float up = std::max(displacement.y, 0.0f);
  float down = std::max(-displacement.y, 0.0f);
  float startY = centre_.y;
  rise(world, up, lift, hits);
  float risen = centre_.y - startY;
  slide(world, {displacement.x, 0.0f, displacement.z}, Pass::Side, hits);
  // Come back down by the part of the rise that was step lift, then the downward motion.
  float drop = std::max(risen - up, 0.0f) + down;
  if (drop > 0.0f) slide(world, {0.0f, -drop, 0.0f}, Pass::Down, hits);
  return hits;
}

}  // namespace engine::bullet
