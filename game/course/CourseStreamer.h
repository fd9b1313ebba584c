#pragma once
// Keeps a long course light: of its `chunks` (objects laid along z, each holding the
// course's objects of one stretch of `chunkLength` metres around its z), only those
// within `radius` of the vehicle are active, so only they are drawn and simulated. Every
// chunk is active when the scene loads, so every object wakes and starts once; the first
// per-frame call puts the far ones away. What the game switches inside a chunk is left as
// it is.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class CourseStreamer : public engine::Component {
 public:
  /// The vehicle; empty: the object tagged "bicycle", found at start.
  engine::ObjectRef vehicle;
  std::vector<engine::ObjectRef> chunks;
  /// Metres ahead of the vehicle (toward -z, where the course runs), along z, within
  /// which a chunk's edge keeps it active.
  float radius = 300.0f;
  /// The same behind the vehicle; below 0: `radius`.
  float behind = -1.0f;
  /// The length of a chunk along z, metres.
  float chunkLength = 100.0f;

  /// Chunks active after the last frame.
  int activeChunks() const { return active_; }

  void start() override;
  void update() override;

 private:
  int active_ = 0;
};

}  // namespace game
