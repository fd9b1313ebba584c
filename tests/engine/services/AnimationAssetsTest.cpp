// The shipped controller assets: each loads, holds the states and parameters that the
// game's code plays and sets by name, and its locomotion responds to those parameters.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/AnimationController.h"

namespace engine {
namespace {

// One controller asset and what it must contain. Each parameter is paired with its type, because a
// parameter found under the right name but with the wrong type must fail too.
struct AssetCase {
  const char* file;
  std::vector<const char*> states;
  std::vector<std::pair<const char*, AnimationParameterType>> parameters;
};

constexpr auto kBool = AnimationParameterType::Bool;
constexpr auto kFloat = AnimationParameterType::Float;

// The lists are minimums: a state or parameter that an asset has beyond them does not fail the
// test. The empty parameter list of door.json means that only its states are checked.
const AssetCase kAssets[] = {
    {"mother.json",
     {"Idle", "Stand", "Walk", "Run", "CarryingStand", "CarryingWalk", "Jump", "GrabItem",
      "DropItem", "Wakeup", "PickfromGround", "BagsAnim", "LetsGo", "InteractHand", "Watering",
      "Pointing", "PickupBox", "Dropbox"},
     {{"Walk", kFloat}, {"Run", kBool}, {"CarryingWalk", kBool}, {"Jump", kBool}}},
    {"child.json",
     {"Idle", "Walk", "Sleep", "Standup", "Sit", "Cry"},
     {{"Walk", kFloat}, {"wakeup", kBool}, {"cry", kBool}}},
    {"husband.json",
     {"Idle", "Walk", "Sit", "Sleep", "Standup", "Cry"},
     {{"Walk", kFloat}, {"wakeup", kBool}, {"cry", kBool}}},
    {"door.json", {"Close", "Closed", "OpenfromInside", "OpenfromOutside"}, {}},
};

// Records a load error and still returns, because a fatal ASSERT cannot be used in a function that
// returns a value. After a failure the caller gets an empty definition, not a null pointer, so its
// lookups can still run.
std::shared_ptr<const AnimationControllerDef> loadAsset(const std::string& file) {
  const std::string path = std::string(FD_SOURCE_DIR) + "/assets/animation/" + file;
  auto def = loadAnimationControllerFile(path);
  EXPECT_TRUE(def) << def.error().message;
  return std::make_shared<const AnimationControllerDef>(def.value_or(AnimationControllerDef{}));
}

class AnimationAssetTest : public ::testing::TestWithParam<AssetCase> {};

TEST_P(AnimationAssetTest, HasTheStatesAndParametersTheGameUses) {
  const auto def = loadAsset(GetParam().file);
  for (const char* s : GetParam().states) EXPECT_GE(def->findState(s), 0) << s;
  for (const auto& [name, type] : GetParam().parameters) {
    const int i = def->findParameter(name);
    // A missing name must stop the test here, since a negative index cast to size_t on the next
    // line would read far outside the vector.
    ASSERT_GE(i, 0) << name;
    EXPECT_EQ(def->parameters[static_cast<size_t>(i)].type, type) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, AnimationAssetTest, ::testing::ValuesIn(kAssets),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so the text is cut at the dot: "mother.json" becomes "mother".
                           std::string n = info.param.file;
                           return n.substr(0, n.find('.'));
                         });

class MotherControllerTest : public ::testing::Test {
 protected:
  // Steps the controller by n frames of 1/60 s, so frames(30) is half a second.
  void frames(int n) {
    for (int i = 0; i < n; ++i) anim_.update(1.0f / 60.0f);
  }
  AnimationController anim_{loadAsset("mother.json")};
};

TEST_F(MotherControllerTest, LocomotionFollowsTheMovementParameters) {
  anim_.setFloat("Walk", 0.5f);
  frames(30);
  EXPECT_EQ(anim_.currentStateName(), "Walk");
  anim_.setBool("Run", true);
  frames(30);
  EXPECT_EQ(anim_.currentStateName(), "Run");
  anim_.setBool("Run", false);
  anim_.setFloat("Walk", 0.0f);
  frames(30);
  EXPECT_EQ(anim_.currentStateName(), "Idle");
}

TEST_F(MotherControllerTest, CarryingWalkAndStand) {
  anim_.play("CarryingStand");
  anim_.setBool("CarryingWalk", true);
  frames(30);
  EXPECT_EQ(anim_.currentStateName(), "CarryingWalk");
  anim_.setBool("CarryingWalk", false);
  frames(30);
  EXPECT_EQ(anim_.currentStateName(), "CarryingStand");
}

TEST_F(MotherControllerTest, TaskAnimationReturnsToIdleAfterItsLength) {
  LogCapture log;
  anim_.play("GrabItem");
  frames(48);  // 0.8 s: the point where movement counts as finished
  EXPECT_EQ(anim_.currentStateName(), "GrabItem");
  // After 0.8 s, a value of at least 0.79 also holds GrabItem's length to about 1 s or less; the
  // 0.01 leaves room for rounding.
  EXPECT_GE(anim_.normalizedTime(), 0.79f);
  // This makes 108 frames, or 1.8 s, in which the clip must end and the fade to Idle finish with
  // no parameter set.
  frames(60);
  EXPECT_EQ(anim_.currentStateName(), "Idle");
  EXPECT_FALSE(log.contains("animation:"));
}

}  // namespace
}  // namespace engine
