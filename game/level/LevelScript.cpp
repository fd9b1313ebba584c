/*
 * Carries out the rows of steps that make up a level's tasks. RunTask() walks one row of the
 * table, suspends on the waits and hands the other steps to apply(), which offers each to the
 * manager first and otherwise looks up the object the step names. Names are resolved against the
 * script's own fields, either a single object or an entry of a list. The manager finds the script
 * through a static table with one slot per level index, filled by playAs(). A step whose object is
 * not set is logged and skipped, and the rest of the row still runs.
 */
#include "game/level/LevelScript.h"

#include <charconv>
#include <string>

#include "engine/components/animation/Animator.h"
#include "engine/components/navigation/NavMeshAgent.h"
#include "engine/components/physics/BoxCollider.h"
#include "engine/core/Log.h"
#include "game/level/Manager.h"
#include "game/vehicles/EnemyAI.h"
#include "game/world/HusbandIntoCar.h"

namespace game {

std::array<engine::Handle<LevelScript>, LevelScript::kLevels> LevelScript::playing_;

LevelScript* LevelScript::scriptFor(int levelIndex) {
  if (levelIndex < 0 || levelIndex >= kLevels) return nullptr;
  return playing_[static_cast<size_t>(levelIndex)].get();
}

// Has no range check of its own: LevelScriptOf asserts at compile time that its index is 0..9, and
// a different caller must keep to that range.
void LevelScript::playAs(int levelIndex) { playing_[static_cast<size_t>(levelIndex)] = this; }

engine::Object* LevelScript::vfCheckpoint() const {
  const engine::ObjectRef* spot = objectField("VF_checkpoint");
  return spot ? spot->get() : nullptr;
}

// The manager and the table are held by reference across the waits, so both must outlive the
// routine; tasks() must not return a table that is rebuilt meanwhile.
engine::Routine LevelScript::RunTask(Manager& m, int task) {
  const TaskTable& table = tasks();
  if (task < 0 || task >= static_cast<int>(table.size())) co_return;
  for (const TaskStep& step : table[static_cast<size_t>(task)]) {
    if (step.kind == TaskStep::Kind::Wait) co_await engine::wait(step.seconds);
    else apply(m, step);
  }
}

void LevelScript::apply(Manager& m, const TaskStep& step) const {
  if (applyToManager(m, step)) return;
  if (engine::Object* o = target(step.name)) applyToObject(m, *o, step);
}

// True means the step's kind belongs here, even if the animator or panel it needs is empty.
// Otherwise apply() would take a Play step's animation name for a field name.
bool LevelScript::applyToManager(Manager& m, const TaskStep& step) const {
  using K = TaskStep::Kind;
  switch (step.kind) {
    case K::Place:
      m.SetPosRot();
      return true;
    case K::Play:
      if (auto* a = m.PlayerAnim.get()) a->Play(std::string(step.name));
      return true;
    case K::SetCarrying:
      m.Carrying = true;
      return true;
    case K::ClearCarrying:
      m.Carrying = false;
      return true;
    case K::SetNextIsLast:
      m.NextisLast = true;
      return true;
    case K::Complete:
      m.LevelCompleteMethod();
      return true;
    case K::HideCarUI:
      if (engine::Object* ui = m.CarUI.get()) ui->setActive(false);
      else missing("CarUI");
      return true;
    case K::Wait:
      return true;
    default:
      return false;
  }
}

void LevelScript::applyToObject(Manager& m, engine::Object& o, const TaskStep& step) const {
  using K = TaskStep::Kind;
  switch (step.kind) {
    case K::Show:
      o.setActive(true);
      break;
    case K::Hide:
      o.setActive(false);
      break;
    case K::PlaceAt:
      // The step names the spot; the mother is the one who moves.
      if (engine::Object* mother = m.MotherControls.get()) placeOnSpot(*mother, o);
      break;
    // Zeroing the x angle takes the forward or backward tilt out of a lying figure, while x, z and
    // the other two angles are kept.
    case K::StandUp: {
      if (auto* a = o.get<engine::Animator>()) a->Play("Standup");
      glm::vec3 p = o.position();
      o.setPosition({p.x, 6.98f, p.z});  // the household floor
      glm::vec3 e = o.eulerAngles();
      o.setEulerAngles({0.0f, e.y, e.z});
      break;
    }
    case K::StartAnimator:
      if (auto* a = o.get<engine::Animator>()) a->setEnabled(true);
      break;
    default:
      sendCharacter(o, step.kind);
      break;
  }
}

// A component the character lacks is left alone; the task's other steps still run.
void LevelScript::sendCharacter(engine::Object& character, TaskStep::Kind kind) const {
  using K = TaskStep::Kind;
  if (kind == K::SendOff) {
    if (auto* ai = character.get<EnemyAI>()) ai->setEnabled(true);
    if (auto* agent = character.get<engine::NavMeshAgent>()) agent->setEnabled(true);
  } else if (kind == K::MakeTrigger) {
    if (auto* box = character.get<engine::BoxCollider>()) {
      box->isTrigger = true;
      box->refresh();
    }
  } else if (kind == K::IntoCar) {
    if (auto* t = character.get<HusbandIntoCar>()) t->setEnabled(true);
  }
}

// An unknown name, a list index out of range and an empty reference all end in the same log line
// and nullptr.
engine::Object* LevelScript::target(std::string_view name) const {
  const engine::ObjectRef* ref = resolve(name);
  if (engine::Object* o = ref ? ref->get() : nullptr) return o;
  missing(name);
  return nullptr;
}

namespace {

// A step's name of an entry of a list field, "LIST[i]", taken apart.
struct Entry {
  std::string_view list;
  size_t index = 0;
  bool ok = false;
};

// "TaskObjects[1]" gives list "TaskObjects" and index 1. The number must fill the brackets
// exactly, so "[]", "[1x]" and "[-1]" leave ok false.
Entry entryOf(std::string_view name) {
  Entry e;
  const size_t open = name.find('[');
  if (open == std::string_view::npos || name.back() != ']') return e;
  const char* end = name.data() + name.size() - 1;
  auto [at, ec] = std::from_chars(name.data() + open + 1, end, e.index);
  e.list = name.substr(0, open);
  e.ok = ec == std::errc() && at == end;
  return e;
}

}  // namespace

// The result points into the script's own field or list, so it holds only until that list is
// changed.
const engine::ObjectRef* LevelScript::resolve(std::string_view name) const {
  if (name.find('[') == std::string_view::npos) return objectField(name);
  const Entry e = entryOf(name);
  const std::vector<engine::ObjectRef>* list = e.ok ? listField(e.list) : nullptr;
  return list && e.index < list->size() ? &(*list)[e.index] : nullptr;
}

// Checks the list but not the index, since the number of entries comes from scene data: "LIST[9]"
// passes even for a shorter list.
bool LevelScript::hasField(std::string_view name) const {
  if (name.find('[') == std::string_view::npos) return objectField(name) != nullptr;
  const Entry e = entryOf(name);
  return e.ok && listField(e.list) != nullptr;
}

void LevelScript::missing(std::string_view field) const {
  engine::log(std::string(typeName()) + " " + object().path() + ": " + std::string(field) +
              " is not set");
}

// With the spot at (3, 7, 5) and the mover at height 6.5, the mover lands at (3, 6.5, 5); the
// spot's x angle is dropped so that the mover is not tipped over.
void LevelScript::placeOnSpot(engine::Object& mover, const engine::Object& spot) {
  glm::vec3 at = spot.position();
  glm::vec3 own = mover.position();
  mover.setPosition({at.x, own.y, at.z});
  glm::vec3 e = spot.eulerAngles();
  mover.setEulerAngles({0.0f, e.y, e.z});
}

}  // namespace game
