#pragma once
// The common face of the ten level scripts (Level1_script ... Level10_script): each holds
// the objects of one household level and runs that level's task table. The level manager
// reaches the script of the level being played through scriptFor().

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Manager;

class LevelScript : public engine::Component {
 public:
  /// The script of level index 0..9 that registered itself, or nullptr.
  static LevelScript* scriptFor(int levelIndex);

  /// The level's checkpoint cubes in task order (entry k is the cube of task k + 1), or
  /// nullptr for a level without them.
  virtual const std::vector<engine::ObjectRef>* checkpoints() const { return nullptr; }
  /// The spot of the first task, or nullptr for a level without one.
  virtual engine::Object* vfCheckpoint() const { return nullptr; }
  /// Runs task `task` of the level's table (a task with no row does nothing). Runs at
  /// once up to its first wait; waits count game time.
  virtual engine::Routine RunTask(Manager& m, int task) = 0;

  /// Moves `mover` to the x and z of `spot`, keeping its own height, and turns it to the
  /// Euler angles (0, spot's y angle, spot's z angle) in degrees.
  static void placeOnSpot(engine::Object& mover, const engine::Object& spot);

 protected:
  /// Activates / deactivates a field's object; a missing one logs a line naming it.
  void show(const engine::ObjectRef& o, std::string_view field) const;
  void hide(const engine::ObjectRef& o, std::string_view field) const;
  /// Sends a character off after the mother: enables its follower behaviour and its
  /// navigation agent. A missing component is left alone.
  void sendOff(const engine::ObjectRef& o, std::string_view field) const;
  /// Makes the character's box collider a trigger volume.
  void makeTrigger(const engine::ObjectRef& o, std::string_view field) const;
  /// Enables the character's get-into-car trigger.
  void enableIntoCar(const engine::ObjectRef& o, std::string_view field) const;
  /// Plays `state` on the mother.
  static void play(Manager& m, const std::string& state);
  /// Places the mother on the current task's spot (Manager::SetPosRot).
  static void place(Manager& m);
  /// Logs that a field is not set, naming this script and the field.
  void missing(std::string_view field) const;
};

}  // namespace game
