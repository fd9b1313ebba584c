#pragma once
// Prepares the chosen household level and runs its clock: shows the level's own root
// (child `level` of this object), puts the mother on her spawn point, shows the objective
// behind a stopped game, dresses her, gives level index 7 its night sky, counts the limit
// down once a second on `timebar`, fails the level when it runs out, and revives.

#include <string>
#include <vector>

#include "engine/components/ui/Text.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Refs.h"

namespace game {

class LevelHandler : public engine::Component {
 public:
  /// The handler of the running gameplay scene.
  static inline engine::Handle<LevelHandler> instance;
  /// The night sky given to the scene (level index 7; also written to the scene's
  /// RenderSettings); empty: the scene keeps its own sky.
  static inline engine::MaterialRef sceneSky;

  engine::MaterialRef top;
  engine::MaterialRef blueTop;
  engine::MaterialRef bottom;
  /// The mother; child 0 is her body mesh, whose material is the top.
  engine::ObjectRef Player;
  /// Child k is the spawn point of level index k.
  engine::ObjectRef Spawnpoints;
  /// The level index being played.
  int level = 0;
  /// Whole seconds left.
  int currentLevelTime = 0;
  /// Time limit in seconds, by level index.
  std::vector<int> levelTimings;
  /// Shows the time left ("MM:SS").
  engine::Handle<engine::Text> timebar;
  /// Objective text, by level index.
  std::vector<std::string> objectives;
  engine::Handle<engine::Text> ObjectiveText;
  /// The failed panel, hidden by Revive().
  engine::ObjectRef LevelFail;
  engine::ObjectRef ConnectInternet;
  /// The night sky.
  engine::MaterialRef skybox;
  /// The daylight.
  engine::ObjectRef light;
  engine::ObjectRef Arrow;
  engine::Handle<engine::Text> MainObjectiveText;
  engine::Handle<engine::Text> MainObjectiveText2;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;
  /// Starts one more timer routine beside any running one.
  void startTimer();
  /// The timer: one tick after 1 s of game time, then re-arms or fails the level.
  engine::Routine wait();
  /// One tick: shows the time left and counts one second off.
  void timeChekker();
  /// "MM:SS" of `elapsed` seconds (truncated to hundredths); minutes take as many digits
  /// as they need (6000 s: "100:00").
  static std::string FormatSeconds(float elapsed);
  /// Continues a failed level with the full limit; without a network shows ConnectInternet.
  void Revive();

 private:
  /// One tick of a timer chain, due at game time `due`; re-arms for due + 1, so ticks do
  /// not drift by the part of a frame each wait overshoots.
  engine::Routine tick(double due);
  int limitFor(int index) const;
  const std::string& objectiveFor(int index) const;
};

}  // namespace game
