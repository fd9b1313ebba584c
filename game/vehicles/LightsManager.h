#pragma once
// The truck's head light and left and right indicators, switched by on-screen buttons,
// for the truck chosen by the stored key "SelectedTruck" (numbered from 1). Every
// operation first plays the button sound.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class LightsManager : public engine::Component {
 public:
  /// One light object per truck; entry i belongs to truck i + 1.
  std::vector<engine::ObjectRef> headLights;
  std::vector<engine::ObjectRef> leftIndicators;
  std::vector<engine::ObjectRef> rightIndicators;
  /// The on-buttons are shown while their light is off, the off-buttons while it is on.
  engine::ObjectRef leftIndicatorOnUI;
  engine::ObjectRef leftIndicatorOffUI;
  engine::ObjectRef rightIndicatorOnUI;
  engine::ObjectRef rightIndicatorOffUI;
  engine::ObjectRef headLightOnUI;
  engine::ObjectRef headLightOffUI;
  /// The lights of the truck in use, chosen at start.
  engine::ObjectRef headLight;
  engine::ObjectRef leftIndicator;
  engine::ObjectRef rightIndicator;

  /// Chooses the truck's lights and switches all three off (three button sounds).
  void start() override;

  void leftIndicatorOnFunction();
  void rightIndicatorOnFunction();
  void headLightOnFunction();
  void leftIndicatorOffFunction();
  void rightIndicatorOffFunction();
  void headLightOffFunction();
};

}  // namespace game
