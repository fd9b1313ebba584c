// Trigger and collision contacts delivered through the collider components.
#include "support/ComponentsFixture.h"

namespace engine::test {
namespace {

// Recorders are created by addComponent without arguments, so they reach the running fixture's log
// through this pointer. It is null while no Contacts fixture exists.
std::vector<std::string>* gLog = nullptr;

// Records every contact its object receives as "object:kind:other".
struct ContactRecorder : Component {
  void note(const char* kind, Collider& other) {
    if (gLog) gLog->push_back(object().name() + ":" + kind + ":" + other.object().name());
  }
  void onTriggerEnter(Collider& o) override { note("enter", o); }
  void onTriggerStay(Collider& o) override { note("stay", o); }
  void onTriggerExit(Collider& o) override { note("exit", o); }
  // Logged as "collision" and not "enter", so a test can tell a solid contact from a trigger
  // contact.
  void onCollisionEnter(Collider& o) override { note("collision", o); }
};

class Contacts : public ComponentsTest {
 protected:
  Contacts() { gLog = &log; }
  // Runs before the log and the base fixture are destroyed, so a contact delivered during that
  // teardown finds null and not a dead vector.
  ~Contacts() override { gLog = nullptr; }
  /// One frame (one fixed step); returns what it delivered to the recorders.
  std::vector<std::string> step() {
    // Drops what earlier frames left behind, including frames run without step().
    log.clear();
    frames(1);
    return log;
  }
  // Hands the object back so that the call can wrap the one that creates it.
  Object* recorded(Object* o) {
    o->addComponent<ContactRecorder>();
    return o;
  }
  std::vector<std::string> log;
  using V = std::vector<std::string>;
};

enum class Kind { Static, Kinematic, Dynamic, Character, StaticTrigger, KinematicTrigger };

struct PairCase {
  const char* name;
  Kind a, b;
  bool reports;
  const char* kind;  // what A hears first when it reports
};

class PairTable : public Contacts, public ::testing::WithParamInterface<PairCase> {
 protected:
  // Builds one side of a pair around p. Solid boxes are 1 m and trigger boxes 2 m wide, so with B
  // only 0.4 m from A they overlap from the first step: two solid boxes span -0.5 to 0.5 and -0.1
  // to 0.9 along x.
  Object* place(const std::string& name, Kind k, glm::vec3 p) {
    switch (k) {
      case Kind::Static:
        return box(name, p, glm::vec3(1));
      case Kind::Kinematic:
        return body(name, p, glm::vec3(1), true);
      case Kind::Dynamic:
        return body(name, p, glm::vec3(1), false);
      case Kind::Character:
        // A character's position is at its feet, so it is lowered by 0.9, half its height of 1.8,
        // to centre it on p.
        return &character(name, p - glm::vec3(0, 0.9f, 0))->object();
      case Kind::StaticTrigger:
        return box(name, p, glm::vec3(2), true);
      case Kind::KinematicTrigger:
        return body(name, p, glm::vec3(2), true, false, true);
    }
    // Not reached for the listed kinds, each of which returns above.
    return nullptr;
  }
};

// Which pairs report, per the contract: a trigger with a body or a character on either
// side reports trigger contacts; solids report a collision enter when one is dynamic.
TEST_P(PairTable, ReportsOnlyTheContractPairs) {
  const PairCase& c = GetParam();
  // Both sides get a recorder, because a contact has to be reported to each of them.
  recorded(place("A", c.a, {0, 0, 0}));
  recorded(place("B", c.b, {0.4f, 0, 0}));
  V got = step();
  if (!c.reports) {
    // A pair outside the contract must deliver nothing at all, not merely no enter.
    EXPECT_TRUE(got.empty()) << ::testing::PrintToString(got);
    return;
  }
  ASSERT_FALSE(got.empty());
  // Searched for and not compared as a whole, because a trigger pair also delivers a stay in its
  // first step.
  EXPECT_NE(std::find(got.begin(), got.end(), std::string("A:") + c.kind + ":B"), got.end())
      << ::testing::PrintToString(got);
  EXPECT_NE(std::find(got.begin(), got.end(), std::string("B:") + c.kind + ":A"), got.end())
      << ::testing::PrintToString(got);
}

// The kind is not read when reports is false, so it stays empty there. A static trigger does not
// report a static box but a kinematic trigger does: the body may sit on the trigger's own side.
INSTANTIATE_TEST_SUITE_P(
    Contract, PairTable,
    ::testing::Values(
        PairCase{"TriggerAndStatic", Kind::StaticTrigger, Kind::Static, false, ""},
        PairCase{"TriggerAndKinematic", Kind::StaticTrigger, Kind::Kinematic, true, "enter"},
        PairCase{"TriggerAndDynamic", Kind::StaticTrigger, Kind::Dynamic, true, "enter"},
        PairCase{"TriggerAndCharacter", Kind::StaticTrigger, Kind::Character, true, "enter"},
        PairCase{"KinematicTriggerAndStatic", Kind::KinematicTrigger, Kind::Static, true, "enter"},
        PairCase{"TwoStaticTriggers", Kind::StaticTrigger, Kind::StaticTrigger, false, ""},
        PairCase{"StaticAndStatic", Kind::Static, Kind::Static, false, ""},
        PairCase{"KinematicAndStatic", Kind::Kinematic, Kind::Static, false, ""},
        PairCase{"DynamicAndStatic", Kind::Dynamic, Kind::Static, true, "collision"},
        PairCase{"DynamicAndKinematic", Kind::Dynamic, Kind::Kinematic, true, "collision"}),
    [](const auto& info) { return std::string(info.param.name); });

// A kinematic box carried through a trigger by its object's transform.
TEST_F(Contacts, EnterAndStayInTheSameStepThenStayThenExitOnce) {
  recorded(box("Volume", {0, 0, 0}, {2, 2, 2}, true));
  Object* mover = recorded(body("Mover", {5, 0, 0}, {1, 1, 1}, true));
  // The mover spans x 4.5 to 5.5 and the volume -1 to 1, so they start well apart.
  EXPECT_EQ(step(), V{});
  mover->local().position = {0, 0, 0};
  // The exact order is part of the check: both enters come before both stays, and the volume hears
  // before the mover.
  EXPECT_EQ(step(), (V{"Volume:enter:Mover", "Mover:enter:Volume", "Volume:stay:Mover",
                       "Mover:stay:Volume"}));
  EXPECT_EQ(step(), (V{"Volume:stay:Mover", "Mover:stay:Volume"}));
  mover->local().position = {5, 0, 0};
  // The step that delivers the exit delivers no stay.
  EXPECT_EQ(step(), (V{"Volume:exit:Mover", "Mover:exit:Volume"}));
  EXPECT_EQ(step(), V{});
}

TEST_F(Contacts, OnlyEnabledComponentsOfActiveObjectsHear) {
  Object* volume = box("Volume", {0, 0, 0}, {2, 2, 2}, true);
  auto* deaf = volume->addComponent<ContactRecorder>();
  // Only the recorder is switched off. The volume's collider still works, so the mover goes on
  // hearing about it.
  deaf->setEnabled(false);
  recorded(body("Mover", {0, 0, 0}, {1, 1, 1}, true));
  EXPECT_EQ(step(), (V{"Mover:enter:Volume", "Mover:stay:Volume"}));
}

struct Leave {
  const char* name;
  // Plain function pointers, so the lambdas in the table cannot capture. The world is passed in
  // because destroying an object goes through it.
  void (*leave)(World&, Object&);
  void (*back)(Object&);  // nullptr: it does not come back
};

class LeavingInside : public Contacts, public ::testing::WithParamInterface<Leave> {};

// Leaving a volume by being switched off sends no exit; coming back inside enters again.
TEST_P(LeavingInside, SendsNoExitAndEntersAgainWhenBack) {
  recorded(box("Volume", {0, 0, 0}, {2, 2, 2}, true));
  Object* mover = recorded(body("Mover", {0, 0, 0}, {1, 1, 1}, true));
  // Uses up the first enter and stay; the mover starts inside the volume.
  step();
  GetParam().leave(*world, *mover);
  EXPECT_EQ(step(), V{});
  // A second step catches an exit that arrives late.
  EXPECT_EQ(step(), V{});
  // After DestroyedObject the mover pointer must not be used again, and the null back ends the
  // test before that happens.
  if (!GetParam().back) return;
  GetParam().back(*mover);
  EXPECT_EQ(step(), (V{"Volume:enter:Mover", "Mover:enter:Volume", "Volume:stay:Mover",
                       "Mover:stay:Volume"}));
}

INSTANTIATE_TEST_SUITE_P(
    Contract, LeavingInside,
    ::testing::Values(Leave{"DisabledCollider",
                            [](World&, Object& o) { o.get<BoxCollider>()->setEnabled(false); },
                            [](Object& o) { o.get<BoxCollider>()->setEnabled(true); }},
                      Leave{"DeactivatedObject", [](World&, Object& o) { o.setActive(false); },
                            [](Object& o) { o.setActive(true); }},
                      Leave{"DestroyedObject",
                            [](World& w, Object& o) {
                              // Destroying and flushing together makes the object leave before the
                              // next step, as the other two cases do.
                              w.destroy(&o);
                              w.flushDestructions();
                            },
                            nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Contacts, NothingWhileTheTimeScaleIsZero) {
  recorded(box("Volume", {0, 0, 0}, {2, 2, 2}, true));
  Object* mover = recorded(body("Mover", {5, 0, 0}, {1, 1, 1}, true));
  step();
  world->time().timeScale = 0;
  mover->local().position = {0, 0, 0};
  // The boxes already overlap, but with the scale at zero the frame delivers no contact. The move
  // is not lost: the first step after the scale returns to 1 reports the enter.
  EXPECT_EQ(step(), V{});
  EXPECT_EQ(step(), V{});
  world->time().timeScale = 1;
  EXPECT_EQ(step(), (V{"Volume:enter:Mover", "Mover:enter:Volume", "Volume:stay:Mover",
                       "Mover:stay:Volume"}));
}

TEST_F(Contacts, DynamicBodyFallsAndItsObjectFollows) {
  floor();
  Object* ball = body("Ball", {0, 3, 0}, {1, 1, 1}, false, true);
  recorded(ball);
  frames(100);
  // A body 1 m high comes to rest with its centre 0.5 above the floor at y = 0.
  EXPECT_NEAR(ball->position().y, 0.5f, 0.05f);
  EXPECT_NEAR(ball->get<Rigidbody>()->velocity.y, 0.0f, 0.1f);
}

TEST_F(Contacts, ACharacterIsCarriedIntoATriggerByItsMove) {
  floor();
  recorded(box("Volume", {3, 1, 0}, {2, 2, 2}, true));
  CharacterController* c = character("Mother", {0, 0, 0});
  recorded(&c->object());
  std::vector<std::string> all;
  // 70 moves of 0.1 m cover 7 m. The volume spans x 2 to 4 and the character's radius is 0.4, so
  // it touches from about x = 1.6 to 4.4, roughly moves 16 to 44, and is clear again before the
  // loop ends.
  for (int i = 0; i < 70; ++i) {
    c->Move({0.1f, -0.01f, 0});
    // step() empties the log each time, so events are gathered here. Counts of exactly one then
    // show that the contact does not break and start again on the way through.
    for (auto& e : step()) all.push_back(e);
  }
  EXPECT_EQ(std::count(all.begin(), all.end(), "Mother:enter:Volume"), 1);
  EXPECT_EQ(std::count(all.begin(), all.end(), "Mother:exit:Volume"), 1);
  EXPECT_EQ(std::count(all.begin(), all.end(), "Volume:enter:Mother"), 1);
}

}  // namespace
}  // namespace engine::test
