/*
 * Puts the family to bed by swapping poses: the children go from sitting to standing to sleeping,
 * the husband from sitting to sleeping. A door animation then leads into completion.
 */
#include "game/level/Level8_script.h"

namespace game {

const std::vector<Level8_script::Field>& Level8_script::fields() {
  // The two kid_sleep names start with a small letter, unlike Kid_sit; the steps must spell them
  // the same way.
  static const std::vector<Field> list = {
      {"Kid_sit_1", &Level8_script::Kid_sit_1},
      {"Kid_sit_2", &Level8_script::Kid_sit_2},
      {"Girl_standing", &Level8_script::Girl_standing},
      {"Boy_standing", &Level8_script::Boy_standing},
      {"Husband_sit", &Level8_script::Husband_sit},
      {"Husband_sleep", &Level8_script::Husband_sleep},
      {"kid_sleep_1", &Level8_script::kid_sleep_1},
      {"kid_sleep_2", &Level8_script::kid_sleep_2},
      {"Door", &Level8_script::Door},
      {"Level_Checkpoints", &Level8_script::Level_Checkpoints},
      {"VF_checkpoint", &Level8_script::VF_checkpoint},
  };
  return list;
}

// One row per TaskCounter, the steps left to right.
const TaskTable& Level8_script::tasks() const {
  using namespace task;
  // Row 1 sends off the standing pair, so row 2 must hide those same two objects when the sleepers
  // appear. Row 4 waits 1.0 before complete(), after row 3 has started the door.
  static const TaskTable table = {
      /* 0 */ {place(), play("InteractHand"), wait(1.0), play("Stand"), hide("Kid_sit_1"),
               hide("Kid_sit_2"), show("Boy_standing"), show("Girl_standing")},
      /* 1 */
      {play("LetsGo"), wait(1.25), sendOff("Girl_standing"), sendOff("Boy_standing"),
       makeTrigger("Girl_standing"), makeTrigger("Boy_standing")},
      /* 2 */
      {play("Pointing"), wait(1.0), hide("Boy_standing"), hide("Girl_standing"),
       show("kid_sleep_1"), show("kid_sleep_2"), hide("Husband_sit"), show("Husband_sleep")},
      /* 3 */ {place(), play("InteractHand"), wait(1.0), play("Stand"), startAnimator("Door")},
      /* 4 */ {wait(1.0), complete()},
  };
  return table;
}

}  // namespace game
