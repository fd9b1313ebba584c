/*
 * Plays the cooking as a chain of object swaps: the fire is lit, the bowl goes from hand to its
 * place, and the tray is fetched, filled and set down.
 */
#include "game/level/Level6_script.h"

namespace game {

const std::vector<Level6_script::Field>& Level6_script::fields() {
  static const std::vector<Field> list = {
      {"LightFire", &Level6_script::LightFire},
      {"Bowl_placed", &Level6_script::Bowl_placed},
      {"BowlInHand", &Level6_script::BowlInHand},
      {"TrayInHand", &Level6_script::TrayInHand},
      {"Tray_Soup_InHand", &Level6_script::Tray_Soup_InHand},
      {"Tray_Soup_Placed", &Level6_script::Tray_Soup_Placed},
      {"Level_Checkpoints", &Level6_script::Level_Checkpoints},
      {"VF_checkpoint", &Level6_script::VF_checkpoint},
  };
  return list;
}

// One row per TaskCounter, the steps left to right.
const TaskTable& Level6_script::tasks() const {
  using namespace task;
  // Row 5 replaces three objects, Bowl_placed, LightFire and TrayInHand, with Tray_Soup_InHand.
  // Carrying starts there, not in row 4 where the empty tray appears. Row 6 waits 0.8 before the
  // tray is placed and 2.0 more before complete(), so the result stays in view.
  static const TaskTable table = {
      /* 0 */ {place(), play("InteractHand"), wait(1.0), play("Stand"), show("LightFire")},
      /* 1 */ {place(), play("GrabItem"), wait(1.0), show("BowlInHand")},
      /* 2 */ {place(), play("Watering")},
      /* 3 */
      {place(), play("InteractHand"), wait(1.0), play("Stand"), hide("BowlInHand"),
       show("Bowl_placed")},
      /* 4 */ {place(), play("GrabItem"), wait(1.0), show("TrayInHand")},
      /* 5 */
      {place(), play("Watering"), wait(1.0), carrying(true), hide("Bowl_placed"), hide("LightFire"),
       hide("TrayInHand"), show("Tray_Soup_InHand")},
      /* 6 */
      {place(), play("Watering"), wait(0.8), carrying(false), hide("Tray_Soup_InHand"),
       show("Tray_Soup_Placed"), wait(2.0), complete()},
  };
  return table;
}

}  // namespace game
