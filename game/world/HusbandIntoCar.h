#pragma once
// The get-into-car trigger of a walking family member: when it reaches the mother, the
// car she drives or the car she parked (tagged "ParkedCar") (or, in level index 4, the
// "WalkEND" marker by the car), the member gets in and its object goes.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Refs.h"

namespace engine {
class Animator;
}

namespace game {

class HusbandIntoCar : public engine::Component {
 public:
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
