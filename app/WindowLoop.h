#pragma once
// The interactive main loop: real frame times, vsync and the frame cap, and a pause (no
// stepping, sound muted, the game's own time scale and volume untouched) while the
// window is unfocused or minimised.

class GameApp;
class FrontEnd;

class WindowLoop {
 public:
  /// `frontEnd` must have a window.
  WindowLoop(GameApp& app, FrontEnd& frontEnd);
  /// Runs until the window closes or the game quits; returns the exit code.
  int run();

 private:
  GameApp& app_;
  FrontEnd& fe_;
};
