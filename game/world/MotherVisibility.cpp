/*
 * Judges from geometry, without reading a rendered picture, how well the player can be seen
 * through the main camera. Each sample builds a view from the camera, gathers the occluder boxes,
 * tests points up the player's body, and separately checks whether one shape fills most of the
 * picture. The results go back to the caller for that frame and are also added to running totals,
 * from which the percentage and the summary line are made.
 */
#include "game/world/MotherVisibility.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "engine/components/render/CameraComponent.h"
#include "engine/components/render/MeshRenderer.h"
#include "engine/core/Object.h"
#include "game/world/OccluderBox.h"

namespace game {

namespace {

// The picture is taken to be 16:9 whatever the real window's shape, so the horizontal limits
// follow this value.
constexpr float kAspect = 16.0f / 9.0f;
// Limits on the player's height as a share of the picture's height: smaller is too far off to
// count as visible, larger is too close.
constexpr float kMinHeight = 0.08f, kMaxHeight = 0.75f;
constexpr float kSightRange = 60.0f;

struct View {
  glm::vec3 eye, forward, right, up;
  float tanHalf;
  // Picture coordinates -1..1 of `p`; false when it lies behind the lens.
  bool project(glm::vec3 p, glm::vec2& out) const {
    const glm::vec3 v = p - eye;
    const float z = glm::dot(v, forward);
    // Also keeps the divisions below away from zero depth.
    if (z < 0.05f) return false;
    // At depth z the picture reaches z * tanHalf up from its middle. With tanHalf 0.5 and z 10
    // that is 5 units, so a point 2.5 above the axis gets y = 0.5.
    out = {glm::dot(v, right) / (z * tanHalf * kAspect), glm::dot(v, up) / (z * tanHalf)};
    return true;
  }
};

// A shape faded to half or less counts as seen through, so it neither hides the player nor covers
// the picture.
bool opaque(const OccluderBox& b) { return b.renderer().fade > 0.5f; }

bool hidden(const std::vector<OccluderBox>& boxes, glm::vec3 eye, glm::vec3 p) {
  for (const OccluderBox& b : boxes)
    if (opaque(b) && b.enters(eye, p)) return true;
  return false;
}

// The shape seen first along most of the picture's lines, or null.
const engine::MeshRenderer* coveredByOne(const std::vector<OccluderBox>& boxes, const View& v,
                                         float floorTop) {
  constexpr int kCols = 16, kRows = 9;
  std::map<const engine::MeshRenderer*, int> firstSeen;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) {
      // Aims through cell centres: column 0 gives 0.5 / 16 * 2 - 1 = -0.9375 and column 15 gives
      // 0.9375, so no line runs along the picture's very edge.
      const float x = ((c + 0.5f) / kCols * 2 - 1) * v.tanHalf * kAspect;
      const float y = ((r + 0.5f) / kRows * 2 - 1) * v.tanHalf;
      const glm::vec3 end =
          v.eye + glm::normalize(v.forward + x * v.right + y * v.up) * kSightRange;
      const OccluderBox* nearest = nullptr;
      float best = 2.0f;
      for (const OccluderBox& b : boxes) {
        if (!opaque(b) || b.top() < floorTop) continue;
        // The smallest t along the line wins, so each line is credited to at most one shape.
        if (auto t = b.enters(v.eye, end); t && *t < best) best = *t, nearest = &b;
      }
      if (nearest) ++firstSeen[&nearest->renderer()];
    }
  for (const auto& [r, n] : firstSeen)
    if (n * 2 > kCols * kRows) return r;
  return nullptr;
}

}  // namespace

MotherVisibility::Frame MotherVisibility::sample(const engine::World& world) {
  Frame f;
  engine::Object* player = world.findWithTag("Player");
  const engine::CameraComponent* cam = engine::CameraComponent::main(world);
  // Such a frame returns before the totals are touched, so it does not affect the percentage.
  if (!player || !cam) return f;
  const engine::Object& c = cam->object();
  // The matrix columns are normalized because scale on the camera or its parents would otherwise
  // distort the projection.
  const View v{c.position(), c.forward(), glm::normalize(glm::vec3(c.worldMatrix()[0])),
               glm::normalize(glm::vec3(c.worldMatrix()[1])),
               std::tan(glm::radians(cam->fieldOfView) * 0.5f)};
  const std::vector<OccluderBox> boxes = OccluderBox::gather(world, player);
  const glm::vec3 feet = player->position();
  int seen = 0;
  // Five points from ankle to head; three of them must be inside the picture and unhidden, so
  // partial cover is tolerated.
  for (float h : {0.1f, 0.5f, 0.9f, 1.3f, 1.7f}) {
    glm::vec2 s;
    const glm::vec3 p = feet + glm::vec3(0, h, 0);
    if (v.project(p, s) && std::abs(s.x) <= 1 && std::abs(s.y) <= 1 && !hidden(boxes, v.eye, p))
      ++seen;
  }
  glm::vec2 low, high;
  // Picture coordinates span 2 from bottom to top, hence the half: ends at -0.5 and 0.3 make a
  // height of 0.4.
  if (v.project(feet + glm::vec3(0, 0.1f, 0), low) && v.project(feet + glm::vec3(0, 1.7f, 0), high))
    f.screenHeight = std::abs(high.y - low.y) * 0.5f;
  f.measured = true;
  f.visible = seen >= 3 && f.screenHeight >= kMinHeight && f.screenHeight <= kMaxHeight;
  if (const engine::MeshRenderer* r = coveredByOne(boxes, v, feet.y + 0.45f)) {
    f.covered = true;
    f.coveredBy = r->object().path();
  }
  ++frames_;
  visible_ += f.visible;
  covered_ += f.covered;
  return f;
}

double MotherVisibility::visiblePercent() const {
  // Reports 100 before the first measured frame, which also avoids dividing by zero.
  return frames_ ? 100.0 * static_cast<double>(visible_) / static_cast<double>(frames_) : 100.0;
}

std::string MotherVisibility::summary() const {
  char line[128];
  std::snprintf(line, sizeof line, "mother visible in %.1f%% of %ld frames, %ld frames covered",
                visiblePercent(), frames_, covered_);
  return line;
}

}  // namespace game
