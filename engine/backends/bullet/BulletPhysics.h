#pragma once
// The Bullet backend of PhysicsService. This header keeps Bullet out of its includers.

#include <memory>

#include "engine/services/PhysicsService.h"

namespace engine {

/// A new, empty physics world (gravity (0, -9.81, 0)) on Bullet.
std::unique_ptr<PhysicsService> makeBulletPhysics();

}  // namespace engine
