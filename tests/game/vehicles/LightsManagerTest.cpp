// The truck's lights: the truck chosen by "SelectedTruck", the six operations in their
// order (sound, the other indicator, show, hide, light) and what each leaves on screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backends/null/MemorySettingsStore.h"
#include "engine/backends/null/RecordingAudio.h"
#include "engine/components/audio/AudioSource.h"
#include "engine/components/render/MeshRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "engine/services/StandardWorld.h"
#include "game/ui/SoundManager.h"
#include "game/vehicles/Blinker.h"
#include "game/vehicles/LightsManager.h"
#include "game/vehicles/TruckChoice.h"

namespace game::test {
namespace {

// Builds trucks with lights and buttons in a world with recorded audio and in-memory settings,
// then compares what is active and how many clicks were played. makeTruck fills the parallel
// arrays, applies the body choice and runs one frame, after which the manager's three light
// references point at the chosen truck's lights. Tests call the operations directly and read the
// outcome through state and clicks. Both a stored choice and a log capture must be in place before
// makeTruck, since the choice is read there.
class LightsManagerTest : public ::testing::Test {
 protected:
  LightsManagerTest() {
    engine::services().audio = &audio;
    engine::services().settings = &store;
    world = std::make_unique<engine::World>(engine::standardWorldContext());
    engine::Object* sm = world->create("SoundManager");
    auto* sfx = world->create("Sfx", sm)->addComponent<engine::AudioSource>();
    auto* m = sm->addComponent<SoundManager>();
    // This clip name is what clicks() looks for in the recorded calls.
    m->button.name = "click";
    m->soundSource = sfx;
  }
  ~LightsManagerTest() override {
    // The world goes first, while the services still point at live audio and settings. The
    // pointers are then cleared because both objects die with the fixture.
    world.reset();
    engine::services() = {};
  }

  /// A truck with `trucks` bodies, each with its three lights, and the six buttons; its
  /// start runs in the next frame.
  void makeTruck(int trucks) {
    engine::Object* truck = world->create("Truck");
    choice = truck->addComponent<TruckChoice>();
    lights = truck->addComponent<LightsManager>();
    for (int i = 1; i <= trucks; ++i) {
      // Names count from 1 but the arrays from 0, so "Head2" is headLights[1]. The lights are
      // children of their body and disappear with it when it is inactive.
      engine::Object* body = world->create("Truck" + std::to_string(i), truck);
      choice->trucks.push_back(body);
      lights->headLights.push_back(world->create("Head" + std::to_string(i), body));
      lights->leftIndicators.push_back(world->create("Left" + std::to_string(i), body));
      lights->rightIndicators.push_back(world->create("Right" + std::to_string(i), body));
    }
    lights->leftIndicatorOnUI = world->create("LOn");
    lights->leftIndicatorOffUI = world->create("LOff");
    lights->rightIndicatorOnUI = world->create("ROn");
    lights->rightIndicatorOffUI = world->create("ROff");
    lights->headLightOnUI = world->create("HOn");
    lights->headLightOffUI = world->create("HOff");
    choice->awake();  // made after its object went live: apply the choice as a load would
    world->frame(0.02f);
  }
  int clicks() const {
    // Counts over the whole life of the fixture, start included; a test that wants the clicks of
    // one operation subtracts the three of the start.
    int n = 0;
    for (const engine::AudioCall& c : audio.calls())
      n += c.kind == engine::AudioCall::Kind::Play && c.clip == "click" ? 1 : 0;
    return n;
  }
  // A reference not yet set counts as off. The object's own flag is read, so a light switched on
  // under a hidden body would still count as on.
  static bool on(const engine::ObjectRef& o) { return o && o->activeSelf(); }
  /// The lights on and the buttons shown, e.g. "lights L-- buttons LOff ROn HOn".
  std::string state() const {
    std::string s = "lights ";
    s += on(lights->leftIndicator) ? 'L' : '-';
    s += on(lights->rightIndicator) ? 'R' : '-';
    s += on(lights->headLight) ? 'H' : '-';
    s += " buttons";
    // The buttons are listed in this fixed order, left, right, head, with on before off, so the
    // expected strings must follow it too.
    for (const engine::ObjectRef* b :
         {&lights->leftIndicatorOnUI, &lights->leftIndicatorOffUI, &lights->rightIndicatorOnUI,
          &lights->rightIndicatorOffUI, &lights->headLightOnUI, &lights->headLightOffUI})
      if (on(*b)) s += " " + (*b)->name();
    return s;
  }

  engine::RecordingAudio audio;
  engine::MemorySettingsStore store;
  std::unique_ptr<engine::World> world;
  TruckChoice* choice = nullptr;
  LightsManager* lights = nullptr;
};

TEST_F(LightsManagerTest, StartsWithEveryLightOffEveryOnButtonShownAndThreeSounds) {
  // No operation is called here, so the three clicks and the shown buttons come from the start
  // alone.
  makeTruck(2);
  EXPECT_EQ(state(), "lights --- buttons LOn ROn HOn");
  EXPECT_EQ(clicks(), 3);
}

// One row of the table: one or two operations run in turn on a fresh truck, with the state and
// clicks they must leave. Plain function pointers are enough because the lambdas capture nothing.
struct OpCase {
  const char* name;
  void (*first)(LightsManager&);
  void (*then)(LightsManager&);  // or nullptr
  const char* state;
  int clicks;  // after the start's three
};

class LightsOpTest : public LightsManagerTest, public ::testing::WithParamInterface<OpCase> {};

TEST_P(LightsOpTest, TheOperationLeavesTheseLightsAndButtons) {
  makeTruck(2);
  const OpCase& c = GetParam();
  c.first(*lights);
  if (c.then) c.then(*lights);
  EXPECT_EQ(state(), c.state);
  EXPECT_EQ(clicks() - 3, c.clicks);
}

// The click counts add up per operation. Switching an indicator on costs two, one of its own and
// one for putting the other indicator off; switching the headlight on, or any light off, costs
// one. So LeftThenRight gives 2 + 2 = 4, LeftThenHead 2 + 1 = 3 and HeadOnOff 1 + 1 = 2. RightOff
// clicks once even though the light was already off.
INSTANTIATE_TEST_SUITE_P(
    Table, LightsOpTest,
    ::testing::Values(OpCase{"LeftOn", [](LightsManager& l) { l.leftIndicatorOnFunction(); },
                             nullptr, "lights L-- buttons LOff ROn HOn", 2},
                      OpCase{"RightOn", [](LightsManager& l) { l.rightIndicatorOnFunction(); },
                             nullptr, "lights -R- buttons LOn ROff HOn", 2},
                      OpCase{"HeadOn", [](LightsManager& l) { l.headLightOnFunction(); }, nullptr,
                             "lights --H buttons LOn ROn HOff", 1},
                      OpCase{"LeftThenRight", [](LightsManager& l) { l.leftIndicatorOnFunction(); },
                             [](LightsManager& l) { l.rightIndicatorOnFunction(); },
                             "lights -R- buttons LOn ROff HOn", 4},
                      OpCase{"RightThenLeft",
                             [](LightsManager& l) { l.rightIndicatorOnFunction(); },
                             [](LightsManager& l) { l.leftIndicatorOnFunction(); },
                             "lights L-- buttons LOff ROn HOn", 4},
                      OpCase{"LeftThenHead", [](LightsManager& l) { l.leftIndicatorOnFunction(); },
                             [](LightsManager& l) { l.headLightOnFunction(); },
                             "lights L-H buttons LOff ROn HOff", 3},
                      OpCase{"LeftOnOff", [](LightsManager& l) { l.leftIndicatorOnFunction(); },
                             [](LightsManager& l) { l.leftIndicatorOffFunction(); },
                             "lights --- buttons LOn ROn HOn", 3},
                      OpCase{"HeadOnOff", [](LightsManager& l) { l.headLightOnFunction(); },
                             [](LightsManager& l) { l.headLightOffFunction(); },
                             "lights --- buttons LOn ROn HOn", 2},
                      OpCase{"RightOff", [](LightsManager& l) { l.rightIndicatorOffFunction(); },
                             nullptr, "lights --- buttons LOn ROn HOn", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// One stored setting and the truck it must lead to. As -1 marks a missing setting, the negative
// case has to use another number, -5.
struct TruckCase {
  const char* name;
  int stored;  // -1: nothing stored
  int truck;   // the truck whose lights and body are used, from 1
  bool logged;
};

class SelectedTruckTest : public LightsManagerTest,
                          public ::testing::WithParamInterface<TruckCase> {};

TEST_P(SelectedTruckTest, PicksTheLightsAndBodyOfTheStoredTruck) {
  const TruckCase& c = GetParam();
  // Written before makeTruck, because the body choice and the lights' start both run inside it.
  if (c.stored != -1) store.setInt("SelectedTruck", c.stored);
  engine::LogCapture log;
  makeTruck(3);
  const std::string n = std::to_string(c.truck);
  EXPECT_EQ(lights->headLight->name(), "Head" + n);
  EXPECT_EQ(lights->leftIndicator->name(), "Left" + n);
  EXPECT_EQ(lights->rightIndicator->name(), "Right" + n);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(choice->trucks[static_cast<std::size_t>(i)]->activeSelf(), i + 1 == c.truck);
  // The message names the rejected value: with 4 stored it reads "SelectedTruck" 4 is not between
  // 1 and 3; using 1. The lights and the body check the setting separately, hence two lines,
  // whereas a missing setting falls back to truck 1 silently.
  EXPECT_EQ(log.count("\"SelectedTruck\" " + std::to_string(c.stored) +
                      " is not between 1 and 3; using 1"),
            c.logged ? 2 : 0)
      << "one line from the lights, one from the body";
  lights->headLightOnFunction();
  // This needs the light and its parent body both active, so it fails if the lights and the body
  // settle on different trucks.
  EXPECT_TRUE(lights->headLight->activeInHierarchy()) << "the light of the truck on show";
}

// The rows cover both ends of the range 1 to 3 and the values just outside it, 0 and 4.
INSTANTIATE_TEST_SUITE_P(
    Table, SelectedTruckTest,
    ::testing::Values(TruckCase{"Missing", -1, 1, false}, TruckCase{"First", 1, 1, false},
                      TruckCase{"Last", 3, 3, false}, TruckCase{"Zero", 0, 1, true},
                      TruckCase{"Negative", -5, 1, true}, TruckCase{"PastTheLast", 4, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LightsManagerTest, AnIndicatorBlinksWhileOnAndStartsLitEachTime) {
  makeTruck(1);
  engine::Object* left = lights->leftIndicator.get();
  auto* lamp = world->create("Lamp", left)->addComponent<engine::MeshRenderer>();
  left->addComponent<Blinker>()->interval = 0.4f;
  struct Step {
    float seconds;
    bool lit;
  };
  lights->leftIndicatorOnFunction();
  // With an interval of 0.4 s the lamp changes at 0.4, 0.8 and 1.2 s. The steps add up to checks
  // at 0.2, 0.5, 0.9 and 1.3 s, each well away from a change, so rounding in the frame times does
  // not matter.
  for (Step s : {Step{0.2f, true}, Step{0.3f, false}, Step{0.4f, true}, Step{0.4f, false}}) {
    // Adding 0.5 rounds to the nearest frame count, 10, 15 and 20 frames here; plain truncation
    // could lose a frame.
    for (int i = 0; i < static_cast<int>(s.seconds / 0.02f + 0.5f); ++i) world->frame(0.02f);
    EXPECT_EQ(lamp->enabled(), s.lit) << "after " << s.seconds << " s more";
  }
  // The last step left the lamp dark, and no frame runs between off, on and the check. The lamp
  // must therefore be lit by the switching on itself, not by a later blink.
  lights->leftIndicatorOffFunction();
  lights->leftIndicatorOnFunction();
  EXPECT_TRUE(lamp->enabled()) << "switched on again, it starts lit";
}

}  // namespace
}  // namespace game::test
