#pragma once
// The common face of the ten level scripts (Level1_script ... Level10_script): each holds
// the objects of one household level and that level's task table, a list of rows of
// steps (TaskStep.h) that RunTask runs. The level manager reaches the script of the
// level being played through scriptFor(). Each script is a LevelScriptOf its own class.

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/level/TaskStep.h"

namespace game {

class Manager;

class LevelScript : public engine::Component {
 public:
  /// Number of household levels, and of level scripts.
  static constexpr int kLevels = 10;

  /// The script of level index 0..9 that registered itself at its awake, or nullptr.
  static LevelScript* scriptFor(int levelIndex);

  /// The level's checkpoint cubes in task order (entry k is the cube of task k + 1), or
  /// nullptr for a level without them.
  const std::vector<engine::ObjectRef>* checkpoints() const {
    return listField("Level_Checkpoints");
  }
  /// The spot of the first task, or nullptr for a level without one.
  engine::Object* vfCheckpoint() const;
  /// The level's task table.
  virtual const TaskTable& tasks() const = 0;
  /// Runs task `task` of the level's table (a task with no row does nothing). Runs at
  /// once up to its first wait; waits count game time.
  engine::Routine RunTask(Manager& m, int task);

  /// The object field called `name`, or nullptr when the script has none.
  virtual const engine::ObjectRef* objectField(std::string_view name) const = 0;
  /// The list field called `name`, or nullptr when the script has none.
  virtual const std::vector<engine::ObjectRef>* listField(std::string_view name) const = 0;
  /// True when a step may name `name`: an object field, or "LIST[i]" of a list field.
  bool hasField(std::string_view name) const;

  /// Moves `mover` to the x and z of `spot`, keeping its own height, and turns it to the
  /// Euler angles (0, spot's y angle, spot's z angle) in degrees.
  static void placeOnSpot(engine::Object& mover, const engine::Object& spot);

 protected:
  /// Makes this the script that scriptFor(levelIndex) answers.
  void playAs(int levelIndex);

 private:
  /// Carries out one step other than a wait.
  void apply(Manager& m, const TaskStep& step) const;
  /// Carries out a step that acts on the manager or the mother; false for a step that
  /// names an object of the level.
  bool applyToManager(Manager& m, const TaskStep& step) const;
  /// Carries out a step on the object `o` that it names.
  void applyToObject(Manager& m, engine::Object& o, const TaskStep& step) const;
  /// Switches on what makes a character follow or ride: the kinds SendOff, MakeTrigger, IntoCar.
  void sendCharacter(engine::Object& character, TaskStep::Kind kind) const;
  /// The object a step names; logs a line naming the field when it is not set.
  engine::Object* target(std::string_view name) const;
  /// The reference a step names ("Bags", "TaskObjects[1]"), or nullptr when there is none.
  const engine::ObjectRef* resolve(std::string_view name) const;
  /// Logs that a field is not set, naming this script and the field.
  void missing(std::string_view field) const;

  static std::array<engine::Handle<LevelScript>, kLevels> playing_;
};

}  // namespace game
