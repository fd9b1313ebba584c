/*
 * Turns the vehicle's position and heading into key presses, one decision per frame. Each step
 * first checks the course's outcome and the headway made toward -z, then rides or flies depending
 * on the vehicle's components. It stores the position last, because the next frame's speed is
 * measured from it. Key state is kept between frames so that the hook hears only changes, and
 * every ending lets go of the keys.
 */
#include "app/CourseAutoplay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>

#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/course/CourseRun.h"
#include "game/course/HelicopterModeStones.h"
#include "game/state/SceneCatalogue.h"

namespace {

// The keys a rider uses, by their keyboard names.
constexpr std::array<const char*, 6> kKeys = {"W", "S", "A", "D", "Space", "LeftControl"};
// The values index both kKeys and held_, so their order must match the names above.
enum KeyIndex { Throttle, Brake, Left, Right, Up, Down };

// Frames at the fixed 1/60 s default.
constexpr long kNoHeadwayFrames = 60 * 20;  // 20 s without getting 5 m further
constexpr float kLookAhead = 25.0f;         // metres ahead on the road that it steers for
constexpr float kTopSpeed = 14.0f;          // m/s it keeps to on the road
constexpr float kCruise = 45.0f;            // the helicopter's height above the canyon floor

}  // namespace

CourseAutoplay::CourseAutoplay(GameApp& app, ScriptInputHooks hooks)
    : app_(app), hooks_(std::move(hooks)) {}

bool CourseAutoplay::rides(const std::string& scene) {
  return scene == game::SceneCatalogue::GamePlayForest ||
         scene == game::SceneCatalogue::Train_Mode || scene == game::SceneCatalogue::HeliCopterMode;
}

// Sends an event only when the wanted state differs from the recorded one, so callers can repeat
// it each frame; a name not in kKeys does nothing.
void CourseAutoplay::hold(const std::string& key, bool down) {
  for (size_t i = 0; i < kKeys.size(); ++i) {
    if (key != kKeys[i] || held_[i] == down) continue;
    held_[i] = down;
    if (hooks_.key) hooks_.key(key, down ? "down" : "up");
  }
}

void CourseAutoplay::releaseAll() {
  for (const char* k : kKeys) hold(k, false);
}

std::optional<int> CourseAutoplay::finish(int code, const std::string& why) {
  releaseAll();
  if (code == 0) engine::log("autoplay: course finished (" + why + ")");
  else engine::log("autoplay: course failed: " + why);
  return code;
}

std::optional<int> CourseAutoplay::step() {
  ++frames_;
  game::CourseRun* run = game::CourseRun::instance;
  if (!run) {
    if (frames_ > 120) return finish(1, "no course in scene " + app_.world().scenes().activeName());
    return std::nullopt;
  }
  if (run->outcome() == game::CourseRun::Outcome::Finished)
    return finish(0, app_.world().scenes().activeName() + " level " + std::to_string(run->level()));
  if (run->outcome() == game::CourseRun::Outcome::Failed) return finish(1, run->reason());
  engine::Object* v = run->vehicle.get();
  if (!v) return finish(1, "no vehicle");
  const glm::vec3 p = v->position();
  // bestZ_ starts at 1e9, so the first frame with a vehicle counts as headway. From a best of 100,
  // z 95.5 changes nothing, while 94.9 restarts the count.
  if (p.z < bestZ_ - 5.0f) {
    bestZ_ = p.z;
    lastProgressFrame_ = frames_;
  }
  if (frames_ - lastProgressFrame_ > kNoHeadwayFrames)
    return finish(1, "no headway for 20 s at z " + std::to_string(static_cast<int>(p.z)));
  if (v->get<game::HelicopterModeStones>()) fly(*v);
  else ride(*v);
  lastPosition_ = p;
  return std::nullopt;
}

void CourseAutoplay::ride(engine::Object& vehicle) {
  const glm::vec3 p = vehicle.position();
  const float dt = 1.0f / 60.0f;
  const float speed = frames_ > 1 ? glm::length(p - lastPosition_) / dt : 0.0f;
  // Steer for the middle of the road ahead (the course runs toward -z along x = 0).
  const glm::vec3 aim = glm::normalize(glm::vec3(-p.x, 0.0f, -kLookAhead));
  glm::vec3 right = vehicle.right();
  right.y = 0.0f;
  // Positive means the aim lies to the right. At x = 5 with right along +x, aim is about (-0.196,
  // 0, -0.981), so side is -0.196 and Left is held.
  const float side = glm::length(right) > 1e-4f ? glm::dot(glm::normalize(right), aim) : 0.0f;
  hold(kKeys[Right], side > 0.04f);
  hold(kKeys[Left], side < -0.04f);
  hold(kKeys[Throttle], speed < kTopSpeed);
  // Between 14 and 18 m/s neither throttle nor brake is held.
  hold(kKeys[Brake], speed > kTopSpeed + 4.0f);
}

void CourseAutoplay::fly(engine::Object& heli) {
  const glm::vec3 p = heli.position();
  // Heights from 42 to 50 leave both climb keys up.
  hold(kKeys[Up], p.y < kCruise - 3.0f);
  hold(kKeys[Down], p.y > kCruise + 5.0f);
  // Forward only once clear of the ground; steer back over the canyon's middle.
  const bool high = p.y > kCruise * 0.5f;
  hold(kKeys[Throttle], high);
  // Aiming twice as far ahead softens the correction: x = 5 gives a side near -0.1 here.
  const glm::vec3 aim = glm::normalize(glm::vec3(-p.x, 0.0f, -kLookAhead * 2.0f));
  glm::vec3 right = heli.right();
  right.y = 0.0f;
  const float side = glm::length(right) > 1e-4f ? glm::dot(glm::normalize(right), aim) : 0.0f;
  hold(kKeys[Right], high && side > 0.04f);
  hold(kKeys[Left], high && side < -0.04f);
}
