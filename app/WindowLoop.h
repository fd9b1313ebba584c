#pragma once
// The interactive main loop: real frame times, vsync and the frame cap, F12 screenshots
// under the data folder, and a pause (no stepping, sound muted, the game's own time
// scale and volume untouched) while the window is unfocused or minimised.

#include <filesystem>

class GameApp;
class FrontEnd;

class WindowLoop {
 public:
  /// `frontEnd` must have a window. `screenshotsDir` receives the F12 pictures.
  WindowLoop(GameApp& app, FrontEnd& frontEnd, std::filesystem::path screenshotsDir);
  /// Runs until the window closes or the game quits; returns the exit code.
  int run();

 private:
  void screenshot();

  GameApp& app_;
  FrontEnd& fe_;
  std::filesystem::path shotsDir_;
};
