/*
 * Each frame first steers, then chooses animations. Steering combines input axes with the
 * component's own fields, maps them onto the camera's ground axes, turns the object and gives the
 * motor a velocity. The animation step sets the speed factor that the next steering pass reads, so
 * their order matters. Jumping, gift removal and level completion are separate entry points.
 */
#include "game/level/CharacterMovement.h"

#include <algorithm>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/components/physics/Collider.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/InputService.h"
#include "engine/services/Services.h"
#include "game/level/Manager.h"

namespace game {

namespace {
using engine::Key;

float axis(const char* name) {
  engine::InputService* in = engine::services().input;
  return in ? in->axis(name) : 0.0f;
}
bool held(Key k) {
  engine::InputService* in = engine::services().input;
  return in && in->key(k);
}
bool anyMoveKey() { return held(Key::W) || held(Key::S) || held(Key::A) || held(Key::D); }
bool carrying() { return Manager::instance && Manager::instance->Carrying; }
}  // namespace

void CharacterMovement::awake() {
  if (!motor) motor = object().get<MotorFunctions>();
  if (!anim) anim = object().getInChildren<engine::Animator>(true);
  if (!mainCamera) {
    engine::Object* cam = world().find("Main Camera");
    mainCamera = cam ? cam : world().findWithTag("MainCamera");
  }
}

void CharacterMovement::update() {
  MovementAndJumping();
  Animations();
}

void CharacterMovement::MovementAndJumping() {
  float v = axis("Vertical") + Vertical;
  float h = axis("Horizontal") + Horizontal;
  glm::vec3 right(1, 0, 0);
  if (mainCamera) {
    glm::vec3 r = mainCamera->right();
    r.y = 0;
    // A right vector that is almost vertical has no usable ground part, so the world x axis stays
    // in use instead of dividing by a length near zero.
    if (glm::length(r) > 1e-6f) right = glm::normalize(r);
  }
  // The camera's heading on the ground: its right turned a quarter turn to the left.
  glm::vec3 forward = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)) * right;
  glm::vec3 d = v * forward + h * right;
  float len = glm::length(d);
  // Keeps diagonals no faster than straight movement: v = 1 and h = 1 become about 0.71 each. A
  // half-pushed stick also becomes full length; zero input stays zero.
  if (len > 0.0f) d /= len;
  speed_Move_Multiplier = 1.0f;
  setMoveDirection(d);
}

void CharacterMovement::setMoveDirection(glm::vec3 value) {
  direction = value * speed_Move_Multiplier;
  if (glm::length(direction) > 0.1f) {
    glm::quat look = glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0));
    // At 0.02 s and a rate of 10, a fifth of the remaining turn is made; the clamp stops a long
    // frame from overshooting.
    float t = std::clamp(world().time().deltaTime * turnSpeed, 0.0f, 1.0f);
    object().setRotation(glm::slerp(object().rotation(), look, t));
  }
  // Read after the turn, so facing counts: at speed 0.8 and a unit direction, moving straight
  // ahead gives 8, sideways 4 and directly backward 0.
  float f = speed * (1.0f + glm::dot(object().forward(), direction)) * 5.0f;
  direction *= f;
  if (motor) motor->targetDirection = direction;
}

void CharacterMovement::Moving(glm::vec3 dir, float mult) {
  // Lasts until the next update, which resets the factor to 1 and steers from input again.
  speed_Move_Multiplier = mult;
  setMoveDirection(dir);
}

void CharacterMovement::Animations() {
  engine::Animator* a = anim.get();
  // The stick values: the component's own fields and the analog input (on-screen joystick,
  // controller, scripts) run her; the keyboard's W, A, S, D alone walk her.
  engine::InputService* in = engine::services().input;
  bool stick = in && (in->analogAxis("Horizontal") != 0.0f || in->analogAxis("Vertical") != 0.0f);
  bool moving = Horizontal != 0.0f || Vertical != 0.0f || stick;
  if ((anyMoveKey() && held(Key::LeftShift)) || moving) {
    if (a) a->SetBool(carrying() ? "CarryingWalk" : "Run", true);
    speed = RunSpeed;
  } else if (anyMoveKey()) {
    if (a) a->SetFloat("Walk", 0.5f);
    speed = 0.2f;
  } else {
    if (a) {
      a->SetFloat("Walk", 0.0f);
      a->SetBool("Run", false);
      a->SetBool("CarryingWalk", false);
    }
    speed = 0.05f;
  }
  if (carrying() && !moving && a) a->Play("CarryingStand");
}

void CharacterMovement::Jump() {
  if (motor) motor->jump(speed_jump);
}

void CharacterMovement::FinishedMovement() {
  engine::Animator* a = anim.get();
  // Once set, the flag stays true until setMovementfinished(false) clears it.
  if (finishedMovement || !a || a->isInTransition() || a->isState("Stand")) return;
  if (a->normalizedTime() >= 0.8f) finishedMovement = true;
}

void CharacterMovement::DestroyGift() {
  if (gift) world().destroy(gift.get());
}

void CharacterMovement::onTriggerEnter(engine::Collider& other) {
  engine::Object& o = other.object();
  // `check` keeps a second trigger from completing the level again.
  if (!o.compareTag("complete") || !check) return;
  if (gift) gift->setActive(false);
  int delay = 1;
  if (o.name() == "cooking") {
    if (engine::Object* c = o.child(0)) c->setActive(true);
    // Entering "cooking" shows its first child and passes a delay of 5 instead of 1.
    delay = 5;
  }
  if (Manager* m = Manager::instance.get()) m->LevelComplete(delay);
  else
    engine::log("CharacterMovement on " + object().path() +
                ": no level manager in the scene to complete the level");
  engine::log("LevelComplete");
  check = false;
}

}  // namespace game
