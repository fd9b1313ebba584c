#pragma once
// Animation controllers as data: named states, bool and float parameters, and
// transitions between states driven by those parameters.
//
// Index
//   1. Pose          - what a renderer blends: body part -> position offset + euler rotation
//   2. Definition    - the loaded asset (shared, immutable): states, parameters, transitions
//   3. Loading       - JSON text or file -> definition, with an error naming file and field
//   4. Controller    - one per character: current state, time, parameters, transitions
//
// A definition is loaded once and shared by every character that uses it; a controller is
// cheap (a few numbers and the parameter values). Everything advances in game seconds
// through AnimationController::update; nothing here reads a clock. Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Result.h"

namespace engine {

// ---------------------------------------------------------------------------------------
// 1. Pose

/// The offset of one body part from its rest placement.
struct PartPose {
  glm::vec3 position{0.0f};     ///< metres, in the character's local frame
  glm::vec3 rotationDeg{0.0f};  ///< euler angles in degrees (x, y, z), applied in z, x, y order
};

/// Body part name -> offset. Parts a state does not name are at rest (zero offsets).
using Pose = std::map<std::string, PartPose>;

/// A pose at a point of a state's cycle.
struct PoseKey {
  float time = 0.0f;  ///< normalised time of the state, 0..1, keys sorted ascending
  Pose pose;
};

// ---------------------------------------------------------------------------------------
// 2. Definition

/// One state of layer 0.
struct AnimationStateDef {
  std::string name;
  float length = 1.0f;        ///< seconds of game time for one cycle, > 0
  bool loop = false;          ///< looping states run on past normalised time 1
  std::vector<PoseKey> keys;  ///< may be empty (no pose: every part at rest)
};

enum class AnimationParameterType { Bool, Float };

/// A parameter and its value at the controller's creation.
struct AnimationParameterDef {
  std::string name;
  AnimationParameterType type = AnimationParameterType::Bool;
  float defaultValue = 0.0f;  ///< bools are stored as 0 or 1
};

enum class AnimationConditionKind {
  BoolEquals,    ///< bool parameter == boolValue
  FloatGreater,  ///< float parameter > threshold
  FloatLess,     ///< float parameter < threshold
};

/// One test of a transition; a transition fires when all of its conditions hold.
struct AnimationCondition {
  int parameter = -1;  ///< index into AnimationControllerDef::parameters
  AnimationConditionKind kind = AnimationConditionKind::BoolEquals;
  bool boolValue = true;
  float threshold = 0.0f;
};

/// A transition from one state (or from any state) to another.
struct AnimationTransitionDef {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  ///< state index, or kAnyState ("Any" in the asset)
  int to = 0;            ///< state index
  std::vector<AnimationCondition> conditions;
  float duration = 0.0f;          ///< seconds of game time of the cross-fade, >= 0
  std::optional<float> exitTime;  ///< fires only once the source's normalised time >= this
};

/// A whole controller asset. Indices inside are valid: the loader checks them.
struct AnimationControllerDef {
  std::string name;  ///< for log lines (the file name without its folder when loaded)
  std::vector<AnimationStateDef> states;
  std::vector<AnimationParameterDef> parameters;
  std::vector<AnimationTransitionDef> transitions;  ///< in priority order
  int defaultState = 0;

  /// Index of the state with this name, or -1.
  int findState(std::string_view stateName) const;
  /// Index of the parameter with this name, or -1.
  int findParameter(std::string_view parameterName) const;
};

// ---------------------------------------------------------------------------------------
// 3. Loading
//
// The asset format (JSON):
//   { "name": "mother", "defaultState": "Idle",
//     "parameters": [ {"name": "Walk", "type": "float", "default": 0},
//                     {"name": "Run", "type": "bool", "default": false} ],
//     "states": [ {"name": "Idle", "length": 2, "loop": true,
//                  "pose": {"torso": {"position": [0,0,0], "rotation": [5,0,0]}} },
//                 {"name": "Walk", "length": 1, "loop": true,
//                  "keys": [ {"time": 0, "pose": {...}}, {"time": 0.5, "pose": {...}} ]} ],
//     "transitions": [ {"from": "Idle", "to": "Walk", "duration": 0.2,
//                       "conditions": [ {"parameter": "Walk", "greater": 0.1} ]},
//                      {"from": "Any", "to": "Jump", "conditions": [
//                         {"parameter": "Jump", "equals": true} ]},
//                      {"from": "Jump", "to": "Idle", "exitTime": 1, "duration": 0.1} ] }
// "pose" is shorthand for a single key at time 0. A condition has exactly one of "equals"
// (bool parameters), "greater" or "less" (float parameters). A transition needs a
// condition or an exit time. Unknown fields are errors (they are usually typos).

/// Parses an asset, whole or not at all: a fault fails with one line
/// "<source>: <field path>: <reason>". `source` names the text in messages (a file
/// path). Never throws.
Result<AnimationControllerDef> parseAnimationController(std::string_view jsonText,
                                                        std::string_view source);

/// Reads and parses the file at `path`; faults as parseAnimationController (a missing
/// or unreadable file is "<path>: cannot read file").
Result<AnimationControllerDef> loadAnimationControllerFile(const std::string& path);

// ---------------------------------------------------------------------------------------
// 4. Controller

/// The runtime of one character's controller. Holds a shared, immutable definition.
class AnimationController {
 public:
  /// Starts in the definition's default state at time 0, parameters at their defaults.
  /// `def` must not be null and must come from the loader (or satisfy its checks).
  explicit AnimationController(std::shared_ptr<const AnimationControllerDef> def);

  /// Switches to `state` at once, at time 0, cancelling any transition. An unknown name
  /// is ignored with one warning per controller and name. Returns whether it switched.
  bool play(std::string_view state);

  /// Sets a bool parameter. Unknown names and float parameters are ignored with one
  /// warning per controller and name.
  void setBool(std::string_view name, bool value);
  /// A bool parameter's value; false (and one warning) when there is no such bool.
  bool getBool(std::string_view name) const;
  /// Sets a float parameter; unknown names and bool parameters are ignored (one warning).
  void setFloat(std::string_view name, float value);
  /// A float parameter's value; 0 (and one warning) when there is no such float.
  float getFloat(std::string_view name) const;

  /// The current state's name. During a transition this is still the source state;
  /// it becomes the target when the cross-fade ends.
  const std::string& currentStateName() const;
  /// Time in the current state over its length: 0 at its start, 1 at its end. Looping
  /// states go on above 1 (2.5 = half-way through the third cycle); others stop at 1.
  float normalizedTime() const;
  /// True while a transition's cross-fade runs.
  bool isInTransition() const;
  /// The target state's name during a transition, empty otherwise.
  const std::string& nextStateName() const;

  /// A disabled controller keeps its state, time and parameters and does not advance.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool enabled() const { return enabled_; }

  /// Advances by `dt` seconds of game time (>= 0; negative is treated as 0), then
  /// starts at most one transition whose conditions hold. Does nothing while disabled.
  void update(float dt);

  /// The pose to draw now: the current state's keys sampled at its time, cross-faded
  /// toward the target state's pose during a transition (linear in the fade's progress).
  Pose pose() const;

  /// The definition this controller runs.
  const AnimationControllerDef& definition() const { return *def_; }

 private:
  int parameterIndex(std::string_view name, AnimationParameterType type) const;
  void warnOnce(std::string_view name, std::string_view reason) const;
  bool conditionsHold(const AnimationTransitionDef& t) const;
  void tryStartTransition();
  void startTransition(int to, float duration);
  float normalizedTimeOf(int state, float seconds) const;
  Pose samplePose(int state, float seconds) const;

  std::shared_ptr<const AnimationControllerDef> def_;
  std::vector<float> values_;  ///< one per definition parameter; bools are 0 or 1
  int current_ = 0;            ///< state index, always valid
  float time_ = 0.0f;          ///< seconds in the current state, >= 0
  int next_ = -1;              ///< target state during a transition, -1 otherwise
  float nextTime_ = 0.0f;      ///< seconds in the target state during a transition
  float fadeElapsed_ = 0.0f;   ///< seconds of the running transition
  float fadeDuration_ = 0.0f;  ///< > 0 while a transition runs
  bool enabled_ = true;
  mutable std::set<std::string, std::less<>> warned_;  ///< names already warned about
};

}  // namespace engine
