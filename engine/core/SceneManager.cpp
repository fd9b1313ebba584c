/*
 * Switches scenes in two steps: load only records a name, and runPending later hands it to
 * loadNow, which does the work. loadNow gets through its refusals before it unloads anything, so a
 * refused load leaves the active name as it was.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

int SceneManager::positionOf(std::string_view name) const {
  // A name listed twice yields its first position.
  auto it = std::find(buildList_.begin(), buildList_.end(), name);
  return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

void SceneManager::load(std::string_view name) { pending_ = std::string(name); }

void SceneManager::load(int position) {
  if (position < 0 || position >= static_cast<int>(buildList_.size())) {
    log("scene load refused: build position " + std::to_string(position) +
        " is not in the build list");
    return;
  }
  pending_ = buildList_[static_cast<size_t>(position)];
}

void SceneManager::runPending() {
  if (!pending_) return;
  std::string name = std::move(*pending_);
  // Cleared before the load, so a load requested while the new scene is being created stays
  // pending for the next runPending.
  pending_.reset();
  loadNow(name);
}

bool SceneManager::loadNow(const std::string& name) {
  if (positionOf(name) < 0) {
    log("scene load refused: \"" + name + "\" is not in the build list");
    return false;
  }
  if (!source_) {
    log("scene load refused: no scene source for \"" + name + "\"");
    return false;
  }
  std::unique_ptr<PreparedScene> scene = source_->prepare(name);
  if (!scene) {
    log("scene load refused: \"" + name + "\" could not be read; keeping \"" + active_ + "\"");
    return false;
  }
  world_.unloadScene();
  // Set before create, so code run by the creation already reads the new name.
  active_ = name;
  scene->create(world_);
  for (System* s : world_.systems()) s->sceneLoaded();
  log("scene loaded: " + name + " (build position " + std::to_string(positionOf(name)) + ")");
  return true;
}

}  // namespace engine
