#pragma once
// An object's animation controller: runs the controller asset named by `controller`
// (assets/animation/NAME.json), advanced by the AnimationSystem in game time while the
// component is enabled and its object active. A disabled animator keeps its state.
//
// Every operation is safe without a loaded controller (a missing asset was logged):
// setters do nothing, getters return false, 0 or "".

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/data/Refs.h"
#include "engine/services/AnimationController.h"

namespace engine {

class Animator : public Component {
 public:
  /// The controller asset.
  AnimatorRef controller;
  /// A state to play at creation instead of the asset's default ("Sleep", "Sit"); "" keeps it.
  std::string startState;

  void awake() override;
  /// Loads `controller` and plays `startState` (done at creation; call it again after
  /// setting them from code).
  void load();
  void onEnable() override;
  void onDisable() override;

  /// Switches to `state` at once, at its start (an unknown state is ignored, logged once).
  void Play(const std::string& state);
  /// Sets a bool parameter (unknown names are ignored).
  void SetBool(std::string_view name, bool value);
  /// Sets a float parameter (unknown names are ignored).
  void SetFloat(std::string_view name, float value);
  bool GetBool(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  /// The current state of layer 0 (still the source state during a transition).
  const std::string& currentStateName() const;
  /// True when the current state is `state`.
  bool isState(std::string_view state) const { return currentStateName() == state; }
  /// Time in the current state over its length (0 at its start, 1 at its end, above 1 looping).
  float normalizedTime() const;
  /// True while layer 0 cross-fades between two states.
  bool isInTransition() const;
  /// The running controller, or nullptr when its asset could not be loaded.
  AnimationController* runtime() const { return runtime_.get(); }

  /// Advances by `dt` seconds of game time (the AnimationSystem calls this).
  void advance(float dt);

  int systemIndex = -1;  // place in the AnimationSystem's list

 private:
  std::unique_ptr<AnimationController> runtime_;
};

}  // namespace engine
