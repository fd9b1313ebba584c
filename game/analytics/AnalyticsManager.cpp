/*
 * Keeps a single analytics manager across scene loads: Instance() finds or creates it, and awake()
 * either claims the shared handle or destroys the duplicate's whole object.
 */
#include "game/analytics/AnalyticsManager.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {

AnalyticsManager* AnalyticsManager::Instance(engine::World& world) {
  if (auto* m = instance_.get()) return m;
  if (auto* found = world.findFirst<AnalyticsManager>()) {
    // If awake() runs after this, it finds itself in the handle and carries on, rather than taking
    // itself for a duplicate.
    instance_ = found;
    return found;
  }
  engine::Object* holder = world.create("AnalyticsManager");
  return holder->addComponent<AnalyticsManager>();
}

void AnalyticsManager::awake() {
  if (auto* existing = instance_.get(); existing && existing != this) {
    world().destroy(&object());
    return;
  }
  instance_ = this;
  engine::Object* root = &object();
  while (root->parent()) root = root->parent();
  world().dontDestroyOnLoad(root);
  userTimeSpent();
}

void AnalyticsManager::onDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

}  // namespace game
