/*
 * Sends the husband to the car between hiding the garage car and completing.
 */
#include "game/level/Level4_script.h"

namespace game {

const std::vector<Level4_script::Field>& Level4_script::fields() {
  static const std::vector<Field> list = {
      {"GarageCar1", &Level4_script::GarageCar1},
      {"Husband", &Level4_script::Husband},
      {"Level_Checkpoints", &Level4_script::Level_Checkpoints},
      {"TaskObjects", &Level4_script::TaskObjects},
  };
  return list;
}

// One row per TaskCounter, the steps left to right.
const TaskTable& Level4_script::tasks() const {
  using namespace task;
  // Row 2 repeats hideCarUI before complete(), so the car UI is hidden at the end even if it came
  // back after row 1.
  static const TaskTable table = {
      /* 0 */ {hide("GarageCar1")},
      /* 1 */ {sendOff("Husband"), intoCar("Husband"), makeTrigger("Husband"), hideCarUI()},
      /* 2 */ {hideCarUI(), complete()},
  };
  return table;
}

}  // namespace game
