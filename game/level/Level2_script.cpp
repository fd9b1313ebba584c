#include "game/level/Level2_script.h"

#include <string>

#include "game/level/Manager.h"
#include "engine/core/log.h"

namespace game {

void Level2_script::awake() { instance = this; }

void Level2_script::showItem(size_t i) const {
  if (i < TaskObjects.size()) show(TaskObjects[i], "TaskObjects[" + std::to_string(i) + "]");
  else missing("TaskObjects[" + std::to_string(i) + "]");
}

void Level2_script::hideItem(size_t i) const {
  if (i < TaskObjects.size()) hide(TaskObjects[i], "TaskObjects[" + std::to_string(i) + "]");
  else missing("TaskObjects[" + std::to_string(i) + "]");
}

engine::Routine Level2_script::RunTask(Manager& m, int task) {
  switch (task) {
    case 0: hide(GarageCar, "GarageCar"); break;
    case 1: {
      show(MarketCar, "MarketCar");
      engine::Object* spot = MarketMomSpawn.get();
      engine::Object* mother = m.MotherControls.get();
      if (!spot) missing("MarketMomSpawn");
      else if (mother) placeOnSpot(*mother, *spot);
      break;
    }
    case 2:
      place(m);
      play(m, "GrabItem");
      co_await engine::wait(1.0);
      showItem(1);
      break;
    case 3:
      place(m);
      play(m, "DropItem");
      co_await engine::wait(1.0);
      hideItem(1);
      show(DummyFood1, "DummyFood1");
      break;
    case 4:
      place(m);
      play(m, "GrabItem");
      co_await engine::wait(1.0);
      showItem(3);
      break;
    case 5:
      place(m);
      play(m, "DropItem");
      co_await engine::wait(1.0);
      hideItem(3);
      show(DummyFood2, "DummyFood2");
      break;
    case 6:
      place(m);
      show(PlayerCart, "PlayerCart");
      hide(DummyCart, "DummyCart");
      m.Carrying = true;
      m.NextisLast = true;
      break;
    case 7: m.LevelCompleteMethod(); break;
    default: break;
  }
  co_return;
}

}  // namespace game
