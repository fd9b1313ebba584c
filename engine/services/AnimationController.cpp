/*
 * Runs one character's animation state machine over a shared, read-only definition. update() moves
 * the clocks on and may begin a transition; pose() only reads those clocks, so it can be called as
 * often as wanted between updates. next_ decides the mode: at -1 one state plays, otherwise
 * current_ fades into next_ and fadeDuration_ is above 0. Callers steer through play() and the
 * parameters, which are looked up by name and kept in values_ at the definition's own indices.
 */
#include "engine/services/AnimationController.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include <glm/common.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Linear blend of two poses by w (0 = a, 1 = b); a part named by one side only blends
// from or to rest.
Pose blendPoses(const Pose& a, const Pose& b, float w) {
  Pose out = a;
  // Adding the missing parts as default PartPose, which is rest, lets the loop below treat both
  // sides alike. At w = 0.25 a part found only in b gets a quarter of b's offset.
  for (const auto& [part, p] : b) out.try_emplace(part);
  for (auto& [part, p] : out) {
    const auto it = b.find(part);
    const PartPose target = it != b.end() ? it->second : PartPose{};
    p.position = glm::mix(p.position, target.position, w);
    p.rotationDeg = glm::mix(p.rotationDeg, target.rotationDeg, w);
  }
  return out;
}

}  // namespace

AnimationController::AnimationController(std::shared_ptr<const AnimationControllerDef> def)
    : def_(std::move(def)) {
  assert(def_ && !def_->states.empty() &&
         "AnimationController needs a loaded definition with at least one state");
  values_.reserve(def_->parameters.size());
  for (const AnimationParameterDef& p : def_->parameters) values_.push_back(p.defaultValue);
  current_ = def_->defaultState;
}

bool AnimationController::play(std::string_view state) {
  const int index = def_->findState(state);
  if (index < 0) {
    warnOnce(state, "unknown state, play ignored");
    return false;
  }
  current_ = index;
  time_ = 0.0f;
  // Dropping next_ is what cancels a fade; nextTime_ and fadeElapsed_ may stay stale because
  // startTransition() resets them.
  next_ = -1;
  fadeDuration_ = 0.0f;
  return true;
}

void AnimationController::setBool(std::string_view name, bool value) {
  const int i = parameterIndex(name, AnimationParameterType::Bool);
  if (i >= 0) values_[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}

bool AnimationController::getBool(std::string_view name) const {
  const int i = parameterIndex(name, AnimationParameterType::Bool);
  return i >= 0 && values_[static_cast<size_t>(i)] != 0.0f;
}

void AnimationController::setFloat(std::string_view name, float value) {
  const int i = parameterIndex(name, AnimationParameterType::Float);
  if (i >= 0) values_[static_cast<size_t>(i)] = value;
}

float AnimationController::getFloat(std::string_view name) const {
  const int i = parameterIndex(name, AnimationParameterType::Float);
  return i >= 0 ? values_[static_cast<size_t>(i)] : 0.0f;
}

const std::string& AnimationController::currentStateName() const {
  return def_->states[static_cast<size_t>(current_)].name;
}

float AnimationController::normalizedTime() const { return normalizedTimeOf(current_, time_); }

bool AnimationController::isInTransition() const { return next_ >= 0; }

const std::string& AnimationController::nextStateName() const {
  static const std::string none;
  return next_ >= 0 ? def_->states[static_cast<size_t>(next_)].name : none;
}

void AnimationController::update(float dt) {
  if (!enabled_) return;
  dt = std::max(dt, 0.0f);
  time_ += dt;
  if (next_ >= 0) {
    nextTime_ += dt;
    fadeElapsed_ += dt;
    // No transition is looked for while a fade runs, so play() can cut a fade short but a
    // condition cannot. With a 0.2 s fade and steps of 0.15, the second step reaches 0.3, ends the
    // fade and leaves the target at time 0.3.
    if (fadeElapsed_ < fadeDuration_) return;
    // The fade is over: the target becomes the state, keeping the time it has run.
    current_ = next_;
    time_ = nextTime_;
    next_ = -1;
    fadeDuration_ = 0.0f;
  }
  tryStartTransition();
}

Pose AnimationController::pose() const {
  Pose from = samplePose(current_, time_);
  if (next_ < 0) return from;
  // The divisor is above 0 here because startTransition() sets next_ only together with a positive
  // duration.
  const float w = std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f);
  return blendPoses(from, samplePose(next_, nextTime_), w);
}

int AnimationController::parameterIndex(std::string_view name, AnimationParameterType type) const {
  const int i = def_->findParameter(name);
  if (i < 0) {
    warnOnce(name, "unknown parameter, ignored");
    return -1;
  }
  if (def_->parameters[static_cast<size_t>(i)].type != type) {
    warnOnce(name, type == AnimationParameterType::Bool
                       ? "is a float parameter, used as a bool: ignored"
                       : "is a bool parameter, used as a float: ignored");
    return -1;
  }
  return i;
}

void AnimationController::warnOnce(std::string_view name, std::string_view reason) const {
  // The set holds names alone, so a state and a parameter with the same name share one warning,
  // whatever the reason.
  if (!warned_.emplace(name).second) return;
  log("animation: controller '" + def_->name + "': '" + std::string(name) + "' " +
      std::string(reason));
}

bool AnimationController::conditionsHold(const AnimationTransitionDef& t) const {
  for (const AnimationCondition& c : t.conditions) {
    const float v = values_[static_cast<size_t>(c.parameter)];
    switch (c.kind) {
      case AnimationConditionKind::BoolEquals:
        if ((v != 0.0f) != c.boolValue) return false;
        break;
      case AnimationConditionKind::FloatGreater:
        // Written as a negated test so that a NaN value fails the condition instead of passing it.
        if (!(v > c.threshold)) return false;
        break;
      case AnimationConditionKind::FloatLess:
        if (!(v < c.threshold)) return false;
        break;
    }
  }
  // normalizedTime() is not wrapped, so an exit time of 2.5 on a looping state waits for the
  // middle of its third cycle; on a non-looping state the time stops at 1.
  return !t.exitTime || normalizedTime() >= *t.exitTime;
}

void AnimationController::tryStartTransition() {
  for (const AnimationTransitionDef& t : def_->transitions) {
    const bool fromHere = t.from == current_;
    // An any-state transition into the state already playing would restart it every
    // frame while its condition holds; it is skipped instead.
    const bool fromAny = t.from == AnimationTransitionDef::kAnyState && t.to != current_;
    // The first match in definition order wins. A transition that names the current state as both
    // source and target does pass, and restarts it.
    if ((fromHere || fromAny) && conditionsHold(t)) {
      startTransition(t.to, t.duration);
      return;
    }
  }
}

void AnimationController::startTransition(int to, float duration) {
  // A cut leaves next_ alone: update() gets here only when it is -1.
  if (duration <= 0.0f) {
    current_ = to;
    time_ = 0.0f;
    return;
  }
  next_ = to;
  nextTime_ = 0.0f;
  fadeElapsed_ = 0.0f;
  fadeDuration_ = duration;
}

float AnimationController::normalizedTimeOf(int state, float seconds) const {
  const AnimationStateDef& s = def_->states[static_cast<size_t>(state)];
  const float t = seconds / s.length;
  return s.loop ? t : std::min(t, 1.0f);
}

Pose AnimationController::samplePose(int state, float seconds) const {
  const AnimationStateDef& s = def_->states[static_cast<size_t>(state)];
  if (s.keys.empty()) return {};
  float t = normalizedTimeOf(state, seconds);
  // Keeps the fraction only, so 2.5 cycles sample at 0.5.
  if (s.loop) t -= std::floor(t);
  // The key pair around t; a looping state wraps from its last key to its first at 1.
  size_t hi = 0;
  while (hi < s.keys.size() && s.keys[hi].time <= t) ++hi;
  if (hi == 0) return s.keys.front().pose;
  const PoseKey& a = s.keys[hi - 1];
  if (hi == s.keys.size() && !s.loop) return a.pose;
  // With looping keys at 0 and 0.5 and t = 0.75, hi runs off the end: a is the key at 0.5, b the
  // one at 0 moved to 1.0, span is 0.5 and the weight 0.5.
  const PoseKey& b = hi < s.keys.size() ? s.keys[hi] : s.keys.front();
  const float bTime = hi < s.keys.size() ? b.time : 1.0f + b.time;
  const float span = bTime - a.time;
  return blendPoses(a.pose, b.pose, span > 0.0f ? (t - a.time) / span : 0.0f);
}

}  // namespace engine
