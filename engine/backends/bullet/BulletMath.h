/*
 * Copies vectors and quaternions component by component; Bullet's quaternion constructor takes x,
 * y, z, w, while GLM's takes w first, so the argument orders differ.
 */
#pragma once
// Conversions between GLM and Bullet's float types.

#include <btBulletCollisionCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine::bullet {

inline btVector3 toBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat toGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

}  // namespace engine::bullet
