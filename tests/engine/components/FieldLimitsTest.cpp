// Fields whose values could hang or overflow the systems that read them have limits;
// a scene beyond one is refused by the check and by the load, with one line naming
// the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/components/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneData.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

struct LimitCase {
  const char* component;
  const char* field;
  // Pasted into the scene file as it stands, so a string value brings its own quotes and a vector
  // its brackets.
  const char* value;     // JSON
  const char* expected;  // "" when the value is within the limits
};

class FieldLimits : public ::testing::TestWithParam<LimitCase> {
 protected:
  FieldLimits() {
    registerEngineComponents(Registry::instance());
    dir = fs::temp_directory_path() / ("fd-limits-" + std::to_string(::getpid()));
    // Clears anything an earlier process with the same id left behind.
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    data = std::make_unique<SceneData>(dir, Registry::instance());
    // The scenes keep a raw pointer to data. The world is declared after data and so is destroyed
    // first, which keeps the pointer valid for the world's whole life.
    world.scenes().setSource(data.get());
    world.scenes().setBuildList({"Probe"});
  }
  ~FieldLimits() override { fs::remove_all(dir); }
  // Writes a scene with one object, A, holding one component with one field set, such as "fields":
  // {"sortingOrder": 32767}. The stream closes at the end of the statement, so the file is
  // complete before it is read.
  void scene(const LimitCase& c) {
    std::ofstream(dir / "scenes" / "Probe.json")
        << R"({"objects": [{"name": "A", "components": [{"type": ")" << c.component
        << R"(", "fields": {")" << c.field << "\": " << c.value << "}}]}]}";
  }
  fs::path dir;
  std::unique_ptr<SceneData> data;
  World world;
};

TEST_P(FieldLimits, AreEnforcedByCheckAndLoad) {
  const LimitCase& c = GetParam();
  scene(c);
  const std::vector<std::string> faults = data->checkScene("Probe");
  // Started after checkScene, so the count below covers only what the load logs.
  LogCapture log;
  const bool loaded = world.scenes().loadNow("Probe");
  const std::string where = std::string(c.component) + "." + c.field;
  if (*c.expected == '\0') {
    // The message is evaluated only when the expectation fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(faults.empty()) << where << ": " << faults.front();
    EXPECT_TRUE(loaded) << where;
    return;
  }
  // Has to stop the test on failure, because the next line reads faults[0].
  ASSERT_EQ(faults.size(), 1u) << where;
  // The fault must name the object, the field and the reason in one run, as in "/A:
  // NavMeshAgent.speed: out of range (0 to 100)". A shorter expected text matches just the
  // beginning of the reason.
  EXPECT_NE(faults[0].find("/A: " + where + ": " + c.expected), std::string::npos) << faults[0];
  EXPECT_FALSE(loaded) << where;
  EXPECT_EQ(log.count("scene error"), 1) << where;
}

// The text "wide" must fail for its type and not for its range. For vectors one component beyond
// the limit is enough, as in [0, -1e9, 0].
INSTANTIATE_TEST_SUITE_P(
    Navigation, FieldLimits,
    ::testing::Values(LimitCase{"NavMeshAgent", "radius", "100000", "out of range (0.01 to 1)"},
                      LimitCase{"NavMeshAgent", "radius", "0", "out of range"},
                      LimitCase{"NavMeshAgent", "radius", "0.3", ""},
                      LimitCase{"NavMeshAgent", "speed", "-1", "out of range (0 to 100)"},
                      LimitCase{"NavMeshAgent", "speed", "3.5", ""},
                      LimitCase{"NavMeshAgent", "height", "1e30", "out of range"},
                      LimitCase{"NavMeshAgent", "stoppingDistance", "1e9", "out of range"},
                      LimitCase{"NavMeshAgent", "acceleration", "1e9", "out of range"},
                      LimitCase{"NavMeshAgent", "angularSpeed", "1e9", "out of range"},
                      LimitCase{"NavMeshAgent", "baseOffset", "-1e9", "out of range"},
                      LimitCase{"NavMeshAgent", "radius", "\"wide\"", "expected a number"},
                      LimitCase{"NavWalkable", "size", "[150, 1, 56]", ""},
                      LimitCase{"NavWalkable", "size", "[1e9, 1, 1]", "out of range (0 to 2000)"},
                      LimitCase{"NavWalkable", "center", "[0, -1e9, 0]", "out of range"}));

// Tests the edges: 32767 is the upper limit itself and is accepted, while -32769 is one below the
// lower limit and is refused.
INSTANTIATE_TEST_SUITE_P(Ui, FieldLimits,
                         ::testing::Values(LimitCase{"Canvas", "sortingOrder", "2147483647",
                                                     "out of range (-32768 to 32767)"},
                                           LimitCase{"Canvas", "sortingOrder", "-32769",
                                                     "out of range"},
                                           LimitCase{"Canvas", "sortingOrder", "32767", ""}));

}  // namespace
}  // namespace engine::test
