#pragma once
// A chase camera for the vehicles: late in each frame it moves toward a place behind and
// above its target, turning with the target's heading alone (a leaning bike or a banking
// helicopter does not roll the picture), and looks at the target. Something solid between
// the target and that place pulls the camera in front of it. A camera placed inside its
// vehicle (as the vehicle templates have it) becomes a root of the scene when it starts,
// so that it follows the vehicle without being carried, and rolled, by it. On a screen
// narrower than 3:2 (a phone held upright) it stays farther back, so the vehicle still
// fits across the picture.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class ChaseCamera : public engine::Component {
 public:
  /// What the camera follows; empty: the object tagged "bicycle" when the camera starts.
  engine::ObjectRef target;
  /// Metres behind and above the target, and the height above it that it looks at.
  float distance = 6.0f;
  float height = 2.5f;
  float lookHeight = 1.0f;
  /// How fast the camera closes on its place, per second (larger is stiffer).
  float smooth = 5.0f;

  void start() override;
  void lateUpdate() override;

 protected:
  /// The point looked at; the target's position raised by lookHeight.
  virtual glm::vec3 lookPoint(const engine::Object& t) const;
  /// 1 on a wide screen, up to 2 on a narrow one: the factor on distance and height.
  float pullBack() const;

 private:
  bool placed_ = false;
};

}  // namespace game
