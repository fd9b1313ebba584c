/*
 * Runs the morning in four rows: the sleepers stand up, ready children replace them, the bags go
 * through the hand to their shoulders, and the level completes.
 */
#include "game/level/Level3_script.h"

namespace game {

const std::vector<Level3_script::Field>& Level3_script::fields() {
  static const std::vector<Field> list = {
      {"Girl_sleep", &Level3_script::Girl_sleep},
      {"Boy_sleep", &Level3_script::Boy_sleep},
      {"Girl_ready", &Level3_script::Girl_ready},
      {"Boy_ready", &Level3_script::Boy_ready},
      {"Bags", &Level3_script::Bags},
      {"BagInhand", &Level3_script::BagInhand},
      {"BagsOnShoulders1", &Level3_script::BagsOnShoulders1},
      {"BagsOnShoulders2", &Level3_script::BagsOnShoulders2},
      {"Level_Checkpoints", &Level3_script::Level_Checkpoints},
      {"TaskObjects", &Level3_script::TaskObjects},
  };
  return list;
}

// One row per TaskCounter, the steps left to right.
const TaskTable& Level3_script::tasks() const {
  using namespace task;
  // In row 0 the boy stands after 1.0 and the girl after 1.0 + 1.5 = 2.5. Row 1 hides both
  // sleepers as it shows the ready pair, so no child appears twice. Row 2 shows the shoulder bags
  // before sendOff.
  static const TaskTable table = {
      /* 0 */ {play("Wakeup"), wait(1.0), standUp("Boy_sleep"), wait(1.5), standUp("Girl_sleep")},
      /* 1 */
      {hide("Girl_sleep"), hide("Boy_sleep"), show("Girl_ready"), show("Boy_ready"), place(),
       play("PickfromGround"), wait(1.0), hide("Bags"), show("BagInhand")},
      /* 2 */
      {place(), play("BagsAnim"), wait(1.0), show("BagsOnShoulders1"), show("BagsOnShoulders2"),
       hide("BagInhand"), sendOff("Girl_ready"), sendOff("Boy_ready"), play("LetsGo")},
      /* 3 */ {complete()},
  };
  return table;
}

}  // namespace game
