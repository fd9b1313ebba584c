#pragma once
// Writes what the player did as an input script (docs/input-scripts.md), so that
// `familyday --input FILE` plays the same session again: physical keys and gamepad
// buttons going down and up, the analog axes (sticks, mouse look) as they change, and
// presses that reach a UI button or slider as a click on its path, each on the frame it
// happened. The recorded run steps at a fixed frame time, as the replay does.

#include <array>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/InputBindings.h"
#include "engine/services/InputService.h"

class GameApp;

class InputRecorder {
 public:
  /// Opens `path` for writing; ok() says whether that worked.
  InputRecorder(GameApp& app, const std::string& path);
  bool ok() const { return out_.good(); }
  /// Before frame `framesDone` + 1 runs, once this frame's input has arrived.
  void beforeFrame(long framesDone);
  /// The run ended after `framesDone` frames with `code`: the script ends it the same way.
  void finish(long framesDone, int code);

 private:
  void line(long frame, const std::string& command);
  void keys(long frame, const engine::InputService& in);
  void change(long frame, std::string_view name, bool& was, bool held, bool wentDown);
  void axes(long frame, const engine::InputService& in);
  void click(long frame, const engine::InputService& in);

  GameApp& app_;
  std::ofstream out_;
  std::array<bool, engine::scancode::Count> scancodes_{};
  std::array<bool, engine::padbutton::Count> pads_{};
  std::array<bool, static_cast<std::size_t>(engine::Key::Count)> direct_{};
  std::array<float, 4> axes_{};
  bool finished_ = false;
};
