#pragma once
// The interactive main loop: real frame times, vsync and the frame cap, and a pause (no
// stepping, sound muted, the game's own time scale and volume untouched) while the
// window is unfocused or minimised. On losing focus it runs one frame of no time first, so
// that the game can pause and show it. While recording (InputRecorder) every frame is
// 1/60 s, as in the replay, and losing focus only idles.

class GameApp;
class FrontEnd;
class InputRecorder;

class WindowLoop {
 public:
  /// `frontEnd` must have a window.
  WindowLoop(GameApp& app, FrontEnd& frontEnd, InputRecorder* recorder = nullptr);
  /// Runs until the window closes or the game quits; returns the exit code.
  int run();

 private:
  GameApp& app_;
  FrontEnd& fe_;
  InputRecorder* recorder_;
};
