#pragma once
// Makes a lamp blink while its object is active: the mesh renderers of the object and
// its children go on and off every `interval` seconds of game time, starting on.

#include "engine/core/Component.h"

namespace game {

class Blinker : public engine::Component {
 public:
  /// Seconds on, then as many off; > 0.
  float interval = 0.4f;

  void onEnable() override;
  void update() override;

 private:
  void light(bool on);
  float clock_ = 0.0f;
  bool on_ = true;
};

}  // namespace game
