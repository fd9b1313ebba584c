#pragma once
// A level object helper: hides `turnOff` at start and, with `time` set, plays a short
// opening scene (after `time` s shows cutscene[2], one second later hides [0] and [1]).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class levels : public engine::Component {
 public:
  std::vector<engine::ObjectRef> turnOff;
  /// At least three objects when `time` is not 0.
  std::vector<engine::ObjectRef> cutscene;
  /// Seconds of game time before the opening scene; 0: none.
  float time = 0.0f;

  void start() override;

 private:
  engine::Routine opening();
};

}  // namespace game
