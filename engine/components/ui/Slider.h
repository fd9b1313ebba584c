#pragma once
// A horizontal slider with a value from minValue to maxValue; dragging or clicking its
// track sets the value and runs onValueChanged.

#include "engine/core/Component.h"
#include "engine/data/Refs.h"

namespace engine {

class Slider : public Component {
 public:
  float value = 0.0f;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool interactable = true;
  /// Runs after the value changed through the UI.
  OnClick onValueChanged;
  /// Sets the value, clamped to the range.
  void setValue(float v);
  /// The value as 0..1 of the range.
  float normalized() const;
  std::string describeState() const override;
};

}  // namespace engine
