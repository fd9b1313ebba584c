#pragma once
// On the camera of the third-person rig: keeps the one the player steers (the object
// tagged "Player") in view. Each frame it draws lines from the lens to her feet, middle,
// head and both sides; every shape on one of those lines fades to `fadedOpacity` over a
// fraction of a second, and back to full once it is out of the way. A shape closer to the
// lens than `lensClearance` fades to `lensOpacity`, none by default: at the lens a wall
// fills the whole picture, and a faint one would only lay a film over it that shows no
// wall. Shapes she stands on (their top below her knees) never fade.

#include <unordered_map>
#include <vector>

#include "engine/components/physics/TransformChain.h"
#include "engine/core/Component.h"
#include "game/world/OccluderBox.h"

namespace game {

class CameraFade : public engine::Component {
 public:
  /// The opacity of a shape in the way.
  float fadedOpacity = 0.2f;
  /// Opacity change per second, both ways.
  float fadeSpeed = 8.0f;
  /// Shapes nearer the lens than this, metres, fade whatever they hide.
  float lensClearance = 1.0f;
  /// The opacity of a shape nearer the lens than `lensClearance`.
  float lensOpacity = 0.0f;

  /// Whether anything in this process looks at the fades: a drawn picture, or the
  /// autoplayer's visibility figure. On unless the app says that nothing does (a headless
  /// run); then lateUpdate leaves the work undone, as the fades change only the picture.
  static void setWatched(bool on) { watched_ = on; }
  static bool watched() { return watched_; }

  void lateUpdate() override;
  /// Fades toward this frame's targets by `dt` seconds of easing (lateUpdate's work).
  void fadeNow(float dt);

 private:
  // Each shape's box, kept while its object, its parents and their local transforms and
  // its size are those it was made from: most of a house stands still.
  struct Kept {
    engine::TransformChain chain;
    glm::vec3 size;
    OccluderBox box;
  };
  // `r`'s box; `at` is its place among this frame's shapes.
  const OccluderBox& boxOf(engine::MeshRenderer& r, size_t at);

  std::unordered_map<const engine::MeshRenderer*, Kept> kept_;
  std::vector<Kept*> order_;  // the kept boxes in the order last asked for
  size_t shapesLastFrame_ = 0;
  static inline bool watched_ = true;
};

}  // namespace game
