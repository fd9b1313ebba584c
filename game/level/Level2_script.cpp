/*
 * Tells the shopping trip by showing and hiding objects: the cars first, then two rounds of
 * grabbing and dropping, then the cart swap and completion.
 */
#include "game/level/Level2_script.h"

namespace game {

const std::vector<Level2_script::Field>& Level2_script::fields() {
  // Single references and vectors share this list; addLevelScript tells them apart by which member
  // pointer is set.
  static const std::vector<Field> list = {
      {"GarageCar", &Level2_script::GarageCar},
      {"MarketCar", &Level2_script::MarketCar},
      {"MarketMomSpawn", &Level2_script::MarketMomSpawn},
      {"DummyFood1", &Level2_script::DummyFood1},
      {"DummyFood2", &Level2_script::DummyFood2},
      {"DummyCart", &Level2_script::DummyCart},
      {"PlayerCart", &Level2_script::PlayerCart},
      {"Level_Checkpoints", &Level2_script::Level_Checkpoints},
      {"TaskObjects", &Level2_script::TaskObjects},
  };
  return list;
}

// One row per TaskCounter, the steps left to right.
const TaskTable& Level2_script::tasks() const {
  using namespace task;
  // "TaskObjects[1]" names one element of a list field, so the list from scene data must reach
  // index 3 for rows 4 and 5. Row 3 hides the element that row 2 showed.
  static const TaskTable table = {
      /* 0 */ {hide("GarageCar")},
      /* 1 */ {show("MarketCar"), placeAt("MarketMomSpawn")},
      /* 2 */ {place(), play("GrabItem"), wait(1.0), show("TaskObjects[1]")},
      /* 3 */ {place(), play("DropItem"), wait(1.0), hide("TaskObjects[1]"), show("DummyFood1")},
      /* 4 */ {place(), play("GrabItem"), wait(1.0), show("TaskObjects[3]")},
      /* 5 */ {place(), play("DropItem"), wait(1.0), hide("TaskObjects[3]"), show("DummyFood2")},
      /* 6 */ {place(), show("PlayerCart"), hide("DummyCart"), carrying(true), nextIsLast()},
      /* 7 */ {complete()},
  };
  return table;
}

}  // namespace game
