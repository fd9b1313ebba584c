// The raycast vehicles of BulletPhysicsService: Bullet's btRaycastVehicle on a chassis
// body, one world action per vehicle.

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/backends/bullet/BulletMath.h"
#include "engine/backends/bullet/BulletPhysicsService.h"
#include "engine/core/Log.h"

namespace engine::bullet {
namespace {

constexpr float kRadToDeg = 57.29577951f;
constexpr float kDegToRad = 0.01745329252f;

// Builds one wheel's tuning. The suspension force limit grows with the chassis: 1000 kg gives 1000
// * 9.81 * 8 = 78480 N, and masses under 1 kg count as 1 kg.
btRaycastVehicle::btVehicleTuning tuningOf(const WheelDef& w, float chassisMass) {
  btRaycastVehicle::btVehicleTuning t;
  t.m_suspensionStiffness = w.stiffness;
  t.m_suspensionCompression = w.dampingCompression;
  t.m_suspensionDamping = w.dampingRelaxation;
  // Bullet wants this travel in centimetres: 0.3 m becomes 30, and the floor of 0.01 m becomes 1.
  t.m_maxSuspensionTravelCm = std::max(w.suspensionTravel, 0.01f) * 100.0f;
  t.m_frictionSlip = w.frictionSlip;
  // Room for the whole weight on one wheel, with a margin for landings.
  t.m_maxSuspensionForce = std::max(chassisMass, 1.0f) * 9.81f * 8.0f;
  return t;
}

}  // namespace

BulletVehicle* BulletPhysicsService::find(VehicleId id) const {
  // Indices count from one, so with three slots index 3 is the last and reads slot 2.
  if (!id.valid() || id.index > vehicles_.size()) return nullptr;
  const VehicleSlot& s = vehicles_[id.index - 1];
  return s.generation == id.generation ? s.vehicle.get() : nullptr;
}

bool BulletPhysicsService::exists(VehicleId id) const { return find(id) != nullptr; }

VehicleId BulletPhysicsService::createVehicle(const VehicleDef& def) {
  BulletCollider* c = find(def.chassis);
  if (!c || !c->dynamic()) {
    log("physics: a vehicle needs a dynamic rigid body as its chassis; vehicle not created");
    return {};
  }
  // Two vehicles on one body would both push it, so a chassis carries at most one.
  for (const VehicleSlot& s : vehicles_) {
    if (s.vehicle && s.vehicle->chassis == def.chassis) {
      log("physics: the chassis has a vehicle already; vehicle not created");
      return {};
    }
  }
  auto v = std::make_unique<BulletVehicle>();
  v->chassis = def.chassis;
  // The body's frame sits at the collider's centre, while wheel connections are given from the
  // owner's origin. With scale 1 and centre (0, 0.5, 0) the offset is (0, -0.5, 0), so a
  // connection at height 0.2 ends up at -0.3 in the body.
  v->chassisOffset = -(c->transform.scale * c->center);
  btRigidBody* body = c->body();
  v->raycaster = std::make_unique<VehicleRaycaster>(*world_, body);
  btRaycastVehicle::btVehicleTuning base;
  v->vehicle = std::make_unique<btRaycastVehicle>(base, body, v->raycaster.get());
  // Right is x, up is y and forward is z. forwardSpeed and the front wheel test below rely on z
  // being forward.
  v->vehicle->setCoordinateSystem(0, 1, 2);
  for (const WheelDef& w : def.wheels) {
    btRaycastVehicle::btVehicleTuning t = tuningOf(w, c->mass);
    // The suspension ray points down the body's y axis. A wheel with positive z counts as a front
    // wheel, one at exactly zero as a rear wheel. The reference points into Bullet's wheel array,
    // which the next addWheel may move, so use it only within this pass.
    btWheelInfo& info = v->vehicle->addWheel(
        toBt(w.connection + v->chassisOffset), btVector3(0, -1, 0), btVector3(-1, 0, 0),
        std::max(w.suspensionRest, 0.01f), std::max(w.radius, 0.01f), t, w.connection.z > 0.0f);
    info.m_rollInfluence = w.rollInfluence;
  }
  // One entry per wheel, so the wheel count check in setWheelInput also covers this array.
  v->brakeForce.assign(def.wheels.size(), 0.0f);
  // The forced variant writes the state whatever it was before; setActivationState would not
  // replace some states.
  body->forceActivationState(DISABLE_DEACTIVATION);
  // Takes the first free slot. If slot 0 was freed at generation 1, the new id is {1, 2} and the
  // old {1, 1} stays dead.
  uint32_t slot = 0;
  while (slot < vehicles_.size() && vehicles_[slot].vehicle) ++slot;
  if (slot == vehicles_.size()) vehicles_.emplace_back();
  vehicles_[slot].vehicle = std::move(v);
  // Puts the vehicle in the world at once if its chassis is there. A dt of zero sets the brake
  // impulses to zero until a later sync passes a real one.
  syncVehicles(0.0f);
  return {slot + 1, vehicles_[slot].generation};
}

void BulletPhysicsService::destroyVehicle(VehicleId id) {
  BulletVehicle* v = find(id);
  if (!v) return;
  // The world keeps a plain pointer to the action, so it must let go before the vehicle is freed.
  if (v->inWorld) world_->removeAction(v->vehicle.get());
  VehicleSlot& s = vehicles_[id.index - 1];
  s.vehicle.reset();
  ++s.generation;
}

void BulletPhysicsService::destroyVehiclesOf(ColliderId chassis) {
  // Destroying inside the loop is fine because it empties the slot and leaves the vector's size
  // alone.
  for (uint32_t i = 0; i < vehicles_.size(); ++i) {
    if (vehicles_[i].vehicle && vehicles_[i].vehicle->chassis == chassis)
      destroyVehicle({i + 1, vehicles_[i].generation});
  }
}

void BulletPhysicsService::syncVehicles(float dt) {
  for (VehicleSlot& s : vehicles_) {
    if (!s.vehicle) continue;
    BulletVehicle& v = *s.vehicle;
    const BulletCollider* c = find(v.chassis);
    // A chassis that is gone, out of the world or no longer dynamic takes the action out; the
    // vehicle itself stays and returns once the chassis qualifies again.
    const bool want = c && c->inWorld && c->dynamic();
    if (want && !v.inWorld) world_->addAction(v.vehicle.get());
    if (!want && v.inWorld) world_->removeAction(v.vehicle.get());
    v.inWorld = want;
    // A kinematic round trip resets the activation state; the vehicle must never sleep.
    if (want && c->body()->getActivationState() != DISABLE_DEACTIVATION)
      c->body()->forceActivationState(DISABLE_DEACTIVATION);
    // Recomputed from the stored force at each sync, so a changing dt brakes equally hard: 3000 N
    // over 0.02 s is an impulse of 60.
    for (std::size_t w = 0; w < v.brakeForce.size(); ++w)
      v.vehicle->setBrake(v.brakeForce[w] * dt, static_cast<int>(w));
  }
}

void BulletPhysicsService::setWheelInput(VehicleId id, std::size_t wheel, float engineForce,
                                         float brake, float steeringDeg) {
  BulletVehicle* v = find(id);
  if (!v || wheel >= static_cast<std::size_t>(v->vehicle->getNumWheels())) return;
  const int i = static_cast<int>(wheel);
  // Engine force goes straight in, since Bullet multiplies it by the time step itself; the brake
  // is only stored here and converted in syncVehicles.
  v->vehicle->applyEngineForce(engineForce, i);
  v->brakeForce[wheel] = std::max(brake, 0.0f);
  v->vehicle->setSteeringValue(steeringDeg * kDegToRad, i);
}

WheelState BulletPhysicsService::wheelState(VehicleId id, std::size_t wheel) const {
  BulletVehicle* v = find(id);
  if (!v || wheel >= static_cast<std::size_t>(v->vehicle->getNumWheels())) return {};
  const int i = static_cast<int>(wheel);
  btWheelInfo& w = v->vehicle->getWheelInfo(i);
  // Placing the wheel again clears Bullet's contact flag: keep the step's.
  const bool contact = w.m_raycastInfo.m_isInContact;
  // The stored wheel transform is refreshed from the body's current transform, not the
  // interpolated one, and must be updated before it is read below.
  v->vehicle->updateWheelTransform(i, false);
  w.m_raycastInfo.m_isInContact = contact;
  WheelState s;
  s.contact = contact;
  s.suspensionLength = w.m_raycastInfo.m_suspensionLength;
  s.steeringDeg = w.m_steering * kRadToDeg;
  // fmod keeps the sign, so the result lies between -360 and 360: 370 gives 10 and -450 gives -90.
  s.rotationDeg = std::fmod(w.m_rotation * kRadToDeg, 360.0f);
  const btTransform& x = v->vehicle->getWheelTransformWS(i);
  s.transform.position = toGlm(x.getOrigin());
  s.transform.rotation = toGlm(x.getRotation());
  return s;
}

float BulletPhysicsService::forwardSpeed(VehicleId id) const {
  BulletVehicle* v = find(id);
  if (!v) return 0.0f;
  const btRigidBody* b = v->vehicle->getRigidBody();
  // Column 2 is the body's z axis in world space, of unit length, so the dot product is a signed
  // speed: negative in reverse, zero when sliding purely sideways.
  const btVector3 forward = b->getWorldTransform().getBasis().getColumn(2);
  return static_cast<float>(forward.dot(b->getLinearVelocity()));
}

}  // namespace engine::bullet
