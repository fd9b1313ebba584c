#pragma once
// Shows only the selected bicycle model among several and makes its visible wheels
// follow the wheels of the physical bike rig. The selection is GameConstant::currentBike
// (one-based, see chosenEntry), applied once at start.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class CycleWheelMovement : public engine::Component {
 public:
  /// The wheels of the physical rig, whose world rotation the visible wheels copy.
  engine::ObjectRef WheelFront;
  engine::ObjectRef WheelBack;
  /// The visible wheels.
  engine::ObjectRef cycleWheelFront;
  engine::ObjectRef cycleWheelBack;
  /// The bicycle model roots, in the order of the bike selection screen.
  std::vector<engine::ObjectRef> bikes;

  void start() override;
  void update() override;

  /// Shows the selected bicycle and hides the others.
  void showBikeMesh();
  /// Shows or hides the mesh renderers of a model subtree. A node named "steer" keeps its
  /// own renderer as it is (its children still follow); a "cycleHandle" is always hidden.
  void HideMesh(engine::Object* node, bool show);
};

}  // namespace game
