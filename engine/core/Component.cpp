/*
 * Passes a component's requests on to its object's World: routines and delayed calls go to the
 * scheduler, enable changes to the world itself. Construction takes a slot and destruction frees
 * it, which empties handles to the component. Whatever goes through world() needs an attached
 * component, since object_ is null before that.
 */
#include "engine/core/Component.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

Component::Component() : slot_(SlotTable::instance().add(this)) {}

Component::~Component() { SlotTable::instance().remove(slot_); }

World& Component::world() const { return object_->world(); }

void Component::fixedUpdate() {
  if (object_) object_->world().markQuiet(*this, World::kQuietFixedUpdate);
}
void Component::update() {
  if (object_) object_->world().markQuiet(*this, World::kQuietUpdate);
}
void Component::lateUpdate() {
  if (object_) object_->world().markQuiet(*this, World::kQuietLateUpdate);
}

// The flag changes before the world is told, so the world reads the new value; an unattached
// component only stores it.
void Component::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  if (object_) object_->world().onEnabledChanged(*this);
}

RoutineRef Component::startRoutine(Routine r) {
  return world().scheduler().start(*this, std::move(r));
}

void Component::stopRoutine(RoutineRef r) { world().scheduler().stop(r.id); }

void Component::stopAllRoutines() { world().scheduler().stopComponent(*this); }

// Copies op, because the call may run after the caller's view has ended.
void Component::invoke(std::string_view op, double delay) {
  world().scheduler().invoke(*this, std::string(op), delay, 0, false);
}

void Component::invokeRepeating(std::string_view op, double delay, double interval) {
  world().scheduler().invoke(*this, std::string(op), delay, interval, true);
}

void Component::cancelInvoke(std::string_view op) { world().scheduler().cancelInvoke(*this, op); }

bool Component::isInvoking(std::string_view op) const {
  return world().scheduler().isInvoking(*this, op);
}

}  // namespace engine
