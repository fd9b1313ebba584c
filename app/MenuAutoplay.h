#pragma once
// The autoplayer from the first launch: plays as a new player would, through the menus'
// own buttons. It accepts the privacy policy, goes from the main menu to the level grid,
// presses the lowest-numbered open level button it has not played, plays that level
// (the level autoplayer), comes back to the grid from the complete panel and goes on with
// the next open level, until it has played `levels` levels. It never calls the game's
// operations.
//
// The run ends with 0 once the last level is complete, 1 when a level fails or when the
// menus offer nothing to press for a while, with one log line saying why.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/HeadlessRunner.h"

class GameApp;

class MenuAutoplay {
 public:
  /// Plays `levels` household levels (1..10) of the running app through `hooks`.
  MenuAutoplay(GameApp& app, ScriptInputHooks hooks, int levels);
  /// One frame's decisions, before the frame runs; the exit code once the run is over.
  std::optional<int> step();

 private:
  struct Shown {
    std::string path;
    std::string label;
  };
  std::vector<Shown> shownButtons() const;
  bool pressLabel(const std::string& label);
  std::optional<int> onGrid();
  std::optional<int> inLevel();
  std::optional<int> finish(int code, const std::string& why);

  GameApp& app_;
  ScriptInputHooks hooks_;
  int levels_;
  std::string scene_;
  long sceneFrames_ = 0;
  long idleFrames_ = 0;
  int cooldown_ = 0;
  std::set<int> played_;  // level numbers (1-based) completed
  std::optional<Autoplay> level_;
  bool levelDone_ = false;
  long doneFrames_ = 0;  // since the level was completed
};
