/*
 * Keeps colliders in numbered slots and mirrors the enabled ones into a Bullet world. An id names
 * a slot and its generation, and the Bullet object carries the slot number as its user index,
 * which is how contacts and casts lead back to a collider. A step runs the simulation, collects
 * touching pairs from Bullet's manifolds and trigger pairs from its broadphase, and turns the
 * changes since the last step into events. Shape, flags and mass must be in place before an object
 * enters the world, so a change to them takes it out and adds it again.
 */
#include "engine/backends/bullet/BulletPhysicsService.h"

#include <algorithm>
#include <cassert>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>

#include "engine/backends/bullet/BulletMath.h"
#include "engine/backends/bullet/BulletPhysics.h"
#include "engine/backends/bullet/ClosestRayCallback.h"
#include "engine/backends/bullet/CollisionGroups.h"
#include "engine/backends/bullet/Overlap.h"
#include "engine/backends/bullet/RayQuery.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<PhysicsService> makeBulletPhysics() {
  return std::make_unique<bullet::BulletPhysicsService>();
}

namespace bullet {
namespace {

// A manifold point this close counts as touching: resting contacts hover about zero.
constexpr btScalar kTouching = btScalar(0.01);
// Smallest dimension a shape is built with; zero-sized Bullet shapes break queries.
constexpr float kMinSize = 1e-4f;

// Runs the narrow phase only where Bullet must respond: no trigger on either side and a
// dynamic body on one. Trigger pairs are tested on their own after the step; the rest
// (static, kinematic and character pairs) would only fill manifolds nobody reads.
void responseOnlyNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                              const btDispatcherInfo& info) {
  auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  // The pair stays in the broadphase's cache although no contacts are made for it, and
  // gatherTriggers finds it there.
  if (!a->hasContactResponse() || !b->hasContactResponse()) return;
  if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

float maxOf(glm::vec3 v) { return std::max({v.x, v.y, v.z}); }

// Scales within a few parts in a million of each other, axis by axis (ten micrometres on
// a metre): what a world matrix's rounding gives a turning object.
bool sameScale(glm::vec3 a, glm::vec3 b) {
  const glm::vec3 d = glm::abs(a - b);
  const glm::vec3 size = glm::max(glm::abs(a), glm::abs(b));
  // The limit is 1e-5 of the larger size: from 2, a scale of 2.00001 passes and 2.0001 does not.
  // Equality is included so that two zero axes match; a flipped sign (1 against -1) counts as a
  // change.
  return glm::all(glm::lessThanEqual(d, size * 1e-5f));
}

bool validMesh(const ShapeDef& s) {
  // Bullet follows the indices into the vertex array unchecked, so a single one out of range (4
  // with four vertices) rejects the whole mesh, as does a count that is not in threes.
  if (s.vertices.empty() || s.indices.empty() || s.indices.size() % 3 != 0) return false;
  return std::all_of(s.indices.begin(), s.indices.end(),
                     [&](uint32_t i) { return i < s.vertices.size(); });
}

// The collision configuration's pools of contact manifolds and pair algorithms. Bullet's
// 4,096 of each are megabytes written at creation, far more pairs than a scene here has
// touching at once; a pool that runs out gives further ones from the heap.
btDefaultCollisionConstructionInfo poolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

}  // namespace

BulletPhysicsService::BulletPhysicsService()
    : config_(std::make_unique<btDefaultCollisionConfiguration>(poolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())) {
  dispatcher_->setNearCallback(&responseOnlyNearCallback);
  // Static boxes are refreshed when their owner moves them (setTransform), not each step.
  world_->setForceUpdateAllAabbs(false);
  world_->setGravity(btVector3(0, btScalar(-9.81), 0));
  events_.reserve(64);
}

BulletPhysicsService::~BulletPhysicsService() {
  for (VehicleSlot& v : vehicles_)
    if (v.vehicle && v.vehicle->inWorld) world_->removeAction(v.vehicle->vehicle.get());
  // The world touches its objects' proxies when it goes: take them out while they live.
  for (uint32_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].collider) removeFromWorld(*slots_[i].collider, i);
  }
}

void BulletPhysicsService::setGravity(glm::vec3 g) { world_->setGravity(toBt(g)); }
glm::vec3 BulletPhysicsService::gravity() const { return toGlm(world_->getGravity()); }

// ---------------------------------------------------------------------------------------
// Slots

BulletCollider* BulletPhysicsService::find(ColliderId id) const {
  // Ids count slots from 1: slot 0 has index 1, and the largest index in use equals slots_.size().
  if (!id.valid() || id.index > slots_.size()) return nullptr;
  const Slot& s = slots_[id.index - 1];
  // An id kept after its collider was destroyed carries an older generation and finds nothing,
  // even once the slot is in use again.
  return s.generation == id.generation ? s.collider.get() : nullptr;
}

ColliderId BulletPhysicsService::allocate(std::unique_ptr<BulletCollider> collider) {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[slot].collider = std::move(collider);
  // Contacts and casts hand back Bullet objects, and this index leads from them to the slot, so it
  // is set before setEnabled can add the object to the world.
  slots_[slot].collider->bulletObject()->setUserIndex(static_cast<int>(slot));
  return idOf(slot);
}

bool BulletPhysicsService::exists(ColliderId id) const { return find(id) != nullptr; }

bool BulletPhysicsService::isEnabled(ColliderId id) const {
  const BulletCollider* c = find(id);
  return c && c->enabled;
}

uint64_t BulletPhysicsService::userData(ColliderId id) const {
  const BulletCollider* c = find(id);
  return c ? c->userData : 0;
}

// ---------------------------------------------------------------------------------------
// Creation

ColliderId BulletPhysicsService::createCollider(const ColliderDef& def) {
  // Bullet's BVH triangle shape is meant for static geometry and cannot give the inertia a dynamic
  // body needs.
  if (def.shape.type == ShapeType::Mesh && (def.body || !validMesh(def.shape))) {
    log(def.body ? "physics: a mesh collider cannot be a rigid body; collider not created"
                 : "physics: mesh collider with no triangles or a bad index; not created");
    return {};
  }
  auto c = std::make_unique<BulletCollider>();
  c->kind = def.body ? BulletCollider::Kind::Body : BulletCollider::Kind::Static;
  c->trigger = def.isTrigger;
  c->userData = def.userData;
  c->transform = def.transform;
  c->center = def.center;
  c->shape = def.shape;
  if (def.body) {
    c->kinematic = def.body->kinematic;
    c->useGravity = def.body->useGravity;
    // Bullet takes mass 0 to mean a body that cannot be pushed, so a dynamic mass is kept above
    // it.
    c->mass = std::max(def.body->mass, kMinSize);
  }
  buildShape(*c);
  buildObject(*c, def.body ? &*def.body : nullptr);
  ColliderId id = allocate(std::move(c));
  setEnabled(id, def.enabled);
  return id;
}

ColliderId BulletPhysicsService::createCharacter(const CharacterDef& def) {
  auto c = std::make_unique<BulletCollider>();
  c->kind = BulletCollider::Kind::Character;
  c->userData = def.userData;
  c->transform.position = def.position;
  c->character = std::make_unique<CharacterMover>(def);
  ColliderId id = allocate(std::move(c));
  setEnabled(id, def.enabled);
  return id;
}

// Builds btShape from the kept definition at the present scale, taken without its sign. The old
// shape is freed here, so the caller must then point the object at the new one.
bool BulletPhysicsService::buildShape(BulletCollider& c) {
  const ShapeDef& s = c.shape;
  glm::vec3 k = glm::abs(c.transform.scale);
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::unique_ptr<btCollisionShape> shape;
  switch (s.type) {
    case ShapeType::Box:
      shape = std::make_unique<btBoxShape>(toBt(glm::max(s.halfExtents * k, glm::vec3(kMinSize))));
      break;
    case ShapeType::Sphere:
      // A sphere cannot stretch, so the largest axis counts: radius 0.5 at scale (1, 3, 2) gives
      // 1.5.
      shape = std::make_unique<btSphereShape>(std::max(s.radius * maxOf(k), kMinSize));
      break;
    case ShapeType::Capsule:
      // Bullet's capsule height is the distance between the two cap centres: radius 0.5 and height
      // 1 at scale (2, 3, 1) give radius 1 and height 3, so 5 from end to end.
      shape = std::make_unique<btCapsuleShape>(std::max(s.radius * std::max(k.x, k.z), kMinSize),
                                               std::max(s.height * k.y, 0.0f));
      break;
    case ShapeType::Mesh: {
      // Bullet reads the arrays in place: they live in c.shape as long as the shape does.
      mesh = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(s.indices.size() / 3),
          reinterpret_cast<int*>(const_cast<uint32_t*>(s.indices.data())),
          static_cast<int>(3 * sizeof(uint32_t)), static_cast<int>(s.vertices.size()),
          const_cast<btScalar*>(&s.vertices[0].x), static_cast<int>(sizeof(glm::vec3)));
      auto tri = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
      tri->setLocalScaling(toBt(k));
      shape = std::move(tri);
      break;
    }
  }
  // Old shape first: it may still view the old mesh arrays.
  c.btShape = std::move(shape);
  c.meshData = std::move(mesh);
  return true;
}

btTransform BulletPhysicsService::shapeTransform(const BulletCollider& c) const {
  const PhysicsTransform& t = c.transform;
  // Bullet places an object by the middle of its shape, the owner by its own origin. With the
  // owner at (10, 0, 0), turned 90 degrees about Y, scale 2 and center (1, 0, 0), the offset (2,
  // 0, 0) turns to (0, 0, -2) and the shape sits at (10, 0, -2). The scale keeps its sign here, so
  // mirroring moves the center to the other side.
  glm::vec3 origin = t.position + t.rotation * (t.scale * c.center);
  return btTransform(toBt(t.rotation), toBt(origin));
}

void BulletPhysicsService::buildObject(BulletCollider& c, const RigidBodyDef* def) {
  if (!def) {
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.btShape.get());
    c.object->setWorldTransform(shapeTransform(c));
    c.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                (c.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    // Inactive, so that the step skips its bounds (see setForceUpdateAllAabbs above).
    // Bullet never wakes a static object, and a body touching it stays active.
    c.object->setActivationState(ISLAND_SLEEPING);
    return;
  }
  // The mass is left at 0 for applyBodyFlags to set. With no motion state, the pose is read
  // straight from the object's world transform (see getTransform).
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, c.btShape.get());
  info.m_startWorldTransform = shapeTransform(c);
  info.m_friction = def->friction;
  info.m_restitution = def->restitution;
  info.m_linearDamping = def->linearDamping;
  info.m_angularDamping = def->angularDamping;
  auto body = std::make_unique<btRigidBody>(info);
  if (!c.useGravity) {
    // The flag keeps the world from giving the body its own gravity when the body is added or when
    // that gravity changes.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
  }
  c.object = std::move(body);
  applyBodyFlags(c);
  c.body()->setLinearVelocity(toBt(def->velocity));
}

void BulletPhysicsService::applyBodyFlags(BulletCollider& c) {
  // Brings flags, mass, inertia and activation in line with the collider's fields and its present
  // shape. Bullet sorts a body by its flags when it is added, so take a body out of the world
  // before calling this.
  btRigidBody* b = c.body();
  int flags = b->getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (c.kinematic) {
    b->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    b->setMassProps(0, btVector3(0, 0, 0));
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    // Kept awake, so that the step refreshes its bounds as its owner moves it.
    b->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    btVector3 inertia(0, 0, 0);
    c.btShape->calculateLocalInertia(c.mass, inertia);
    b->setCollisionFlags(flags);
    b->setMassProps(c.mass, inertia);
    // A plain setActivationState would not leave DISABLE_DEACTIVATION, and a body that was once
    // kinematic would never fall asleep.
    b->forceActivationState(ACTIVE_TAG);
    b->activate(true);
    // Bullet stores gravity as a force, so this follows the mass: a mass of 2 under -9.81 stores
    // -19.62.
    if (c.useGravity) b->setGravity(world_->getGravity());
  }
  b->updateInertiaTensor();
}

// ---------------------------------------------------------------------------------------
// World membership

void BulletPhysicsService::addToWorld(BulletCollider& c) {
  if (c.inWorld) return;
  if (btRigidBody* b = c.body()) {
    world_->addRigidBody(b, kGroupBody, kMaskMoving);
  } else if (c.character) {
    world_->addCollisionObject(c.bulletObject(), kGroupCharacter, kMaskMoving);
  } else {
    world_->addCollisionObject(c.bulletObject(), kGroupStatic, kMaskStatic);
  }
  c.inWorld = true;
}

void BulletPhysicsService::removeFromWorld(BulletCollider& c, uint32_t slot) {
  if (c.inWorld) {
    if (btRigidBody* b = c.body()) {
      world_->removeRigidBody(b);
    } else {
      world_->removeCollisionObject(c.bulletObject());
    }
    c.inWorld = false;
  }
  // Done also for a collider already out of the world. A pair left behind could reach pushEvent
  // after destroy has emptied the slot, and pushEvent reads both colliders.
  triggers_.forget(slot);
  collisions_.forget(slot);
}

void BulletPhysicsService::destroy(ColliderId id) {
  if (!find(id)) return;
  destroyVehiclesOf(id);
  uint32_t slot = id.index - 1;
  // Bullet holds plain pointers to the object and its shape, so it must let go of them before the
  // collider is freed.
  removeFromWorld(*slots_[slot].collider, slot);
  slots_[slot].collider.reset();
  // From here the ids given out for this collider are dead: generation 5 becomes 6, and find
  // refuses the 5.
  ++slots_[slot].generation;
  freeSlots_.push_back(slot);
}

void BulletPhysicsService::setEnabled(ColliderId id, bool enabled) {
  BulletCollider* c = find(id);
  if (!c) return;
  c->enabled = enabled;
  if (enabled) {
    addToWorld(*c);
  } else {
    removeFromWorld(*c, id.index - 1);
  }
}

// ---------------------------------------------------------------------------------------
// Transforms and bodies

void BulletPhysicsService::rebuildShape(BulletCollider& c) {
  bool wasInWorld = c.inWorld;
  // Out and back in, so that Bullet drops pair state built for the old shape. The
  // contact trackers keep their pairs: a resized collider is still the same collider.
  if (wasInWorld) {
    // Not removeFromWorld, which would also clear the pairs from the trackers.
    if (btRigidBody* b = c.body()) world_->removeRigidBody(b);
    else world_->removeCollisionObject(c.bulletObject());
    c.inWorld = false;
  }
  buildShape(c);
  // Until this line the object still points at the shape buildShape has just freed.
  c.object->setCollisionShape(c.btShape.get());
  // Inertia depends on the size, so a body has its mass properties worked out again.
  if (c.body()) applyBodyFlags(c);
  if (wasInWorld) addToWorld(c);
}

void BulletPhysicsService::setTransform(ColliderId id, const PhysicsTransform& t) {
  BulletCollider* c = find(id);
  if (!c) return;
  if (c->character) {
    c->transform.position = t.position;
    c->character->setPosition(t.position);
  } else {
    // A turning object's scale, read back from its world matrix, moves in the last bits
    // from step to step (1.0000004, then 1): the shape is rebuilt for a change it can
    // show, and keeps the scale it was built with otherwise.
    const glm::vec3 built = c->transform.scale;
    c->transform = t;
    // Comparing with the built scale, not the last one passed in, lets slow growth add up: from 1,
    // a scale of 1.000008 is kept as 1, and 1.000012 rebuilds.
    if (sameScale(t.scale, built)) c->transform.scale = built;
    else rebuildShape(*c);
    btTransform x = shapeTransform(*c);
    c->object->setWorldTransform(x);
    if (c->dynamic()) {
      // A teleport: no made-up velocity from the jump.
      c->body()->setInterpolationWorldTransform(x);
      c->body()->activate(true);
    }
  }
  // The step skips sleeping objects, static ones among them, so the broadphase box is moved here;
  // pairs and casts would otherwise go by the old place.
  if (c->inWorld) world_->updateSingleAabb(c->bulletObject());
}

PhysicsTransform BulletPhysicsService::getTransform(ColliderId id) const {
  const BulletCollider* c = find(id);
  if (!c) return {};
  if (c->character) return {.position = c->character->position()};
  if (!c->body()) return c->transform;
  const btTransform& x = c->object->getWorldTransform();
  PhysicsTransform t = c->transform;
  t.rotation = toGlm(x.getRotation());
  // The inverse of shapeTransform, using the rotation just read: a shape at (10, 0, -2) less the
  // turned offset (0, 0, -2) gives the owner's (10, 0, 0).
  t.position = toGlm(x.getOrigin()) - t.rotation * (t.scale * c->center);
  return t;
}

Bounds BulletPhysicsService::bounds(ColliderId id) const {
  const BulletCollider* c = find(id);
  if (!c) return {};
  const btCollisionObject* o = c->bulletObject();
  btVector3 lo, hi;
  // Worked out from the shape's present pose rather than the broadphase box, so it also holds for
  // a disabled collider.
  o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
  return {toGlm(lo), toGlm(hi)};
}

void BulletPhysicsService::setVelocity(ColliderId id, glm::vec3 v) {
  BulletCollider* c = find(id);
  if (!c || !c->dynamic()) return;
  c->body()->setLinearVelocity(toBt(v));
  // Bullet does not integrate a sleeping body, so the new velocity would have no effect until
  // something woke it.
  c->body()->activate(true);
}

glm::vec3 BulletPhysicsService::velocity(ColliderId id) const {
  const BulletCollider* c = find(id);
  return c && c->body() ? toGlm(c->body()->getLinearVelocity()) : glm::vec3(0.0f);
}

void BulletPhysicsService::setAngularVelocity(ColliderId id, glm::vec3 w) {
  BulletCollider* c = find(id);
  if (!c || !c->dynamic()) return;
  c->body()->setAngularVelocity(toBt(w));
  c->body()->activate(true);
}

glm::vec3 BulletPhysicsService::angularVelocity(ColliderId id) const {
  const BulletCollider* c = find(id);
  return c && c->body() ? toGlm(c->body()->getAngularVelocity()) : glm::vec3(0.0f);
}

void BulletPhysicsService::resetBody(ColliderId id, const PhysicsTransform& t) {
  BulletCollider* c = find(id);
  if (!c || !c->dynamic()) return;
  setTransform(id, t);
  // setTransform leaves a dynamic body's velocities alone, so they and any gathered forces are
  // cleared after it.
  c->body()->setLinearVelocity(btVector3(0, 0, 0));
  c->body()->setAngularVelocity(btVector3(0, 0, 0));
  c->body()->clearForces();
}

void BulletPhysicsService::setKinematic(ColliderId id, bool kinematic) {
  BulletCollider* c = find(id);
  if (!c || !c->body() || c->kinematic == kinematic) return;
  c->kinematic = kinematic;
  // Bullet sorts bodies into static and dynamic sets when they are added.
  bool wasInWorld = c->inWorld;
  if (wasInWorld) {
    world_->removeRigidBody(c->body());
    c->inWorld = false;
  }
  applyBodyFlags(*c);
  if (wasInWorld) addToWorld(*c);
}

// ---------------------------------------------------------------------------------------
// Stepping and events

void BulletPhysicsService::step(float dt) {
  // Cleared before the check, so a step of zero length leaves no events from the step before. The
  // negated comparison also turns away NaN.
  events_.clear();
  if (!(dt > 0.0f)) return;
  syncVehicles(dt);
  // No substeps: the caller already runs a fixed step.
  world_->stepSimulation(dt, 0, dt);
  // Collisions are gathered first: gatherTriggers refreshes the pair cache, and a pair dropped
  // there takes its manifold with it.
  gatherCollisions();
  gatherTriggers();
  emitEvents();
}

void BulletPhysicsService::gatherCollisions() {
  collisions_.begin();
  int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    for (int p = 0; p < m->getNumContacts(); ++p) {
      // Bullet keeps manifolds for pairs that are merely close, so the distance decides: 0.004 or
      // a penetration of -0.02 touches, 0.03 does not. One such point is enough for the pair.
      if (m->getContactPoint(p).getDistance() > kTouching) continue;
      collisions_.add(ContactTracker::key(static_cast<uint32_t>(m->getBody0()->getUserIndex()),
                                          static_cast<uint32_t>(m->getBody1()->getUserIndex())));
      break;
    }
  }
}

void BulletPhysicsService::gatherTriggers() {
  // Bodies moved during the step; the pair cache still holds their boxes from before it.
  bool moved = false;
  const btAlignedObjectArray<btRigidBody*>& bodies = world_->getNonStaticRigidBodies();
  for (int i = 0; i < bodies.size(); ++i) {
    btRigidBody* b = bodies[i];
    if (b->isKinematicObject() || !b->isActive()) continue;
    world_->updateSingleAabb(b);
    moved = true;
  }
  if (moved) world_->computeOverlappingPairs();
  triggers_.begin();
  btOverlappingPairCache* cache = world_->getPairCache();
  int n = cache->getNumOverlappingPairs();
  btBroadphasePair* pairs = n > 0 ? cache->getOverlappingPairArrayPtr() : nullptr;
  for (int i = 0; i < n; ++i) {
    auto* a = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    uint32_t sa = static_cast<uint32_t>(a->getUserIndex());
    uint32_t sb = static_cast<uint32_t>(b->getUserIndex());
    // Both slots are filled, because destroy takes an object out of the world before it empties
    // the slot.
    const BulletCollider& ca = *slots_[sa].collider;
    const BulletCollider& cb = *slots_[sb].collider;
    // At least one side must be a trigger and at least one able to move: a character in a static
    // trigger goes on to the test, two static triggers do not.
    if (!(ca.trigger || cb.trigger) || !(ca.moving() || cb.moving())) continue;
    if (overlapping(*world_, *a, *b)) triggers_.add(ContactTracker::key(sa, sb));
  }
}

void BulletPhysicsService::pushEvent(ContactKind kind, uint64_t pairKey) {
  uint32_t lo = ContactTracker::lower(pairKey), hi = ContactTracker::higher(pairKey);
  // The sides are ordered by slot number, so neither place says which one is the trigger.
  events_.push_back(
      {kind, idOf(lo), idOf(hi), slots_[lo].collider->userData, slots_[hi].collider->userData});
}

void BulletPhysicsService::emitEvents() {
  using Change = ContactTracker::Change;
  // A pair that overlaps for two steps and then parts gives enter and stay, then stay, then exit:
  // the first step reports two events, the last only the exit.
  triggers_.finish([this](Change change, uint64_t key) {
    if (change == Change::Ended) {
      pushEvent(ContactKind::TriggerExit, key);
      return;
    }
    if (change == Change::Began) pushEvent(ContactKind::TriggerEnter, key);
    pushEvent(ContactKind::TriggerStay, key);
  });
  collisions_.finish([this](Change change, uint64_t key) {
    if (change == Change::Began) pushEvent(ContactKind::CollisionEnter, key);
  });
}

// ---------------------------------------------------------------------------------------
// Casts

std::optional<RaycastHit> BulletPhysicsService::raycast(glm::vec3 origin, glm::vec3 direction,
                                                        float maxDistance,
                                                        ColliderId ignore) const {
  float len = glm::length(direction);
  if (!(len > 0.0f) || !(maxDistance > 0.0f)) return std::nullopt;
  // The direction need not be a unit vector: (0, 0, 2) with maxDistance 10 has length 2, so it is
  // scaled by 5 and the line ends 10 away.
  return linecast(origin, origin + direction * (maxDistance / len), ignore);
}

std::optional<RaycastHit> BulletPhysicsService::linecast(glm::vec3 from, glm::vec3 to,
                                                         ColliderId ignore) const {
  glm::vec3 d = to - from;
  float len = glm::length(d);
  if (!(len > 0.0f)) return std::nullopt;
  // An invalid or dead id finds nothing here, and then no collider is skipped.
  const BulletCollider* skip = find(ignore);
  ClosestRayCallback cb(skip ? skip->bulletObject() : nullptr);
  cb.m_collisionFilterGroup = kGroupQuery;
  RayQuery::run(*world_, toBt(from), toBt(to), cb);
  if (!cb.hasHit()) return std::nullopt;
  uint32_t slot = static_cast<uint32_t>(cb.m_collisionObject->getUserIndex());
  RaycastHit hit;
  hit.distance = cb.m_closestHitFraction * len;
  hit.point = from + d * cb.m_closestHitFraction;
  hit.normal = glm::normalize(toGlm(cb.normal));
  hit.collider = idOf(slot);
  hit.userData = slots_[slot].collider->userData;
  return hit;
}

// ---------------------------------------------------------------------------------------
// Characters

CharacterCollisions BulletPhysicsService::move(ColliderId id, glm::vec3 displacement) {
  BulletCollider* c = find(id);
  if (!c || !c->character || !c->inWorld) return {};
  CharacterCollisions hits = c->character->move(*world_, displacement);
  // The stored position follows the mover and the box is refreshed at once, so that casts and
  // moves made before the next step find the character where it now stands.
  c->transform.position = c->character->position();
  world_->updateSingleAabb(c->bulletObject());
  return hits;
}

CharacterCollisions BulletPhysicsService::lastCollisions(ColliderId id) const {
  const BulletCollider* c = find(id);
  return c && c->character ? c->character->lastCollisions() : CharacterCollisions{};
}

bool BulletPhysicsService::isGrounded(ColliderId id) const { return lastCollisions(id).below; }

}  // namespace bullet
}  // namespace engine
