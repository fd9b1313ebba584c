#pragma once
// Moves its object steadily along its own forward axis and turns it toward `target` each
// frame; with `standing` set the target is the entry of `allTargets` of the stored
// "SelectedTruck" (the first one for a number that has no entry, as for the truck itself).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class MoveTowardsTarget : public engine::Component {
 public:
  /// One target per truck: entry i belongs to truck i + 1.
  std::vector<engine::ObjectRef> allTargets;
  /// The object to move toward.
  engine::ObjectRef target;
  /// Metres per second.
  float speed = 1.0f;
  /// When set, the target is chosen by the selected truck.
  bool standing = false;

  void onEnable() override;
  void update() override;
};

}  // namespace game
