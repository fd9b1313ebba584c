#pragma once
// Ray wheels under the vehicle's rigid body: a raycast vehicle in the physics world,
// made when the chassis (a Rigidbody and a collider on this object) is first in it.
// Each wheel object starts where its wheel sits while the vehicle stands on level ground
// (its springs carrying an even share of the weight); every frame it is moved with its
// suspension, turned by its steering and spun as it rolls. The controllers on the same
// object give the wheels their engine force, brakes and steering.

#include <cstddef>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/services/PhysicsService.h"

namespace engine {
class Collider;
}

namespace game {

class VehicleWheels : public engine::Component {
 public:
  /// The wheel objects, children of this object; their starting local positions are the
  /// wheels' centres while the vehicle stands.
  std::vector<engine::ObjectRef> wheels;
  /// Metres.
  float radius = 0.35f;
  float suspensionRest = 0.25f;
  float suspensionTravel = 0.2f;
  /// Spring rate per kilogram of chassis, 1/s², and the damping of the springs.
  float stiffness = 35.0f;
  float dampingCompression = 4.0f;
  float dampingRelaxation = 2.5f;
  /// Grip: above this the tyres slide.
  float frictionSlip = 2.5f;
  /// 0..1: how much the tyres' side grip rolls the body.
  float rollInfluence = 0.1f;

  void awake() override;
  void fixedUpdate() override;
  void update() override;
  void onDisable() override;
  void onDestroy() override;

  /// Inputs of wheel i until changed (see PhysicsService::setWheelInput); false while
  /// the vehicle is not in the physics world.
  bool setInput(std::size_t i, float engineForce, float brakeForce, float steeringDeg);
  /// Speed along the body's forward, m/s.
  float speed() const;
  /// Metres between the foremost and the hindmost wheel.
  float wheelbase() const;
  /// Wheels that touched ground in the last step.
  int contacts() const;
  engine::WheelState state(std::size_t i) const;
  /// Puts the vehicle at rest at a world placement (wheels as they are).
  void placeAt(glm::vec3 position, glm::quat rotation);
  /// The chassis collider, or nullptr.
  engine::Collider* chassis() const;

 private:
  bool ensure();
  /// Spring length while standing, metres.
  float standingLength() const;
  void release();

  engine::VehicleId vehicle_;
  engine::ColliderId chassisId_;
  engine::PhysicsService* physics_ = nullptr;
  std::vector<glm::vec3> restPositions_;
  std::vector<glm::quat> restRotations_;
  bool warned_ = false;
};

}  // namespace game
