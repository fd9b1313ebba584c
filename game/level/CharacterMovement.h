#pragma once
// Steers the walking mother from input relative to the camera: turns her smoothly
// toward where she goes, picks her walk, run and carry animations and her speed, and
// hands the resulting target velocity to her motor each frame. Entering a trigger tagged
// "complete" ends the level once (through Manager::instance).

#include <glm/vec3.hpp>

#include "engine/components/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "game/vehicles/MotorFunctions.h"

namespace game {

class CharacterMovement : public engine::Component {
 public:
  /// Receives the target velocity; the motor on the same object when not set.
  engine::Handle<MotorFunctions> motor;
  /// Speed factor chosen each frame by Animations() (used by the next frame's steering).
  float speed = 0.5f;
  float move_Magnitude = 0.05f;
  float speed_Attack = 1.5f;
  float speed_Move_WhileAttack = 0.1f;
  /// Turning rate: fraction of the remaining turn per second.
  float turnSpeed = 10.0f;
  /// Upward speed of a jump, units/s.
  float speed_jump = 20.0f;
  /// Set by FinishedMovement() once the current animation state is 80 % through.
  bool finishedMovement = true;
  /// Speed factor of running, or of moving while carrying.
  float RunSpeed = 0.8f;
  /// Allows one level completion; cleared by it.
  bool check = true;
  /// Factor applied to a new move direction.
  float speed_Move_Multiplier = 1.0f;
  /// The velocity last handed to the motor, units/s.
  glm::vec3 direction{0.0f};
  /// The mother's animator; found on her object or below it when not set.
  engine::Handle<engine::Animator> anim;
  /// The camera object input is relative to (its right vector, flattened); when not set,
  /// the object named "Main Camera" or tagged "MainCamera"; without one, world axes.
  engine::Handle<engine::Object> mainCamera;
  /// Hidden at completion, destroyed by DestroyGift().
  engine::Handle<engine::Object> gift;
  /// Added to the "Horizontal" input axis; non-zero counts as moving for the animations.
  float Horizontal = 0.0f;
  /// Added to the "Vertical" input axis; likewise.
  float Vertical = 0.0f;

  void awake() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;

  /// Reads input into a camera-relative direction and steers by it.
  void MovementAndJumping();
  /// Sets animation parameters and the speed factor from the keys and the carry state.
  void Animations();
  /// The velocity last handed to the motor.
  glm::vec3 MoveDirection() const { return direction; }
  /// Steers: turns toward `value` (by frame time x turnSpeed) and hands the motor
  /// value x speed_Move_Multiplier x speed x (1 + facing . value) x 5.
  void setMoveDirection(glm::vec3 value);
  /// Sets speed_Move_Multiplier to `mult`, then steers by `dir`.
  void Moving(glm::vec3 dir, float mult);
  /// Asks the motor to jump with speed_jump (it jumps only on the ground).
  void Jump();
  /// Marks the current animation as nearly done once it is 80 % through (not during a
  /// transition, not in "Stand").
  void FinishedMovement();
  bool Movementfinished() const { return finishedMovement; }
  void setMovementfinished(bool v) { finishedMovement = v; }
  /// Destroys `gift` (when set).
  void DestroyGift();
};

}  // namespace game
