#include "game/level/LevelScript.h"

#include <string>

#include "engine/components/animation/Animator.h"
#include "engine/components/navigation/NavMeshAgent.h"
#include "engine/components/physics/BoxCollider.h"
#include "engine/core/log.h"
#include "game/level/Level10_script.h"
#include "game/level/Level1_script.h"
#include "game/level/Level2_script.h"
#include "game/level/Level3_script.h"
#include "game/level/Level4_script.h"
#include "game/level/Level5_script.h"
#include "game/level/Level6_script.h"
#include "game/level/Level7_script.h"
#include "game/level/Level8_script.h"
#include "game/level/Level9_script.h"
#include "game/level/Manager.h"
#include "game/vehicles/EnemyAI.h"
#include "game/world/HusbandIntoCar.h"

namespace game {

LevelScript* LevelScript::scriptFor(int levelIndex) {
  switch (levelIndex) {
    case 0: return Level1_script::instance.get();
    case 1: return Level2_script::instance.get();
    case 2: return Level3_script::instance.get();
    case 3: return Level4_script::instance.get();
    case 4: return Level5_script::instance.get();
    case 5: return Level6_script::instance.get();
    case 6: return Level7_script::instance.get();
    case 7: return Level8_script::instance.get();
    case 8: return Level9_script::instance.get();
    case 9: return Level10_script::instance.get();
    default: return nullptr;
  }
}

void LevelScript::missing(std::string_view field) const {
  engine::log(std::string(typeName()) + " " + object().path() + ": " + std::string(field) + " is not set");
}

void LevelScript::show(const engine::ObjectRef& o, std::string_view field) const {
  if (auto* p = o.get()) p->setActive(true);
  else missing(field);
}

void LevelScript::hide(const engine::ObjectRef& o, std::string_view field) const {
  if (auto* p = o.get()) p->setActive(false);
  else missing(field);
}

void LevelScript::sendOff(const engine::ObjectRef& o, std::string_view field) const {
  engine::Object* p = o.get();
  if (!p) return missing(field);
  if (auto* ai = p->get<EnemyAI>()) ai->setEnabled(true);
  if (auto* agent = p->get<engine::NavMeshAgent>()) agent->setEnabled(true);
}

void LevelScript::makeTrigger(const engine::ObjectRef& o, std::string_view field) const {
  engine::Object* p = o.get();
  if (!p) return missing(field);
  if (auto* box = p->get<engine::BoxCollider>()) {
    box->isTrigger = true;
    box->refresh();
  }
}

void LevelScript::enableIntoCar(const engine::ObjectRef& o, std::string_view field) const {
  engine::Object* p = o.get();
  if (!p) return missing(field);
  if (auto* t = p->get<HusbandIntoCar>()) t->setEnabled(true);
}

void LevelScript::play(Manager& m, const std::string& state) {
  if (auto* a = m.PlayerAnim.get()) a->Play(state);
}

void LevelScript::place(Manager& m) { m.SetPosRot(); }

void LevelScript::placeOnSpot(engine::Object& mover, const engine::Object& spot) {
  glm::vec3 at = spot.position();
  glm::vec3 own = mover.position();
  mover.setPosition({at.x, own.y, at.z});
  glm::vec3 e = spot.eulerAngles();
  mover.setEulerAngles({0.0f, e.y, e.z});
}

}  // namespace game
