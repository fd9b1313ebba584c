// The ten level scripts' task tables: every step names a field its script has, and a
// field the scene left empty costs one line naming it while the task's other steps run.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/level/Level10_script.h"
#include "game/level/Level1_script.h"
#include "game/level/Level2_script.h"
#include "game/level/Level3_script.h"
#include "game/level/Level4_script.h"
#include "game/level/Level5_script.h"
#include "game/level/Level6_script.h"
#include "game/level/Level7_script.h"
#include "game/level/Level8_script.h"
#include "game/level/Level9_script.h"
#include "support/LevelFixture.h"

namespace fdtest {
namespace {

using TaskStepKind = game::TaskStep::Kind;

// One level script with the size its task table should have. It holds a function instead of a
// script, so the loop builds each script when its turn comes and frees it before the next.
struct ScriptCase {
  const char* name;
  std::function<std::unique_ptr<game::LevelScript>()> make;
  size_t tasks;  // rows of the level's task table
};

// Wraps the construction of S so that scripts of different classes fit one array, each handed over
// as an owned LevelScript pointer.
template <class S>
std::function<std::unique_ptr<game::LevelScript>()> maker() {
  return [] { return std::make_unique<S>(); };
}

// Tells which step kinds use their name to look up a field of the script. Play also needs a name
// but is not checked against the fields, and Wait is judged by its seconds, so neither is listed.
bool namesAField(TaskStepKind k) {
  using K = TaskStepKind;
  return k == K::PlaceAt || k == K::Show || k == K::Hide || k == K::SendOff ||
         k == K::MakeTrigger || k == K::IntoCar || k == K::StandUp || k == K::StartAnimator;
}

TEST(LevelScriptTables, EveryStepNamesAFieldOfItsScript) {
  const ScriptCase cases[] = {
      {"Level1_script", maker<game::Level1_script>(), 0},
      {"Level2_script", maker<game::Level2_script>(), 8},
      {"Level3_script", maker<game::Level3_script>(), 4},
      {"Level4_script", maker<game::Level4_script>(), 3},
      {"Level5_script", maker<game::Level5_script>(), 5},
      {"Level6_script", maker<game::Level6_script>(), 7},
      {"Level7_script", maker<game::Level7_script>(), 8},
      {"Level8_script", maker<game::Level8_script>(), 5},
      {"Level9_script", maker<game::Level9_script>(), 10},
      {"Level10_script", maker<game::Level10_script>(), 6},
  };
  for (const ScriptCase& c : cases) {
    std::unique_ptr<game::LevelScript> s = c.make();
    const game::TaskTable& table = s->tasks();
    EXPECT_EQ(table.size(), c.tasks) << c.name;
    // A table with no rows, as for Level1_script, passes here with nothing to check; the size
    // comparison above is what covers it.
    for (size_t row = 0; row < table.size(); ++row) {
      EXPECT_FALSE(table[row].empty()) << c.name << " task " << row;
      for (const game::TaskStep& step : table[row]) {
        const std::string at =
            std::string(c.name) + " task " + std::to_string(row) + ": " + std::string(step.name);
        // Each of these three lines is an implication written as "not this kind, or the rule
        // holds", so a step is held only to the rule of its own kind.
        EXPECT_TRUE(!namesAField(step.kind) || s->hasField(step.name)) << at;
        EXPECT_TRUE(step.kind != TaskStepKind::Play || !step.name.empty()) << at;
        EXPECT_TRUE(step.kind != TaskStepKind::Wait || step.seconds > 0.0) << at;
      }
    }
  }
}

TEST(LevelScriptTables, AnEntryNameIsAListFieldWithAnIndex) {
  game::Level2_script s;
  // The entry is accepted on a script that no scene has filled in, so this tests the form of the
  // name and not whether an object is there.
  EXPECT_TRUE(s.hasField("TaskObjects[3]"));
  EXPECT_TRUE(s.hasField("GarageCar"));
  // In order: a list without an index, an index on a single field, an empty index, one that is not
  // a number, a missing bracket, and an unknown name.
  for (const char* bad :
       {"TaskObjects", "GarageCar[0]", "TaskObjects[]", "TaskObjects[x]", "TaskObjects[1", "Nope"})
    EXPECT_FALSE(s.hasField(bad)) << bad;
}

class LevelScriptFieldsTest : public LevelFixture {};

TEST_F(LevelScriptFieldsTest, AnEmptyFieldCostsOneLineAndTheTaskGoesOn) {
  buildScene(1);
  auto* s = add<game::Level2_script>(levelRoot, [](game::Level2_script&) {});
  engine::Object* shelf = cube("C4", {0, 6.98f, 0}, 0, true);
  // The shelf goes in entry 3 and the entries before it stay null, since tasks 4 and 5 are the
  // ones played here.
  s->Level_Checkpoints = {nullptr, nullptr, nullptr, shelf};
  s->TaskObjects = {make("Item0", mother, false)};  // entry 3 is missing
  startPlaying();
  manager->TaskCounter = 4;
  // Capture starts after the level has, so the counts below hold only what the tasks log.
  engine::LogCapture log;
  interact(shelf);
  run(1.2);
  // The mother reaches her grabbing state although TaskObjects[3] is missing, which shows that the
  // task did not stop at the empty field.
  EXPECT_EQ(motherAnim->currentStateName(), "GrabItem");
  EXPECT_EQ(log.count("Level2_script /LevelHandler/Level1: TaskObjects[3] is not set"), 1);
  // Task 5: the missing entry is named again; the food still shows.
  s->DummyFood2 = make("DummyFood2", levelRoot, false);
  manager->TaskCounter = 5;
  // Made active again so that the same shelf can serve the second interaction.
  shelf->setActive(true);
  interact(shelf);
  run(1.2);
  // The same capture is still open, so 2 is one line for each task and not two for this one.
  EXPECT_EQ(log.count("TaskObjects[3] is not set"), 2);
  EXPECT_TRUE(s->DummyFood2->activeSelf());
}

}  // namespace
}  // namespace fdtest
