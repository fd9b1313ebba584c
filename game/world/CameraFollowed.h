#pragma once
// The root of the third-person camera rig: holds the rig's orientation as a yaw and a
// pitch turned by the look input, and chases the anchor (the object tagged
// "camerafollow") late in each frame at a bounded speed.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class CameraFollowed : public engine::Component {
 public:
  /// World units per second at most toward the anchor.
  float CameraMoveSpeed = 120.0f;
  /// The anchor, found at start as the object tagged "camerafollow".
  engine::ObjectRef CameraFollowObj;
  /// Limit of the pitch in both directions, degrees.
  float clampAngleYup = 80.0f;
  /// Degrees per second per unit of look input.
  float inputSensitivity = 150.0f;
  /// The object tagged "Player", found at start.
  engine::ObjectRef PlayerObj;
  /// Look input this frame; fed from the input's "mouseX" and "mouseY" when
  /// useLookInput is set and an input service runs.
  float mouseX = 0.0f;
  float mouseY = 0.0f;
  /// The look input applied this frame.
  float finalInputX = 0.0f;
  float finalInputZ = 0.0f;
  /// The rig's yaw and pitch, degrees.
  float rotY = 0.0f;
  float rotX = 0.0f;
  /// Reads the look axes of the input service into mouseX and mouseY each frame.
  bool useLookInput = true;

  /// Farther from the anchor than this when it wakes, the rig jumps there at once instead
  /// of flying across the map (the car view hands back to it far from where it was left).
  float snapDistance = 15.0f;

  void start() override;
  void onEnable() override;
  void update() override;
  void lateUpdate() override;
  /// Moves the root toward the anchor by at most CameraMoveSpeed x frame time.
  void CameraUpdater();
};

}  // namespace game
