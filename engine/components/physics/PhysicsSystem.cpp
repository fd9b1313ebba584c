/*
 * Drives one World's physics in fixed steps: object transforms go into the service, the simulation
 * advances, dynamic bodies come back, and contacts are delivered to components. colliders_ and
 * seen_ are parallel lists indexed by Collider::systemIndex, so each addition or removal touches
 * both. lastPushed is the shared record of what the service already has, and it decides which
 * transforms are sent.
 */
#include "engine/components/physics/PhysicsSystem.h"

#include "engine/components/physics/CharacterController.h"
#include "engine/components/physics/Collider.h"
#include "engine/components/physics/Rigidbody.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"

namespace engine {

namespace {

bool same(const PhysicsTransform& a, const PhysicsTransform& b) {
  return a.position == b.position && a.rotation == b.rotation && a.scale == b.scale;
}
}  // namespace

PhysicsSystem::PhysicsSystem(World& world, PhysicsService* physics)
    : System(SystemOrder::Physics), world_(world), physics_(physics) {
  world_.addSystem(this);
  events_.reserve(256);
}

PhysicsSystem::~PhysicsSystem() {
  world_.removeSystem(this);
  for (Collider* c : colliders_) c->systemIndex = -1;
}

void PhysicsSystem::add(Collider& c) {
  if (c.systemIndex >= 0) return;
  c.systemIndex = static_cast<int>(colliders_.size());
  colliders_.push_back(&c);
  // The cast is done once here, so syncTransforms() need not repeat it for every collider in each
  // step.
  seen_.emplace_back().character = componentCast<CharacterController>(&c) != nullptr;
}

void PhysicsSystem::remove(Collider& c) {
  if (c.systemIndex < 0) return;
  size_t i = static_cast<size_t>(c.systemIndex);
  // The last entry fills the gap in both lists, so indices stay dense but order is not kept:
  // removing A from [A, B, C] leaves [C, B]. Resetting the index comes last because a collider at
  // the end of the list is swapped with itself.
  colliders_[i] = colliders_.back();
  colliders_[i]->systemIndex = static_cast<int>(i);
  colliders_.pop_back();
  seen_[i] = seen_.back();
  seen_.pop_back();
  c.systemIndex = -1;
}

void PhysicsSystem::syncTransforms() {
  PhysicsService* physics = physics_;
  if (!physics) return;
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider* c = colliders_[i];
    Seen& seen = seen_[i];
    // A character ignores rotation and scale: turning it is not a move.
    const bool character = seen.character;
    auto moved = [&](const PhysicsTransform& t) {
      // Exact comparison is enough, since lastPushed is read back from the object after Move() and
      // copyBodiesBack() write to it.
      return character ? t.position != c->lastPushed.position : !same(t, c->lastPushed);
    };
    // Nothing in the object's chain changed since the last sync: its world transform is
    // the one computed then.
    if (seen.chain.unchanged(c->object()) && !moved(seen.world)) continue;
    PhysicsTransform t = c->worldTransform();
    // Recorded even when nothing is pushed, so a character that merely turned takes the short way
    // out next time.
    seen.chain.record(c->object());
    seen.world = t;
    if (!moved(t)) continue;
    physics->setTransform(c->id(), t);
    c->lastPushed = t;
  }
}

void PhysicsSystem::fixedStep(float dt) {
  PhysicsService* physics = physics_;
  if (!physics) return;
  syncTransforms();
  physics->step(dt);
  copyBodiesBack();
  // Copied so that callbacks run over a list of our own, whatever they do to the physics world.
  // Delivery comes after the copy back, so callbacks see the positions of this step.
  events_.assign(physics->events().begin(), physics->events().end());
  deliver();
}

void PhysicsSystem::copyBodiesBack() {
  PhysicsService* physics = physics_;
  for (Collider* c : colliders_) {
    // Static and kinematic colliders follow their objects, so copying them back would reverse the
    // direction of control.
    if (!c->isDynamic()) continue;
    PhysicsTransform t = physics->getTransform(c->id());
    c->object().setPosition(t.position);
    c->object().setRotation(t.rotation);
    // Taken from the object, not from t, so that rounding in the object's transform is not pushed
    // back as a move in the next step.
    c->lastPushed = c->worldTransform();
    if (auto* rb = c->object().get<Rigidbody>()) rb->velocity = physics->velocity(c->id());
  }
}

void PhysicsSystem::deliver() {
  for (const ContactEvent& e : events_) {
    // Looked up at delivery time: an earlier callback may have destroyed either collider, and the
    // event is then dropped for both sides.
    Collider* a = Collider::fromUserData(e.userDataA);
    Collider* b = Collider::fromUserData(e.userDataB);
    if (!a || !b) continue;
    send(a->object(), e.kind, *b);
    send(b->object(), e.kind, *a);
  }
}

void PhysicsSystem::send(Object& to, ContactKind kind, Collider& other) {
  // Index loop: a callback may add components to the object.
  for (size_t i = 0; i < to.components().size(); ++i) {
    Component* c = to.components()[i].get();
    // Checked for each component in turn, so one disabled by an earlier callback in this loop is
    // skipped.
    if (!c->isActiveAndEnabled()) continue;
    switch (kind) {
      case ContactKind::TriggerEnter:
        c->onTriggerEnter(other);
        break;
      case ContactKind::TriggerStay:
        c->onTriggerStay(other);
        break;
      case ContactKind::TriggerExit:
        c->onTriggerExit(other);
        break;
      case ContactKind::CollisionEnter:
        c->onCollisionEnter(other);
        break;
    }
  }
}

PhysicsService* physicsOf(const World& world) {
  // A World with a system uses that system's service even when it is null; the global one serves
  // only Worlds without a PhysicsSystem.
  if (const PhysicsSystem* system = world.system<PhysicsSystem>()) return system->physics();
  return services().physics;
}

}  // namespace engine
