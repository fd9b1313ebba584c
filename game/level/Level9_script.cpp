/*
 * Tidies up and serves breakfast in pairs of rows, where the first takes an object into the hand
 * and the second puts it down elsewhere. The bag goes first, then two bowls, then the tray; the
 * husband's change and completion follow.
 */
#include "game/level/Level9_script.h"

namespace game {

const std::vector<Level9_script::Field>& Level9_script::fields() {
  // The numbers in the bowl names are places, not bowls: the bowl from BowlPlaced_1 ends up at
  // BowlPlaced_3, and the one from BowlPlaced_2 at BowlPlaced_4.
  static const std::vector<Field> list = {
      {"BagsPlaced_1", &Level9_script::BagsPlaced_1},
      {"BagsPlaced_2", &Level9_script::BagsPlaced_2},
      {"BagInHand", &Level9_script::BagInHand},
      {"BowlPlaced_1", &Level9_script::BowlPlaced_1},
      {"BowlPlaced_2", &Level9_script::BowlPlaced_2},
      {"BowlPlaced_3", &Level9_script::BowlPlaced_3},
      {"BowlPlaced_4", &Level9_script::BowlPlaced_4},
      {"BowlInHand", &Level9_script::BowlInHand},
      {"Breakfast_Tray_1", &Level9_script::Breakfast_Tray_1},
      {"Breakfast_Tray_2", &Level9_script::Breakfast_Tray_2},
      {"TrayInHand", &Level9_script::TrayInHand},
      {"Husband_sit", &Level9_script::Husband_sit},
      {"Husband_Ready", &Level9_script::Husband_Ready},
      {"Level_Checkpoints", &Level9_script::Level_Checkpoints},
      {"VF_checkpoint", &Level9_script::VF_checkpoint},
  };
  return list;
}

// One row per TaskCounter, the steps left to right.
const TaskTable& Level9_script::tasks() const {
  using namespace task;
  // Rows 2 to 5 use one BowlInHand for both bowls, so row 3 has to hide it before row 4 shows it
  // again. Only the tray rows switch carrying, on in row 6 and off in row 7.
  static const TaskTable table = {
      /* 0 */ {place(), play("PickfromGround"), wait(1.0), hide("BagsPlaced_1"), show("BagInHand")},
      /* 1 */ {place(), play("GrabItem"), wait(1.0), show("BagsPlaced_2"), hide("BagInHand")},
      /* 2 */
      {place(), play("PickfromGround"), wait(1.0), hide("BowlPlaced_1"), show("BowlInHand")},
      /* 3 */ {place(), play("GrabItem"), wait(1.0), show("BowlPlaced_3"), hide("BowlInHand")},
      /* 4 */
      {place(), play("PickfromGround"), wait(1.0), hide("BowlPlaced_2"), show("BowlInHand")},
      /* 5 */ {place(), play("GrabItem"), wait(1.0), show("BowlPlaced_4"), hide("BowlInHand")},
      /* 6 */
      {place(), play("Watering"), wait(1.0), carrying(true), show("TrayInHand"),
       hide("Breakfast_Tray_1")},
      /* 7 */
      {place(), play("Watering"), wait(1.0), carrying(false), hide("TrayInHand"),
       show("Breakfast_Tray_2")},
      /* 8 */ {place(), play("LetsGo"), wait(1.0), hide("Husband_sit"), show("Husband_Ready")},
      /* 9 */ {wait(0.5), complete()},
  };
  return table;
}

}  // namespace game
