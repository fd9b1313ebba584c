/*
 * Runs an animation controller on a small JSON asset held in the test, then checks that the parser
 * rejects faulty assets. The fixture parses the asset into a shared, read-only definition and
 * builds a controller on it afresh for each test. A test picks a state with play, sets parameters
 * and calls update to let them act, before it reads the state, time or pose. The parser tests need
 * no controller: they pass JSON text straight in and look at the error message.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/AnimationController.h"

namespace engine {
namespace {

// A small character: walk by a float, run and jump by bools, a jump that returns to idle
// at its end, and a posed one-shot "Lean" for pose sampling.
constexpr const char* kController = R"({
  "name": "tester",
  "defaultState": "Idle",
  "parameters": [
    {"name": "Walk", "type": "float", "default": 0},
    {"name": "Run", "type": "bool"},
    {"name": "Jump", "type": "bool", "default": false}
  ],
  "states": [
    {"name": "Idle", "length": 2, "loop": true,
     "pose": {"torso": {"position": [0, 0, 0], "rotation": [0, 0, 0]}}},
    {"name": "Walk", "length": 1, "loop": true,
     "keys": [{"time": 0, "pose": {"arm": {"rotation": [0, 0, 0]}}},
              {"time": 0.5, "pose": {"arm": {"rotation": [40, 0, 0]}}}]},
    {"name": "Run", "length": 0.5, "loop": true},
    {"name": "Jump", "length": 1},
    {"name": "Wave", "length": 1},
    {"name": "Lean", "length": 1,
     "keys": [{"time": 0, "pose": {"torso": {"position": [0, 0, 0]}}},
              {"time": 1, "pose": {"torso": {"position": [0, 1, 0], "rotation": [90, 0, 0]}}}]}
  ],
  "transitions": [
    {"from": "Idle", "to": "Walk", "duration": 0.25,
     "conditions": [{"parameter": "Walk", "greater": 0.1}]},
    {"from": "Walk", "to": "Idle", "duration": 0.25,
     "conditions": [{"parameter": "Walk", "less": 0.1}]},
    {"from": "Walk", "to": "Run", "conditions": [{"parameter": "Run", "equals": true}]},
    {"from": "Any", "to": "Jump", "duration": 0.1,
     "conditions": [{"parameter": "Jump", "equals": true}]},
    {"from": "Jump", "to": "Idle", "duration": 0.2, "exitTime": 1}
  ]
})";

// Shared base of the plain tests and of the transition table. GoogleTest builds a new fixture
// object for each test, so parameters, state and warnings already given do not carry over from one
// test to the next.
class AnimationControllerTest : public ::testing::Test {
 protected:
  static std::shared_ptr<const AnimationControllerDef> load() {
    auto def = parseAnimationController(kController, "tester.json");
    EXPECT_TRUE(def) << def.error().message;
    // A parse failure is recorded above, and the empty definition used in its place keeps the
    // pointer non-null for the controller.
    return std::make_shared<const AnimationControllerDef>(def.value_or(AnimationControllerDef{}));
  }

  // Advances in frames of 1/60 s (the headless frame) for `seconds`.
  void run(AnimationController& c, float seconds) {
    // The small margin allows for rounding in the summed t, which could otherwise fall just short
    // of `seconds` and add one more frame.
    for (float t = 0.0f; t < seconds - 1e-6f; t += 1.0f / 60.0f) c.update(1.0f / 60.0f);
  }

  // Must stay declared before anim_: members are initialised in order of declaration, and anim_ is
  // built from this pointer.
  std::shared_ptr<const AnimationControllerDef> def_ = load();
  AnimationController anim_{def_};
};

// One row of the transition table: start in startState, set the parameters, make the updates, then
// compare. The updates are kept as separate calls because a fade begins at the end of one update
// and advances only in the next, so {0.1, 0.15} and {0.25} give different results.
struct TransitionCase {
  const char* name;
  const char* startState;
  std::vector<std::pair<const char*, bool>> bools;
  std::vector<std::pair<const char*, float>> floats;
  std::vector<float> updates;  // one update call per entry, seconds
  const char* expectState;
  const char* expectNext;    // "" when not in a transition
  float expectTime = -1.0f;  // normalised time of the state, checked when >= 0
};

const TransitionCase kTransitions[] = {
    {"FloatAboveThresholdStartsFade", "Idle", {}, {{"Walk", 0.5f}}, {0.1f}, "Idle", "Walk"},
    // The fade starts at the end of the first update and then needs its 0.25 s.
    {"FadeEndsAfterItsDuration", "Idle", {}, {{"Walk", 0.5f}}, {0.1f, 0.1f, 0.15f}, "Walk", ""},
    {"FadeStillRunsBeforeItsDuration", "Idle", {}, {{"Walk", 0.5f}}, {0.1f, 0.2f}, "Idle", "Walk"},
    {"GreaterIsStrict", "Idle", {}, {{"Walk", 0.1f}}, {0.1f, 0.1f}, "Idle", ""},
    {"FloatBelowThresholdReturns", "Walk", {}, {{"Walk", 0.0f}}, {0.1f}, "Walk", "Idle"},
    {"BoolWithZeroDurationSwitchesAtOnce",
     "Walk",
     {{"Run", true}},
     {{"Walk", 1.0f}},
     {0.1f},
     "Run",
     ""},
    {"BoolFalseDoesNotFire", "Walk", {{"Run", false}}, {{"Walk", 1.0f}}, {0.1f, 0.1f}, "Walk", ""},
    {"AnyStateReachesJumpFromRun", "Run", {{"Jump", true}}, {}, {0.05f}, "Run", "Jump"},
    {"AnyStateDoesNotRestartItsTarget",
     "Jump",
     {{"Jump", true}},
     {},
     {0.3f, 0.3f},
     "Jump",
     "",
     0.6f},
    {"ExitTimeWaitsForTheEnd", "Jump", {}, {}, {0.5f, 0.4f}, "Jump", ""},
    {"ExitTimeFiresAtTheEnd", "Jump", {}, {}, {0.5f, 0.6f}, "Jump", "Idle"},
    {"ExitTimeFadeCompletes", "Jump", {}, {}, {0.5f, 0.6f, 0.25f}, "Idle", ""},
};

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class AnimationTransitionTest : public AnimationControllerTest,
                                public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(AnimationTransitionTest, ReachesExpectedState) {
  const TransitionCase& c = GetParam();
  // A misspelt start state would leave the controller in Idle and make the rest of the row
  // meaningless, so it ends the test.
  ASSERT_TRUE(anim_.play(c.startState));
  for (const auto& [name, v] : c.bools) anim_.setBool(name, v);
  for (const auto& [name, v] : c.floats) anim_.setFloat(name, v);
  for (float dt : c.updates) anim_.update(dt);
  EXPECT_EQ(anim_.currentStateName(), c.expectState);
  EXPECT_EQ(anim_.nextStateName(), c.expectNext);
  // Holds the two queries to one account: there is a next state name exactly when a transition is
  // running.
  EXPECT_EQ(anim_.isInTransition(), std::string(c.expectNext) != "");
  // Rows that give no time keep the default of -1 and skip this check.
  if (c.expectTime >= 0.0f) {
    EXPECT_NEAR(anim_.normalizedTime(), c.expectTime, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, AnimationTransitionTest, ::testing::ValuesIn(kTransitions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationControllerTest, StartsInDefaultStateWithDefaults) {
  EXPECT_EQ(anim_.currentStateName(), "Idle");
  EXPECT_FLOAT_EQ(anim_.normalizedTime(), 0.0f);
  EXPECT_FALSE(anim_.getBool("Run"));
  EXPECT_FLOAT_EQ(anim_.getFloat("Walk"), 0.0f);
}

TEST_F(AnimationControllerTest, PlayJumpsAtOnceAndCancelsFade) {
  anim_.setFloat("Walk", 1.0f);
  anim_.update(0.1f);
  // The cancelling below proves something only if a fade is really running, so this is fatal.
  ASSERT_TRUE(anim_.isInTransition());
  EXPECT_TRUE(anim_.play("Wave"));
  EXPECT_EQ(anim_.currentStateName(), "Wave");
  EXPECT_FALSE(anim_.isInTransition());
  EXPECT_FLOAT_EQ(anim_.normalizedTime(), 0.0f);
  // Playing the state already running restarts it.
  anim_.update(0.5f);
  anim_.play("Wave");
  EXPECT_FLOAT_EQ(anim_.normalizedTime(), 0.0f);
}

// The refused call must leave the running state alone. Two calls with the same bad name give one
// warning, and the search text includes the quotes around the name.
TEST_F(AnimationControllerTest, PlayUnknownStateKeepsStateAndWarnsOnce) {
  LogCapture log;
  EXPECT_FALSE(anim_.play("Dance"));
  EXPECT_FALSE(anim_.play("Dance"));
  EXPECT_EQ(anim_.currentStateName(), "Idle");
  EXPECT_EQ(log.count("'Dance'"), 1);
}

// A state to play, how long to run it, and the normalised time expected: seconds divided by the
// state's length, held at 1 for a one-shot.
struct TimeCase {
  const char* state;
  float seconds;
  float expected;
};

TEST_F(AnimationControllerTest, NormalizedTimeLoopsAboveOneAndClampsOneShots) {
  const TimeCase cases[] = {
      {"Idle", 1.0f, 0.5f},  // 2 s loop
      {"Idle", 5.0f, 2.5f},  // the third cycle, half-way
      {"Wave", 0.25f, 0.25f},
      {"Wave", 3.0f, 1.0f},  // one-shot stops at its end
  };
  for (const TimeCase& c : cases) {
    // play sets the time back to zero, so the rows can share one controller: the 5 s row for Idle
    // does not start from the 1 s left by the row before.
    anim_.play(c.state);
    run(anim_, c.seconds);
    // The tolerance covers the rounding of up to 300 summed frames but is still smaller than one
    // frame, which is 1/60 / 2 = 0.008 of Idle's length, so a frame too many or too few fails.
    EXPECT_NEAR(anim_.normalizedTime(), c.expected, 1e-3f) << c.state << " " << c.seconds;
  }
}

TEST_F(AnimationControllerTest, DisabledDoesNotAdvanceOrTransition) {
  anim_.setEnabled(false);
  // With the controller enabled, this value would start the fade from Idle to Walk at the first
  // update.
  anim_.setFloat("Walk", 1.0f);
  run(anim_, 1.0f);
  EXPECT_FLOAT_EQ(anim_.normalizedTime(), 0.0f);
  EXPECT_FALSE(anim_.isInTransition());
  // play works while disabled (a door's state is chosen, then the controller enabled).
  anim_.play("Wave");
  EXPECT_EQ(anim_.currentStateName(), "Wave");
  anim_.setEnabled(true);
  anim_.update(0.5f);
  // Wave is 1 s long, so exactly 0.5 shows that the second spent disabled was not saved up and
  // added later.
  EXPECT_FLOAT_EQ(anim_.normalizedTime(), 0.5f);
}

// The limit is per name, not per call or per type: two setBool calls, a setFloat and a getBool on
// "cry" give one warning together, while "wakeup" still gets its own.
TEST_F(AnimationControllerTest, UnknownParameterIgnoredWithOneWarningPerName) {
  LogCapture log;
  anim_.setBool("cry", true);
  anim_.setBool("cry", false);
  anim_.setFloat("cry", 2.0f);
  EXPECT_FALSE(anim_.getBool("cry"));
  anim_.setBool("wakeup", true);
  EXPECT_EQ(log.count("'cry'"), 1);
  EXPECT_EQ(log.count("'wakeup'"), 1);
  EXPECT_TRUE(log.contains("tester"));
  // Another controller of the same asset warns for itself.
  AnimationController other(def_);
  other.setBool("cry", true);
  EXPECT_EQ(log.count("'cry'"), 2);
}

// Values are not converted between types: a float of 1 does not turn the bool Run on, and true
// does not become 1 in Walk. Each mismatch is logged under the parameter's name.
TEST_F(AnimationControllerTest, ParameterOfOtherTypeIsIgnored) {
  LogCapture log;
  anim_.setFloat("Run", 1.0f);
  anim_.setBool("Walk", true);
  EXPECT_FALSE(anim_.getBool("Run"));
  EXPECT_FLOAT_EQ(anim_.getFloat("Walk"), 0.0f);
  EXPECT_EQ(log.count("'Run'"), 1);
  EXPECT_EQ(log.count("'Walk'"), 1);
}

TEST_F(AnimationControllerTest, PoseInterpolatesKeysAndWrapsLoops) {
  anim_.play("Lean");
  anim_.update(0.5f);
  EXPECT_NEAR(anim_.pose().at("torso").position.y, 0.5f, 1e-4f);
  // The first key of Lean gives no rotation and counts as zero, so half-way to 90 degrees is 45.
  EXPECT_NEAR(anim_.pose().at("torso").rotationDeg.x, 45.0f, 1e-3f);
  anim_.update(2.0f);  // a one-shot holds its last key
  EXPECT_NEAR(anim_.pose().at("torso").position.y, 1.0f, 1e-4f);

  anim_.setFloat("Walk", 1.0f);  // keeps Walk from fading back to Idle
  anim_.play("Walk");
  anim_.update(0.25f);
  // Key times are fractions of the length: 0.25 is half-way between the keys at 0 and 0.5, so the
  // arm is half-way to 40.
  EXPECT_NEAR(anim_.pose().at("arm").rotationDeg.x, 20.0f, 1e-3f);
  anim_.update(0.5f);  // 0.75: between the last key and the first key again
  EXPECT_NEAR(anim_.pose().at("arm").rotationDeg.x, 20.0f, 1e-3f);
}

TEST_F(AnimationControllerTest, PoseCrossFadesDuringTransition) {
  anim_.setFloat("Walk", 1.0f);
  anim_.play("Walk");
  anim_.update(0.5f);  // arm at 40
  anim_.setBool("Jump", true);
  // A step of zero lets the Jump condition be tested without moving time, so the fade starts with
  // Walk at exactly 0.5.
  anim_.update(0.0f);  // the fade to Jump (no pose: rest) starts
  ASSERT_EQ(anim_.nextStateName(), "Jump");
  // The fade carries on after its condition has stopped holding.
  anim_.setBool("Jump", false);
  anim_.update(0.05f);  // half of 0.1 s; Walk's own time moves on to 0.55
  const Pose p = anim_.pose();
  // At 0.55 Walk is a tenth of the way from its last key to the wrapped first one, so the arm is
  // at 36. Half-way through the fade to a rest pose, that leaves 18.
  const float walkArm = 40.0f * (1.0f - 0.05f / 0.5f);  // Walk falls back toward key 0
  EXPECT_NEAR(p.at("arm").rotationDeg.x, walkArm * 0.5f, 1e-2f);
}

// ---------------------------------------------------------------------------------------
// Loading bad data: each case names the field in its error, and nothing is filled.

struct BadAsset {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  const char* json;
  const char* field;  // expected in the error after "bad.json: "
};

// Each asset should break one rule and be valid otherwise, or a different check may report first.
// The transitions to "B" and "Any", for instance, carry an exitTime so that they are not refused
// for having no trigger. Rows that give just a field path leave the wording of the message open.
const BadAsset kBadAssets[] = {
    {"NotJson", R"({"states": [)", "not valid JSON"},
    {"TopLevelArray", R"([1, 2])", "(top level): must be an object"},
    {"NoStates", R"({"name": "x"})", "states: missing"},
    {"EmptyStates", R"({"states": []})", "states: must name at least one state"},
    {"StateWithoutName", R"({"states": [{"length": 1}]})", "states[0].name: missing"},
    {"ZeroLength", R"({"states": [{"name": "A", "length": 0}]})", "states[0].length"},
    {"LengthIsText", R"({"states": [{"name": "A", "length": "1"}]})",
     "states[0].length: must be a number"},
    {"LoopIsNumber", R"({"states": [{"name": "A", "length": 1, "loop": 1}]})", "states[0].loop"},
    {"DuplicateState", R"({"states": [{"name": "A", "length": 1}, {"name": "A", "length": 1}]})",
     "states[1].name: state 'A' is defined twice"},
    {"UnknownField", R"({"states": [{"name": "A", "length": 1, "lenght": 2}]})",
     "states[0].lenght: unknown field"},
    {"BadVector", R"({"states": [{"name": "A", "length": 1,
       "pose": {"head": {"position": [0, 1]}}}]})",
     "states[0].pose.head.position"},
    {"KeysOutOfOrder", R"({"states": [{"name": "A", "length": 1, "keys": [
       {"time": 0.5, "pose": {}}, {"time": 0.2, "pose": {}}]}]})",
     "states[0].keys[1].time"},
    {"KeyTimeAboveOne", R"({"states": [{"name": "A", "length": 1, "keys": [
       {"time": 1.5, "pose": {}}]}]})",
     "states[0].keys[0].time: must be in 0..1"},
    {"UnknownDefaultState", R"({"defaultState": "B", "states": [{"name": "A", "length": 1}]})",
     "defaultState: no state named 'B'"},
    {"BadParameterType", R"({"states": [{"name": "A", "length": 1}],
       "parameters": [{"name": "p", "type": "int"}]})",
     "parameters[0].type"},
    {"TransitionToUnknownState", R"({"states": [{"name": "A", "length": 1}],
       "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
     "transitions[0].to: no state named 'B'"},
    {"TransitionToAny", R"({"states": [{"name": "A", "length": 1}],
       "transitions": [{"from": "A", "to": "Any", "exitTime": 1}]})",
     "transitions[0].to"},
    {"ConditionOnUnknownParameter", R"({"states": [{"name": "A", "length": 1}],
       "transitions": [{"from": "Any", "to": "A",
         "conditions": [{"parameter": "Walk", "greater": 0}]}]})",
     "transitions[0].conditions[0].parameter: no parameter named 'Walk'"},
    {"BoolComparedAsFloat", R"({"states": [{"name": "A", "length": 1}],
       "parameters": [{"name": "Run", "type": "bool"}],
       "transitions": [{"from": "Any", "to": "A",
         "conditions": [{"parameter": "Run", "greater": 0}]}]})",
     "transitions[0].conditions[0].greater: 'Run' is a bool"},
    {"FloatComparedAsBool", R"({"states": [{"name": "A", "length": 1}],
       "parameters": [{"name": "Walk", "type": "float"}],
       "transitions": [{"from": "Any", "to": "A",
         "conditions": [{"parameter": "Walk", "equals": true}]}]})",
     "transitions[0].conditions[0].equals"},
    {"TwoTestsInOneCondition", R"({"states": [{"name": "A", "length": 1}],
       "parameters": [{"name": "Walk", "type": "float"}],
       "transitions": [{"from": "Any", "to": "A",
         "conditions": [{"parameter": "Walk", "greater": 0, "less": 1}]}]})",
     "transitions[0].conditions[0]: needs exactly one"},
    {"TransitionThatAlwaysFires", R"({"states": [{"name": "A", "length": 1}, {"name": "B",
       "length": 1}], "transitions": [{"from": "A", "to": "B"}]})",
     "transitions[0]: needs a condition or an exitTime"},
    {"NegativeDuration", R"({"states": [{"name": "A", "length": 1}],
       "transitions": [{"from": "A", "to": "A", "exitTime": 1, "duration": -1}]})",
     "transitions[0].duration"},
};

class AnimationBadAssetTest : public ::testing::TestWithParam<BadAsset> {};

TEST_P(AnimationBadAssetTest, ErrorNamesFileAndFieldAndLoadsNothing) {
  const auto def = parseAnimationController(GetParam().json, "bad.json");
  // Fatal, because error() is read next and is there only when parsing failed.
  ASSERT_FALSE(def);
  const std::string& error = def.error().message;
  // rfind with a start position of 0 can match only at the very beginning, so this tests for a
  // prefix.
  EXPECT_EQ(error.rfind("bad.json: ", 0), 0u) << error;
  EXPECT_NE(error.find(GetParam().field), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Table, AnimationBadAssetTest, ::testing::ValuesIn(kBadAssets),
                         [](const auto& info) { return std::string(info.param.name); });

// For an unreadable file the whole message is compared, with the path exactly as the caller gave
// it.
TEST(AnimationLoadFileTest, MissingFileNamesThePath) {
  const auto def = loadAnimationControllerFile("/nonexistent/ctl.json");
  ASSERT_FALSE(def);
  EXPECT_EQ(def.error().message, "/nonexistent/ctl.json: cannot read file");
}

}  // namespace
}  // namespace engine
