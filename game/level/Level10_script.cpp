/*
 * Moves the tray by switching three separate objects, Soup_tray_1, TrayInHand and Soup_tray_2,
 * then swaps the seated husband for the ready one and completes.
 */
#include "game/level/Level10_script.h"

namespace game {

const std::vector<Level10_script::Field>& Level10_script::fields() {
  // The steps below name their objects by these same strings; the compiler does not compare the
  // two, so a rename has to be made in both.
  static const std::vector<Field> list = {
      {"Soup_tray_1", &Level10_script::Soup_tray_1},
      {"Soup_tray_2", &Level10_script::Soup_tray_2},
      {"TrayInHand", &Level10_script::TrayInHand},
      {"Husband_sit", &Level10_script::Husband_sit},
      {"Husband_Ready", &Level10_script::Husband_Ready},
      {"GarageCar", &Level10_script::GarageCar},
      {"Level_Checkpoints", &Level10_script::Level_Checkpoints},
      {"VF_checkpoint", &Level10_script::VF_checkpoint},
  };
  return list;
}

// One row per TaskCounter, the steps left to right.
const TaskTable& Level10_script::tasks() const {
  using namespace task;
  // Row 1 turns carrying on and row 2 turns it off, so the two must stay a pair.
  static const TaskTable table = {
      /* 0 */ {place(), play("Wakeup")},
      /* 1 */
      {place(), play("Watering"), wait(1.0), carrying(true), show("TrayInHand"),
       hide("Soup_tray_1")},
      /* 2 */
      {place(), carrying(false), play("Watering"), wait(1.0), hide("TrayInHand"),
       show("Soup_tray_2")},
      /* 3 */ {place(), play("LetsGo"), wait(1.0), hide("Husband_sit"), show("Husband_Ready")},
      /* 4 */ {hide("Husband_Ready"), hide("GarageCar")},
      /* 5 */ {complete()},
  };
  return table;
}

}  // namespace game
