/*
 * Builds a raycast vehicle under the chassis collider, passes wheel inputs to it and poses the
 * wheel objects from its state. awake() records the rest poses that the later steps measure from.
 * ensure() runs in each fixed step and before each input, and makes the vehicle again when the
 * chassis body has changed.
 */
#include "game/vehicles/VehicleWheels.h"

#include <algorithm>

#include "engine/components/physics/Collider.h"
#include "engine/components/physics/PhysicsSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

void VehicleWheels::awake() {
  // An empty reference still adds an entry, so index i means the same wheel in all the lists.
  for (const engine::ObjectRef& w : wheels) {
    engine::Object* o = w.get();
    restPositions_.push_back(o ? o->local().position : glm::vec3(0.0f));
    restRotations_.push_back(o ? o->local().rotation : glm::identity<glm::quat>());
  }
}

engine::Collider* VehicleWheels::chassis() const {
  for (const auto& c : object().components())
    if (auto* col = dynamic_cast<engine::Collider*>(c.get()); col && !col->isTrigger) return col;
  return nullptr;
}

bool VehicleWheels::ensure() {
  engine::Collider* c = chassis();
  const engine::ColliderId id = c ? c->id() : engine::ColliderId{};
  // A different collider id means a new body, so the old vehicle is released and rebuilt.
  if (vehicle_.valid() && id == chassisId_ && physics_ && physics_->exists(vehicle_)) return true;
  release();
  if (!c || (id.valid() && !c->isDynamic())) {
    if (!warned_)
      engine::log("VehicleWheels " + object().path() +
                  ": the wheels need a dynamic Rigidbody with a collider on this object");
    warned_ = true;
    return false;
  }
  // The collider has no body yet; this is no error, and the next call tries again.
  if (!id.valid()) return false;
  physics_ = c->physics();
  chassisId_ = id;
  engine::VehicleDef def{.chassis = id};
  // A wheel's centre hangs one spring length below its connection, so the connection goes that far
  // above the rest position. The settings are copied here; a later change reaches the physics only
  // when the vehicle is rebuilt.
  for (const glm::vec3& p : restPositions_)
    def.wheels.push_back({.connection = p + glm::vec3(0, standingLength(), 0),
                          .radius = radius,
                          .suspensionRest = suspensionRest,
                          .suspensionTravel = suspensionTravel,
                          .stiffness = stiffness,
                          .dampingCompression = dampingCompression,
                          .dampingRelaxation = dampingRelaxation,
                          .frictionSlip = frictionSlip,
                          .rollInfluence = rollInfluence});
  vehicle_ = physics_->createVehicle(def);
  if (!vehicle_.valid()) engine::log("VehicleWheels " + object().path() + ": no wheels made");
  return vehicle_.valid();
}

void VehicleWheels::release() {
  if (physics_ && vehicle_.valid()) physics_->destroyVehicle(vehicle_);
  vehicle_ = {};
  chassisId_ = {};
  physics_ = nullptr;
}

float VehicleWheels::standingLength() const {
  // Each spring carries an even share of the weight: it gives g / (wheels x stiffness).
  const float n = static_cast<float>(std::max<std::size_t>(restPositions_.size(), 1));
  // With four wheels and stiffness 35 the sag is 9.81 / 140 = 0.07 m, so a rest length of 0.25
  // stands at 0.18. Soft springs are held at a quarter of the rest length.
  const float sag = stiffness > 0.0f ? 9.81f / (n * stiffness) : 0.0f;
  return std::max(suspensionRest - sag, suspensionRest * 0.25f);
}

void VehicleWheels::fixedUpdate() { ensure(); }

bool VehicleWheels::setInput(std::size_t i, float engineForce, float brakeForce,
                             float steeringDeg) {
  if (!ensure()) return false;
  physics_->setWheelInput(vehicle_, i, engineForce, brakeForce, steeringDeg);
  return true;
}

float VehicleWheels::speed() const {
  return physics_ && vehicle_.valid() ? physics_->forwardSpeed(vehicle_) : 0.0f;
}

float VehicleWheels::wheelbase() const {
  if (restPositions_.empty()) return 0.0f;
  auto [lo, hi] = std::minmax_element(restPositions_.begin(), restPositions_.end(),
                                      [](glm::vec3 a, glm::vec3 b) { return a.z < b.z; });
  return hi->z - lo->z;
}

int VehicleWheels::contacts() const {
  int n = 0;
  for (std::size_t i = 0; i < wheels.size(); ++i) n += state(i).contact ? 1 : 0;
  return n;
}

engine::WheelState VehicleWheels::state(std::size_t i) const {
  return physics_ && vehicle_.valid() ? physics_->wheelState(vehicle_, i) : engine::WheelState{};
}

void VehicleWheels::placeAt(glm::vec3 position, glm::quat rotation) {
  object().setPosition(position);
  object().setRotation(rotation);
  engine::Collider* c = chassis();
  // Moving the object alone would leave the physics body behind, so the body is reset to the new
  // transform.
  if (c && c->id().valid()) c->physics()->resetBody(c->id(), c->worldTransform());
}

void VehicleWheels::update() {
  if (!physics_ || !vehicle_.valid()) return;
  for (std::size_t i = 0; i < wheels.size() && i < restPositions_.size(); ++i) {
    engine::Object* o = wheels[i].get();
    if (!o) continue;
    const engine::WheelState s = physics_->wheelState(vehicle_, i);
    // Positive when the spring is longer than at standing: 0.20 against 0.18 puts the wheel 0.02 m
    // lower.
    const float drop = s.suspensionLength - standingLength();
    o->local().position = restPositions_[i] - glm::vec3(0, drop, 0);
    // Applied right to left: rest rotation, then rolling about x, then steering about y, so the
    // axle turns with the steering.
    o->local().rotation = glm::angleAxis(glm::radians(s.steeringDeg), glm::vec3(0, 1, 0)) *
                          glm::angleAxis(glm::radians(s.rotationDeg), glm::vec3(1, 0, 0)) *
                          restRotations_[i];
  }
}

// The rest poses stay, so a later ensure() can build the vehicle again.
void VehicleWheels::onDisable() { release(); }
void VehicleWheels::onDestroy() { release(); }

}  // namespace game
