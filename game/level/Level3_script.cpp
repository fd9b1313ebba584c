#include "game/level/Level3_script.h"

#include <glm/vec3.hpp>

#include "engine/components/animation/Animator.h"
#include "game/level/Manager.h"

namespace game {

void Level3_script::awake() { instance = this; }

void Level3_script::standUp(const engine::ObjectRef& child, std::string_view field) const {
  engine::Object* c = child.get();
  if (!c) return missing(field);
  if (auto* a = c->get<engine::Animator>()) a->Play("Standup");
  glm::vec3 p = c->position();
  c->setPosition({p.x, 6.98f, p.z});
  glm::vec3 e = c->eulerAngles();
  c->setEulerAngles({0.0f, e.y, e.z});
}

engine::Routine Level3_script::RunTask(Manager& m, int task) {
  switch (task) {
    case 0:
      play(m, "Wakeup");
      co_await engine::wait(1.0);
      standUp(Boy_sleep, "Boy_sleep");
      co_await engine::wait(1.5);
      standUp(Girl_sleep, "Girl_sleep");
      break;
    case 1:
      hide(Girl_sleep, "Girl_sleep");
      hide(Boy_sleep, "Boy_sleep");
      show(Girl_ready, "Girl_ready");
      show(Boy_ready, "Boy_ready");
      place(m);
      play(m, "PickfromGround");
      co_await engine::wait(1.0);
      hide(Bags, "Bags");
      show(BagInhand, "BagInhand");
      break;
    case 2:
      place(m);
      play(m, "BagsAnim");
      co_await engine::wait(1.0);
      show(BagsOnShoulders1, "BagsOnShoulders1");
      show(BagsOnShoulders2, "BagsOnShoulders2");
      hide(BagInhand, "BagInhand");
      sendOff(Girl_ready, "Girl_ready");
      sendOff(Boy_ready, "Boy_ready");
      play(m, "LetsGo");
      break;
    case 3: m.LevelCompleteMethod(); break;
    default: break;
  }
  co_return;
}

}  // namespace game
