/*
 * Takes the school bags from the children, seats them, and then serves two food trays one after
 * the other. The children who walk and those who sit are different objects, as are the trays in
 * the kitchen, in the hand and in front of each child.
 */
#include "game/level/Level7_script.h"

namespace game {

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<Level7_script::Field>& Level7_script::fields() {
  static const std::vector<Field> list = {
      {"SchoolGirl", &Level7_script::SchoolGirl},
      {"SchoolBoy", &Level7_script::SchoolBoy},
      {"Kidbag_1", &Level7_script::Kidbag_1},
      {"Kidbag_2", &Level7_script::Kidbag_2},
      {"KidSit_1", &Level7_script::KidSit_1},
      {"KidSit_2", &Level7_script::KidSit_2},
      {"BagInHand", &Level7_script::BagInHand},
      {"BagPlaced", &Level7_script::BagPlaced},
      {"KitchenFoodTray_1", &Level7_script::KitchenFoodTray_1},
      {"KitchenFoodTray_2", &Level7_script::KitchenFoodTray_2},
      {"KidFoodTray_1", &Level7_script::KidFoodTray_1},
      {"KidFoodTray_2", &Level7_script::KidFoodTray_2},
      {"TrayInHand", &Level7_script::TrayInHand},
      {"Level_Checkpoints", &Level7_script::Level_Checkpoints},
      {"VF_checkpoint", &Level7_script::VF_checkpoint},
  };
  return list;
}

// One row per TaskCounter, the steps left to right.
const TaskTable& Level7_script::tasks() const {
  using namespace task;
  // Row 1 hides both Kidbag objects but shows a single BagInHand for them. Rows 4 and 5 serve tray
  // 1 and rows 6 and 7 tray 2, sharing TrayInHand; it must be hidden in row 5 so that row 6 can
  // show it again.
  static const TaskTable table = {
      /* 0 */ {play("LetsGo"), wait(1.0), sendOff("SchoolGirl"), sendOff("SchoolBoy"),
               makeTrigger("SchoolGirl"), makeTrigger("SchoolBoy")},
      /* 1 */
      {place(), play("BagsAnim"), wait(1.0), show("BagInHand"), hide("Kidbag_1"), hide("Kidbag_2")},
      /* 2 */ {place(), play("GrabItem"), wait(1.0), show("BagPlaced"), hide("BagInHand")},
      /* 3 */
      {play("LetsGo"), wait(1.0), show("KidSit_1"), show("KidSit_2"), hide("SchoolGirl"),
       hide("SchoolBoy")},
      /* 4 */
      {place(), play("Watering"), wait(1.0), carrying(true), show("TrayInHand"),
       hide("KitchenFoodTray_1")},
      /* 5 */
      {place(), play("Watering"), wait(0.8), carrying(false), hide("TrayInHand"),
       show("KidFoodTray_1")},
      /* 6 */
      {place(), play("Watering"), wait(1.0), carrying(true), show("TrayInHand"),
       hide("KitchenFoodTray_2")},
      /* 7 */
      {place(), play("Watering"), wait(0.8), carrying(false), hide("TrayInHand"),
       show("KidFoodTray_2"), wait(2.0), complete()},
  };
  return table;
}

}  // namespace game
