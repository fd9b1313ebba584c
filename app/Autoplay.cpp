#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/GameApp.h"
#include "engine/components/navigation/NavigationSystem.h"
#include "engine/components/physics/Physics.h"
#include "engine/components/ui/Button.h"
#include "engine/components/ui/Text.h"
#include "engine/components/ui/UiSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/services/NavigationService.h"
#include "engine/services/Services.h"
#include "game/world/CheckpointCube.h"
#include "game/world/arrowLookat.h"

namespace {

// Frames at the fixed 1/60 s default: the limits below are in frames of that length.
constexpr long kGiveUpFrames = 60 * 60;  // a minute without a new goal or a finished task
constexpr float kDriveFrom = 30.0f;      // goals farther than this are driven to
constexpr float kReach = 0.6f;           // how near the centre of a goal counts as there
constexpr float kWalkFrom = 20.0f;       // a car held up this near its goal is left

glm::vec3 flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

float flatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(flat(a - b)); }

bool visible(const engine::Object* o) { return o && o->activeInHierarchy(); }

std::string labelOf(const engine::Object& button) {
  if (auto* t = button.get<engine::Text>()) return t->text;
  for (auto& ch : button.children())
    if (auto* t = ch->get<engine::Text>(); t && ch->activeInHierarchy()) return t->text;
  return {};
}

}  // namespace

Autoplay::Autoplay(GameApp& app, ScriptInputHooks hooks, int level, bool keys, bool measureSight)
    : app_(app),
      hooks_(std::move(hooks)),
      level_(level),
      keys_(keys),
      measureSight_(measureSight) {}

std::optional<int> Autoplay::finish(int code, const std::string& why) {
  stand();
  if (measureSight_)
    engine::log("autoplay: level " + std::to_string(level_) + " " + sight_.summary());
  if (code == 0)
    engine::log("autoplay: level " + std::to_string(level_) + " complete (" + why + ")");
  else engine::log("autoplay: gave up on level " + std::to_string(level_) + ": " + why);
  return code;
}

std::vector<Autoplay::Shown> Autoplay::shownButtons() const {
  std::vector<Shown> out;
  engine::UiSystem* ui = app_.world().system<engine::UiSystem>();
  for (engine::Button* b : app_.world().findAll<engine::Button>()) {
    if (!b->isActiveAndEnabled() || !b->interactable) continue;
    // Only what a player can press: not hidden behind another button or a panel.
    const auto r = ui ? ui->rectOf(b->object()) : std::nullopt;
    if (r && ui->targetAt({r->x + r->z * 0.5f, r->y + r->w * 0.5f}) != b) continue;
    out.push_back({&b->object(), labelOf(b->object())});
  }
  return out;
}

const Autoplay::Shown* Autoplay::shown(const std::vector<Shown>& buttons,
                                       const std::string& label) const {
  for (const Shown& b : buttons)
    if (b.label == label) return &b;
  return nullptr;
}

bool Autoplay::press(const Shown& b) {
  stand();
  // A box is lifted or set down in 0.8 s: wait that out rather than press again.
  cooldown_ = (b.label == "Pick up" || b.label == "Drop") ? 60 : 20;
  lastProgressFrame_ = frames_;
  if (keys_) return hooks_.key && hooks_.key("Enter", "press");
  if (!hooks_.click) return false;
  bool ok = hooks_.click(b.object->path());
  if (!ok) engine::log("autoplay: the button \"" + b.label + "\" took no click");
  return ok;
}

bool Autoplay::pauseByKeys() {
  if (!keys_ || pauseStage_ == 2 || !hooks_.key) return false;
  const bool paused = visible(app_.world().findPath("/Canvas/PausePanel")) ||
                      visible(app_.world().findPath("/Canvas/PausePanel2"));
  if (pauseStage_ == 0) {
    stand();
    hooks_.key("Escape", "press");
    pauseStage_ = 1;
    return true;
  }
  if (!paused) return true;
  engine::log("autoplay: paused with Escape; resuming with Escape");
  hooks_.key("Escape", "press");
  pauseStage_ = 2;
  cooldown_ = 20;
  return true;
}

// The goal on screen: the glowing checkpoint the arrow points at (any glowing one when
// the arrow has none), or in the box level the box spot or drop place to go to next.
engine::Object* Autoplay::goal() const {
  engine::World& w = app_.world();
  if (auto* arrow = game::arrowLookat::instance.get(); arrow && visible(&arrow->object())) {
    engine::Object* t = arrow->target.get();
    if (visible(t) && t->get<game::CheckpointCube>()) return t;
  }
  for (game::CheckpointCube* c : w.findAll<game::CheckpointCube>()) return &c->object();
  bool carrying = visible(w.findPath("/MotherControls/BoxInArms"));
  engine::Object* mother = w.findPath("/MotherControls");
  engine::Object* best = nullptr;
  float bestD = 1e9f;
  for (engine::Object* spot : w.findAllWithTag(carrying ? "_Drop" : "_Pick")) {
    float d = mother ? flatDistance(mother->position(), spot->position()) : 0.0f;
    if (d < bestD) best = spot, bestD = d;
  }
  return best;
}

void Autoplay::setAxes(float h, float v) {
  if (!hooks_.setAxis) return;
  hooks_.setAxis("Horizontal", std::clamp(h, -1.0f, 1.0f));
  hooks_.setAxis("Vertical", std::clamp(v, -1.0f, 1.0f));
}

// The mother runs only with a move key and Shift held: hold W (or S) and take its +1 (or
// -1) back out of the scripted axis, so the sum is the direction wanted.
void Autoplay::holdRunKeys(bool run, float v) {
  bool w = run && v >= 0.0f, s = run && v < 0.0f;
  if (hooks_.key) {
    if (w != heldW_) hooks_.key("W", w ? "down" : "up");
    if (s != heldS_) hooks_.key("S", s ? "down" : "up");
    if (run != heldShift_) hooks_.key("LeftShift", run ? "down" : "up");
  }
  heldW_ = w, heldS_ = s, heldShift_ = run;
}

void Autoplay::stand() {
  holdRunKeys(false, 0.0f);
  setAxes(0.0f, 0.0f);
}

glm::vec3 Autoplay::nextCorner(glm::vec3 from, glm::vec3 to) {
  auto* nav = engine::services().navigation;
  auto* sys = app_.world().system<engine::NavigationSystem>();
  if (nav && sys && (frames_ - pathFrame_ > 30 || flatDistance(to, pathGoal_) > 0.1f)) {
    path_.clear();
    if (nav->findPath(sys->mesh(), from, to, path_) == engine::NavPathStatus::NoPath) path_.clear();
    pathGoal_ = to;
    pathFrame_ = frames_;
  }
  for (glm::vec3 c : path_)
    if (flatDistance(c, from) > 0.4f) return c;
  return to;
}

void Autoplay::walkTo(engine::Object& me, glm::vec3 to) {
  glm::vec3 corner = nextCorner(me.position(), to);
  glm::vec3 dir = flat(corner - me.position());
  if (glm::length(dir) < 1e-4f) return stand();
  dir = glm::normalize(dir);
  // The movement reads input relative to the camera's heading, as a player's thumb does.
  glm::vec3 right(1, 0, 0);
  if (engine::Object* cam = app_.world().findWithTag("MainCamera")) {
    glm::vec3 r = flat(cam->right());
    if (glm::length(r) > 1e-6f) right = glm::normalize(r);
  }
  glm::vec3 forward = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)) * right;
  float h = glm::dot(dir, right), v = glm::dot(dir, forward);
  holdRunKeys(true, v);
  setAxes(h, v - (v >= 0.0f ? 1.0f : -1.0f));
}

glm::vec3 Autoplay::clearOfWalls(glm::vec3 point, float clearance) const {
  glm::vec3 pushed = point;
  for (int i = 0; i < 8; ++i) {
    float a = glm::radians(45.0f * static_cast<float>(i));
    glm::vec3 dir(std::sin(a), 0.0f, std::cos(a));
    if (auto hit = engine::raycast(app_.world(), point + glm::vec3(0, 1.0f, 0), dir, clearance))
      if (!hit->object->compareTag("Player")) pushed -= dir * (clearance - hit->distance);
  }
  return pushed;
}

void Autoplay::driveTo(engine::Object& car, glm::vec3 to) {
  holdRunKeys(false, 0.0f);
  glm::vec3 here = car.position();
  glm::vec3 corner = nextCorner(here, to);
  // The path is a walker's: it cuts corners a car is too wide for, so keep clear of walls.
  if (flatDistance(corner, to) > 0.1f) corner = clearOfWalls(corner, 2.2f);
  glm::vec3 want = flat(corner - here);
  float dist = flatDistance(here, to);
  if (glm::length(want) < 1e-4f) return setAxes(0, 0);
  glm::vec3 fwd = flat(car.forward());
  fwd = glm::length(fwd) > 1e-6f ? glm::normalize(fwd) : glm::vec3(0, 0, 1);
  want = glm::normalize(want);
  // Signed angle from the car's heading to the wanted one, about +y (right turns positive).
  float angle =
      std::atan2(glm::dot(glm::cross(fwd, want), glm::vec3(0, 1, 0)), glm::dot(fwd, want));
  float steer = std::clamp(angle / glm::radians(35.0f), -1.0f, 1.0f);
  float throttle = std::clamp(dist / 18.0f, 0.35f, 1.0f);
  if (std::abs(angle) > glm::radians(70.0f)) throttle = 0.4f;
  // A car that gets no nearer for a while is against something: back off a little.
  if (dist < bestDistance_ - 1.0f) bestDistance_ = dist, stuckFrames_ = 0;
  else ++stuckFrames_;
  if (stuckFrames_ > 90 && dist >= kWalkFrom)
    reverseFrames_ = 50, stuckFrames_ = 0, bestDistance_ = 1e9f;
  if (reverseFrames_ > 0) {
    --reverseFrames_;
    return setAxes(-steer, -1.0f);
  }
  setAxes(steer, throttle);
}

std::optional<int> Autoplay::step() {
  ++frames_;
  engine::World& w = app_.world();
  if (w.scenes().activeName() != "Gameplay") {
    if (frames_ > 600) return finish(1, "the gameplay scene is not running");
    return std::nullopt;
  }
  if (++sceneFrames_ < 3) return std::nullopt;
  if (visible(w.findPath("/Canvas/CompletePanel"))) return finish(0, "the complete panel shows");
  if (visible(w.findPath("/Canvas/FailedPanel")))
    return finish(1, "the time ran out (the failed panel shows)");
  // The shown buttons take a walk over the whole UI: only frames that press look.
  std::optional<std::vector<Shown>> shownNow;
  const auto buttons = [&]() -> const std::vector<Shown>& {
    if (!shownNow) shownNow = shownButtons();
    return *shownNow;
  };
  if (measureSight_) {
    if (const auto seen = sight_.sample(w); seen.covered && seen.coveredBy != lastCover_)
      engine::log("autoplay: frame " + std::to_string(frames_) + ": " +
                  (lastCover_ = seen.coveredBy) + " covers most of the picture");
  }
  if (visible(w.findPath("/Canvas/ObjectivesPanel"))) {
    if (sceneFrames_ > 600) return finish(1, "the objectives panel shows no OK button to press");
    if (cooldown_ > 0) return --cooldown_, std::nullopt;
    if (const Shown* ok = shown(buttons(), "OK")) press(*ok);
    return std::nullopt;
  }
  if (cooldown_ > 0) {
    --cooldown_;
    stand();
    return std::nullopt;
  }
  if (pauseByKeys()) return std::nullopt;
  engine::Object* target = goal();
  if (target != lastGoal_)
    lastGoal_ = target, lastProgressFrame_ = frames_, bestDistance_ = 1e9f, stuckFrames_ = 0;
  if (frames_ - lastProgressFrame_ > kGiveUpFrames)
    return finish(1,
                  target ? "no progress toward " + target->path() : "nothing on screen to go to");
  if (!target) {
    stand();
    return std::nullopt;
  }
  engine::Object* mother = w.findPath("/MotherControls");
  engine::Object* car = w.findPath("/CarControls/FamilyCar");
  bool driving = !visible(mother) && visible(car);
  engine::Object* me = driving ? car : mother;
  if (!visible(me)) {
    stand();
    return std::nullopt;
  }
  float d = flatDistance(me->position(), target->position());
  const char* order[] = {"Interact", "Drive", "Leave car", "Pick up", "Drop"};
  if (driving) {
    if (d < 1.5f) {
      for (const char* l : order)
        if (const Shown* b = shown(buttons(), l)) return press(*b), std::nullopt;
    }
    if (d < kWalkFrom && stuckFrames_ > 90) {
      // The car cannot get nearer (the goal is indoors): walk the rest.
      if (const Shown* b = shown(buttons(), "Leave car"))
        return stuckFrames_ = 0, press(*b), std::nullopt;
    }
    driveTo(*car, target->position());
    return std::nullopt;
  }
  if (d < kReach) {
    for (const char* l : order)
      if (const Shown* b = shown(buttons(), l)) return press(*b), std::nullopt;
    stand();
    return std::nullopt;
  }
  // A far goal with the drive button shown: take the car.
  if (d > kDriveFrom) {
    if (const Shown* b = shown(buttons(), "Drive")) return press(*b), std::nullopt;
  }
  walkTo(*mother, target->position());
  return std::nullopt;
}
