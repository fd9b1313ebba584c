#pragma once
// The headless runner: steps a GameApp with a fixed frame time, plays an input script and
// ends after a number of frames, on a quit command, or when the game quits.

#include <functional>
#include <optional>
#include <string>

#include "app/InputScript.h"

class GameApp;

/// The longest run the command line allows: about 46 hours at 60 frames a second.
inline constexpr long kMaxRunFrames = 10'000'000;
/// The most seconds of run time the command line allows (27.8 hours).
inline constexpr double kMaxRunSeconds = 100'000;

struct RunLimits {
  std::optional<long> frames;     // --frames N
  std::optional<double> seconds;  // --seconds S (frames = S / frame time, rounded up)
  double frameTime = 1.0 / 60;    // --frame-time S
};

/// Where scripted input goes. Each hook may be empty (then the command logs that it is
/// not available in this build).
struct ScriptInputHooks {
  std::function<void(const std::string& axis, float value)> setAxis;
  /// Starts a frame of input: the key and click edges of the last frame end.
  std::function<void()> beginFrame;
  /// action: "down", "up" or "press" (down this frame, up the next); false for an unknown key.
  std::function<bool(const std::string& key, const std::string& action)> key;
  /// Clicks a UI object through the UI hit test; false when nothing took the click.
  std::function<bool(const std::string& path)> click;
};

/// The frames a run needs so that every `at` and `frame` line of the script has run and
/// one frame has followed it; 0 for a script without such lines.
long scriptFrames(const InputScript& script, double frameTime);

class HeadlessRunner {
 public:
  HeadlessRunner(GameApp& app, RunLimits limits, InputScript script, ScriptInputHooks hooks);
  ~HeadlessRunner();
  /// Runs to the end; returns the exit code.
  int run();
  /// Runs one frame with its script commands (for the window loop and tests).
  bool step();
  long framesDone() const { return frames_; }
  /// A player program asked before every frame, after the script's commands (autoplay);
  /// the run ends with its exit code once it returns one.
  void setDriver(std::function<std::optional<int>()> driver) { driver_ = std::move(driver); }
  std::optional<int> exitCode() const { return exit_; }
  /// Called with the frames done before each frame runs, once its input is in (recording).
  void setBeforeFrame(std::function<void(long framesDone)> f) { beforeFrame_ = std::move(f); }

 private:
  void runDue();
  // Logs one line naming the script lines that never ran when the frame limit ended the run.
  void reportUnrun() const;
  void execute(const ScriptCommand& c);
  void print(const ScriptCommand& c);

  GameApp& app_;
  RunLimits limits_;
  InputScript script_;
  ScriptInputHooks hooks_;
  std::vector<bool> done_;
  std::vector<bool> whenSeen_;           // a When command's text has appeared in the log
  std::vector<size_t> byTime_;           // the At lines by time
  std::vector<size_t> byFrame_;          // the Frame lines by frame
  std::vector<size_t> whens_;            // the When lines
  size_t nextTime_ = 0, nextFrame_ = 0;  // the first of each not yet due
  std::vector<size_t> due_;              // this frame's timed lines
  long frames_ = 0;
  std::optional<int> exit_;
  int sink_ = 0;
  std::function<std::optional<int>()> driver_;
  std::function<void(long)> beforeFrame_;
};
