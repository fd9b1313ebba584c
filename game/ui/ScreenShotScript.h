#pragma once
// A developer's capture aid: "f" takes one screenshot, "i" starts taking one every
// 1 / VideoRecordingFPS seconds of game time, "o" stops that. Each capture adds 1 to
// the counter stored under "ImageName" and writes ImagePrefix + counter + ".png",
// drawn at resolutionX times the window's size.

#include <string>

#include "engine/core/Component.h"

namespace game {

class ScreenShotScript : public engine::Component {
 public:
  /// The start of each file name (a path prefix, relative to the working folder).
  std::string ImagePrefix = "Screenshot";
  /// Captures per second of game time while repeating, 1..240.
  float VideoRecordingFPS = 30.0f;
  /// Enlargement of the picture, 1..8.
  int resolutionX = 1;

  void start() override;
  void update() override;
  /// Takes one capture now.
  void Capture();

 private:
  int counter_ = 0;
};

}  // namespace game
