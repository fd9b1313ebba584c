#pragma once
// The figure of how well the camera shows the one the player steers (the object tagged
// "Player", the mother or the car she drives), taken frame by frame:
//  - visible: at least 3 of 5 points up her body (0.1 to 1.7 m) are in the picture and
//    not behind an opaque shape (one faded below half opacity does not hide), and her
//    height on screen is 8 % to 75 % of the picture's height;
//  - covered: one shape is the first thing seen along more than half of a 16 x 9 grid of
//    lines through the picture (floors she stands on excepted).
// Shapes are the drawn primitives (OccluderBox); composed models do not hide her here.

#include <string>

#include "engine/core/World.h"

namespace game {

class MotherVisibility {
 public:
  /// What one frame showed.
  struct Frame {
    bool measured = false;  // a player and a camera to look through
    bool visible = false;
    bool covered = false;
    float screenHeight = 0.0f;  // her height as a share of the picture's
    std::string coveredBy;      // the path of the shape covering the picture, if any
  };

  /// Looks at `world` as its main camera sees it now, 16:9, and adds the frame to the tally.
  Frame sample(const engine::World& world);

  long frames() const { return frames_; }
  long visibleFrames() const { return visible_; }
  long coveredFrames() const { return covered_; }
  /// Visible frames as a percentage of measured ones (100 with none measured).
  double visiblePercent() const;
  /// One line: "mother visible in P% of N frames, C frames covered".
  std::string summary() const;

 private:
  long frames_ = 0, visible_ = 0, covered_ = 0;
};

}  // namespace game
