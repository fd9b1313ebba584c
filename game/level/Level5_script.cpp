/*
 * Takes the bags in hand, gives them up, sends both children to the car, and ends with the garage
 * car hidden and KidsToSchool shown.
 */
#include "game/level/Level5_script.h"

namespace game {

const std::vector<Level5_script::Field>& Level5_script::fields() {
  static const std::vector<Field> list = {
      {"GarageCar", &Level5_script::GarageCar},
      {"Bags", &Level5_script::Bags},
      {"BagInHand", &Level5_script::BagInHand},
      {"Boy_Ready", &Level5_script::Boy_Ready},
      {"Girl_Ready", &Level5_script::Girl_Ready},
      {"KidsInCar", &Level5_script::KidsInCar},
      {"KidsToSchool", &Level5_script::KidsToSchool},
      {"Level_Checkpoints", &Level5_script::Level_Checkpoints},
      {"TaskObjects", &Level5_script::TaskObjects},
      {"VF_checkpoint", &Level5_script::VF_checkpoint},
  };
  return list;
}

// One row per TaskCounter, the steps left to right.
const TaskTable& Level5_script::tasks() const {
  using namespace task;
  // In row 2 one wait(1.0) covers both children; each then gets sendOff, intoCar and makeTrigger
  // in that order. BagInHand is shown in row 0 and hidden in row 1, so a new row between them
  // would run with it in view.
  static const TaskTable table = {
      /* 0 */ {place(), play("GrabItem"), wait(1.0), hide("Bags"), show("BagInHand")},
      /* 1 */ {place(), play("BagsAnim"), wait(1.0), hide("BagInHand")},
      /* 2 */
      {play("LetsGo"), wait(1.0), sendOff("Girl_Ready"), sendOff("Boy_Ready"),
       intoCar("Girl_Ready"), intoCar("Boy_Ready"), makeTrigger("Girl_Ready"),
       makeTrigger("Boy_Ready")},
      /* 3 */ {hide("GarageCar")},
      /* 4 */ {show("KidsToSchool"), complete()},
  };
  return table;
}

}  // namespace game
