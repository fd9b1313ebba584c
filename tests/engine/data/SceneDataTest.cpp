// Scenes and templates from data: binding, templates, loads, and every kind of bad data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneData.h"
#include "engine/services/StandardWorld.h"
#include "support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Writes small scene and template files into a temporary folder, loads them through a World whose
// scene manager reads from SceneData, and checks the objects, callbacks and error lines that come
// out. Target and Probe are registered by name with their operations and fields, so that the JSON
// can address them. Good data is checked for bound values, references and lifecycle order; bad
// data must be refused with a line that names the fault. The last part generates template sets too
// deep or too large to expand. Probe logs its callbacks through this pointer, which the fixture
// sets for each test.
std::vector<std::string>* g_events = nullptr;

// Receives the operations that a Probe's onClick names, with no argument, an int or a text;
// lastArg and text show what arrived.
struct Target : Component {
  int hits = 0;
  int lastArg = 0;
  std::string text;
  void Hit() { ++hits; }
  void HitWith(int n) {
    ++hits;
    lastArg = n;
  }
  void Say(const std::string& s) { text = s; }
};

// Has a field for each kind of data the tests bind, from plain numbers to handles, a template and
// a click list. The initial values differ from those in FieldsOfEveryKindAreBound, so a field left
// unbound shows there.
struct Probe : Component {
  float speed = 1;
  int count = 0;
  bool flag = false;
  std::string label;
  glm::vec3 offset{0};
  std::vector<float> weights;
  Handle<Object> other;
  Handle<Target> target;
  std::vector<Handle<Object>> list;
  TemplateRef spawn;
  OnClick onClick;
  int created = 0;
  void awake() override {
    if (g_events) g_events->push_back(object().name() + ".awake");
  }
  void onEnable() override {
    if (g_events) g_events->push_back(object().name() + ".enable");
  }
  void start() override {
    if (g_events) g_events->push_back(object().name() + ".start");
  }
  void onDestroy() override {
    if (g_events) g_events->push_back(object().name() + ".destroy");
  }
};

class SceneDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& reg = Registry::instance();
    reg.add<Target>("Target")
        .op("Hit", &Target::Hit)
        .op("HitWith", &Target::HitWith)
        .op("Say", &Target::Say);
    reg.add<Probe>("Probe")
        .field("speed", &Probe::speed)
        .field("count", &Probe::count)
        .field("flag", &Probe::flag)
        .field("label", &Probe::label)
        .field("offset", &Probe::offset)
        .field("weights", &Probe::weights)
        .field("other", &Probe::other)
        .field("target", &Probe::target)
        .field("list", &Probe::list)
        .field("spawn", &Probe::spawn)
        .field("onClick", &Probe::onClick);
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "templates");
    fs::create_directories(dir / "materials");
    // A material named Red lies next to the templates: the "unknown asset" row asks for Red as a
    // template and must not be given it.
    write("materials/Red.json", "{}");
    data = std::make_unique<SceneData>(dir, reg);
    // The World gets a bare pointer. data is declared before w, so at the end of a test the World
    // is destroyed first and its source after it.
    w.scenes().setSource(data.get());
    g_events = &events;
  }
  void TearDown() override { g_events = nullptr; }
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // anything reads it.
  void write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
  // Wraps the objects in a scene file and puts the scene's name in the build list, without which a
  // load is refused. Writing a scene again replaces its text and adds no second entry to the list.
  void scene(const std::string& name, const std::string& objects) {
    write("scenes/" + name + ".json", "{\"objects\": [" + objects + "]}");
    auto list = w.scenes().buildList();
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
    w.scenes().setBuildList(list);
  }
  const fdtest::TempDir tmp;  // one folder per test, removed with it
  const fs::path dir = tmp.path();
  std::unique_ptr<SceneData> data;
  std::vector<std::string> events;
  World w{standardWorldContext()};
};

TEST_F(SceneDataTest, FieldsOfEveryKindAreBound) {
  write("templates/Thing.json",
        R"({"root": {"name": "Thing", "components": [{"type": "Target"}]}})");
  // References go by id, "t", not by the name T. The same id gives the object for other and its
  // Target component for target, as the type of each handle asks.
  scene("A", R"(
    {"id": "t", "name": "T", "components": [{"type": "Target"}]},
    {"id": "p", "name": "P", "components": [{"type": "Probe", "fields": {
      "speed": 2.5, "count": 7, "flag": true, "label": "hi", "offset": [1, 2, 3],
      "weights": [0.5, 1], "other": "t", "target": "t", "list": ["t", null], "spawn": "Thing",
      "onClick": [{"object": "t", "component": "Target", "op": "HitWith", "arg": 4},
                  {"object": "t", "component": "Target", "op": "Say", "arg": "hello"}]}}]})");
  ASSERT_TRUE(w.scenes().loadNow("A"));
  auto* p = w.find("P")->get<Probe>();
  Object* t = w.find("T");
  EXPECT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->count, 7);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->label, "hi");
  EXPECT_EQ(p->offset, glm::vec3(1, 2, 3));
  EXPECT_EQ(p->weights, (std::vector<float>{0.5f, 1.0f}));
  EXPECT_EQ(p->other.get(), t);
  EXPECT_EQ(p->target.get(), t->get<Target>());
  // The null keeps its place in the list as an empty handle instead of being dropped.
  ASSERT_EQ(p->list.size(), 2u);
  EXPECT_FALSE(p->list[1]);
  ASSERT_TRUE(p->spawn);
  // One invoke runs both entries of the list, HitWith with 4 and Say with "hello".
  p->onClick.invoke();
  EXPECT_EQ(t->get<Target>()->lastArg, 4);
  EXPECT_EQ(t->get<Target>()->text, "hello");
  Object* made = instantiate(w, p->spawn, {5, 0, 0});
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->position().x, 5);
  EXPECT_NE(made->get<Target>(), nullptr);
}

TEST_F(SceneDataTest, TemplatesWithOverridesAndExportedIds) {
  write("templates/Cube.json", R"({"root": {"id": "root", "name": "Cube", "components": [
      {"type": "Probe", "fields": {"speed": 1, "other": "marker"}}],
      "children": [{"id": "marker", "name": "Marker", "components": [{"type": "Target"}]}]}})");
  // The override key "Marker" is the child's name, while "c2/marker" goes by ids: the instance's,
  // then the template's own. c1 refers to c2, which is listed after it, so a reference may point
  // forward in the file.
  scene("B", R"(
    {"id": "c1", "template": "Cube", "name": "Cube1", "position": [1, 0, 0],
     "overrides": {"": {"components": {"Probe": {"speed": 9, "target": "c2/marker"}}},
                   "Marker": {"active": false}}},
    {"id": "c2", "template": "Cube", "name": "Cube2"})");
  ASSERT_TRUE(w.scenes().loadNow("B"));
  auto* p1 = w.find("Cube1")->get<Probe>();
  EXPECT_EQ(p1->speed, 9);
  EXPECT_EQ(p1->other->path(), "/Cube1/Marker") << "template-local ids resolve inside the instance";
  EXPECT_EQ(p1->target->object().path(), "/Cube2/Marker") << "the scene reaches into an instance";
  EXPECT_FALSE(w.findPath("/Cube1/Marker")->activeSelf());
}

TEST_F(SceneDataTest, LoadAtEndOfFrameRunsCreationBeforeAnyStartAndKeepsSurvivors) {
  // Keep must live through the load and Old must not. The file gives Keep a count of 1, which the
  // test changes to 42, so that a survivor can be told from an object built again from the data.
  scene(
      "One",
      R"({"name": "Keep", "persistent": true, "components": [{"type": "Probe", "fields": {"count": 1}}]},
                  {"name": "Old", "components": [{"type": "Probe"}]})");
  scene(
      "Two",
      R"({"name": "N1", "components": [{"type": "Probe"}]}, {"name": "N2", "components": [{"type": "Probe"}]})");
  ASSERT_TRUE(w.scenes().loadNow("One"));
  // Runs the start callbacks of the first scene now, so that they cannot turn up among the events
  // of the load.
  w.frame(1.0f / 60);
  w.find("Keep")->get<Probe>()->count = 42;
  events.clear();
  w.scenes().load("Two");
  EXPECT_EQ(w.scenes().activeName(), "One") << "nothing happens before the frame ends";
  w.frame(1.0f / 60);
  EXPECT_EQ(w.scenes().activeName(), "Two");
  // Old goes before a new object wakes, and Keep leaves no line at all. No start is listed,
  // because that belongs to the next frame, when both objects have woken.
  EXPECT_EQ(events, (std::vector<std::string>{"Old.destroy", "N1.awake", "N1.enable", "N2.awake",
                                              "N2.enable"}));
  events.clear();
  w.frame(1.0f / 60);
  EXPECT_EQ(events, (std::vector<std::string>{"N1.start", "N2.start"}));
  ASSERT_NE(w.find("Keep"), nullptr);
  EXPECT_EQ(w.find("Keep")->get<Probe>()->count, 42) << "a survivor keeps its state";
  EXPECT_EQ(w.find("Old"), nullptr);
}

TEST_F(SceneDataTest, LoadingTheCurrentSceneStartsItAfresh) {
  scene("One", R"({"name": "P", "components": [{"type": "Probe"}]})");
  ASSERT_TRUE(w.scenes().loadNow("One"));
  w.find("P")->get<Probe>()->count = 5;
  w.scenes().load("One");
  w.frame(1.0f / 60);
  EXPECT_EQ(w.find("P")->get<Probe>()->count, 0);
}

TEST_F(SceneDataTest, UnknownOrMissingScenesKeepTheCurrentOne) {
  scene("One", R"({"name": "P"})");
  ASSERT_TRUE(w.scenes().loadNow("One"));
  LogCapture log;
  w.scenes().load("Nowhere");
  w.frame(1.0f / 60);
  EXPECT_TRUE(log.contains("\"Nowhere\" is not in the build list"));
  auto list = w.scenes().buildList();
  // In the list but with no file written for it, so it passes the build list check and fails only
  // at the reading.
  list.push_back("Gone");
  w.scenes().setBuildList(list);
  w.scenes().load("Gone");
  w.frame(1.0f / 60);
  EXPECT_TRUE(log.contains("the scene file is missing"));
  EXPECT_EQ(w.scenes().activeName(), "One");
  EXPECT_NE(w.find("P"), nullptr);
}

TEST_F(SceneDataTest, InstantiationRunsCreationDuringTheCall) {
  write("templates/Thing.json",
        R"({"root": {"name": "Thing", "components": [{"type": "Probe"}]}})");
  TemplateRef t{"Thing", data->findTemplate("Thing")};
  ASSERT_TRUE(t);
  events.clear();
  Object* o = instantiate(w, t);
  EXPECT_EQ(events, (std::vector<std::string>{"Thing.awake", "Thing.enable"}));
  events.clear();
  w.frame(1.0f / 60);
  EXPECT_EQ(events, (std::vector<std::string>{"Thing.start"}));
  EXPECT_NE(instantiate(w, t), o) << "each copy is fresh";
}

// One row of the table of broken scenes. what labels the row in failure messages; objects goes
// between the brackets of the scene's object list, so it may hold several objects.
struct BadCase {
  const char* what;
  const char* objects;
  const char* mustName;  // text the error line must hold, besides the file
};

class BadScene : public SceneDataTest, public ::testing::WithParamInterface<BadCase> {};

// A good scene is loaded first, so that the refused one has something to leave in place. The
// refusal must show in the return value, in the absence of callbacks and in the scene still
// current, and the log must hold exactly one scene error with the file and the fault.
TEST_P(BadScene, NeverHalfLoadsAndNamesTheFault) {
  const BadCase& c = GetParam();
  // Holds a Target and no Probe, which the row that overrides a missing component relies on.
  write("templates/Box.json", R"({"root": {"name": "Box", "components": [{"type": "Target"}]}})");
  scene("Good", R"({"name": "Before"})");
  ASSERT_TRUE(w.scenes().loadNow("Good"));
  scene("Bad", c.objects);
  LogCapture log;
  events.clear();
  EXPECT_FALSE(w.scenes().loadNow("Bad"));
  EXPECT_TRUE(events.empty()) << "no component of the broken scene ran";
  EXPECT_EQ(w.scenes().activeName(), "Good");
  EXPECT_NE(w.find("Before"), nullptr);
  std::vector<std::string> lines;
  for (auto& l : log.lines())
    if (l.find("scene error") != std::string::npos) lines.push_back(l);
  ASSERT_EQ(lines.size(), 1u) << c.what;
  EXPECT_NE(lines[0].find("Bad.json"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(c.mustName), std::string::npos) << c.what << ": " << lines[0];
  auto faults = data->checkScene("Bad");
  EXPECT_FALSE(faults.empty());
}

// The expected texts follow the form of the error line: the object's path, then component and
// field where they apply, then the reason. In the first row the bad component sits on a child, so
// the path must read /A/B; in the onClick row, [0] is the entry's place in the click list.
INSTANTIATE_TEST_SUITE_P(
    Table, BadScene,
    ::testing::Values(
        BadCase{"unknown type",
                R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]})",
                "/A/B: unknown component type \"Nope\""},
        BadCase{"unknown field",
                R"({"name": "A", "components": [{"type": "Probe", "fields": {"sped": 1}}]})",
                "/A: Probe.sped: unknown field"},
        BadCase{"wrong kind",
                R"({"name": "A", "components": [{"type": "Probe", "fields": {"count": "x"}}]})",
                "/A: Probe.count: expected a 32-bit integer, got a string"},
        BadCase{"fraction for an integer",
                R"({"name": "A", "components": [{"type": "Probe", "fields": {"count": 1.5}}]})",
                "Probe.count: expected a 32-bit integer"},
        BadCase{"dangling reference",
                R"({"name": "A", "components": [{"type": "Probe", "fields": {"other": "ghost"}}]})",
                "/A: Probe.other: dangling reference to \"ghost\""},
        BadCase{
            "component reference without the component",
            R"({"id": "x", "name": "X"}, {"name": "A", "components": [{"type": "Probe", "fields": {"target": "x"}}]})",
            "Probe.target: object \"x\" has no component"},
        BadCase{"unknown operation",
                R"({"id": "t", "name": "T", "components": [{"type": "Target"}]},
                   {"name": "A", "components": [{"type": "Probe", "fields": {"onClick": [{"object": "t", "component": "Target", "op": "Fly"}]}}]})",
                "/A: Probe.onClick: [0]: unknown operation \"Fly\" of Target"},
        BadCase{"wrong argument",
                R"({"id": "t", "name": "T", "components": [{"type": "Target"}]},
                   {"name": "A", "components": [{"type": "Probe", "fields": {"onClick": [{"object": "t", "component": "Target", "op": "HitWith", "arg": "two"}]}}]})",
                "takes int argument"},
        BadCase{"duplicate id", R"({"id": "d", "name": "A"}, {"id": "d", "name": "B"})",
                "/B: duplicate id \"d\""},
        BadCase{"unknown template", R"({"template": "Nope", "name": "A"})",
                "/A: unknown or broken template \"Nope\""},
        BadCase{
            "override of a missing component",
            R"({"template": "Box", "name": "A", "overrides": {"": {"components": {"Probe": {"speed": 1}}}}})",
            "/A: overrides: the template's object has no Probe component"},
        BadCase{"unknown asset",
                R"({"name": "A", "components": [{"type": "Probe", "fields": {"spawn": "Red"}}]})",
                "Probe.spawn: unknown template \"Red\""},
        BadCase{"unknown object key", R"({"name": "A", "colour": 1})",
                "/A: unknown key \"colour\""},
        BadCase{"vector of the wrong size", R"({"name": "A", "position": [1, 2]})",
                "/A: position: expected [x, y, z]"}));

TEST_F(SceneDataTest, UnreadableFileIsNamed) {
  write("scenes/Broken.json", "{\"objects\": [ {\"name\": ");
  w.scenes().setBuildList({"Broken"});
  LogCapture log;
  EXPECT_FALSE(w.scenes().loadNow("Broken"));
  EXPECT_TRUE(log.contains("Broken.json: not valid JSON"));
}

TEST_F(SceneDataTest, VeryDeepNestingIsRefusedNotFollowed) {
  // 100000 brackets are far past the limit of 128. A reader that called itself for each level
  // could run out of stack before it reported anything.
  std::string deep = "{\"objects\": [{\"name\": \"A\", \"x\": " + std::string(100000, '[') +
                     std::string(100000, ']') + "}]}";
  write("scenes/Deep.json", deep);
  w.scenes().setBuildList({"Deep"});
  LogCapture log;
  EXPECT_FALSE(w.scenes().loadNow("Deep"));
  EXPECT_TRUE(log.contains("Deep.json: not valid JSON: nesting deeper than 128"))
      << log.lines().front();
}

TEST_F(SceneDataTest, SelfIncludingTemplateIsAFaultNotALoop) {
  write("templates/Loop.json",
        R"({"root": {"name": "L", "children": [{"template": "Loop", "name": "Inner"}]}})");
  // The template's child includes the template itself, so following it would never end; the check
  // must return with a line that names Loop.
  auto faults = data->checkTemplate("Loop");
  ASSERT_FALSE(faults.empty());
  EXPECT_NE(faults[0].find("Loop"), std::string::npos);
}

}  // namespace

namespace {

// Template sets that would exhaust the stack or the memory if followed: each must be
// refused by the check and by the load, with a line naming the way there.
struct HostileTemplates {
  const char* name;
  // Gets the function that writes a file from a relative path and a text, so that a row, which is
  // built before its fixture exists, can fill the folder of the running test.
  std::function<void(const std::function<void(const std::string&, const std::string&)>&)> write;
  const char* top;  // the template the scene includes
  const char* expected;
};

// Pads to four digits, 7 giving T0007, so that the order by name is also the order by number.
// T0000 then comes first by name, whether it is the outermost template of a chain or the leaf.
std::string numbered(const char* prefix, int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%s%04d", prefix, i);
  return buf;
}

// A template with `includes` copies of `next` under its root ("" for a leaf).
std::string includer(const std::string& name, const std::string& next, int includes) {
  std::string children;
  // No child is written when next is empty, whatever includes says, which ends a chain. With
  // includes = 2 and next = "T0001" the loop writes two entries for T0001, named C0 and C1, with a
  // comma before the second.
  for (int k = 0; k < includes && !next.empty(); ++k)
    children += std::string(k ? ", " : "") + R"({"template": ")" + next + R"(", "name": "C)" +
                std::to_string(k) + "\"}";
  return R"({"root": {"name": ")" + name + R"(", "children": [)" + children + "]}}";
}

class HostileTemplatesTest : public SceneDataTest,
                             public ::testing::WithParamInterface<HostileTemplates> {};

TEST_P(HostileTemplatesTest, AreRefusedByCheckAndLoadWithOneLine) {
  const HostileTemplates& c = GetParam();
  c.write([this](const std::string& rel, const std::string& text) { write(rel, text); });
  scene("Top", std::string(R"({"template": ")") + c.top + R"(", "name": "Top"})");
  std::vector<std::string> faults = data->checkAll();
  // Many templates of a set can be at fault, so the expected line may stand anywhere among those
  // reported.
  const bool named = std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
    return f.find(c.expected) != std::string::npos;
  });
  EXPECT_TRUE(named) << c.name << ": " << (faults.empty() ? "no fault" : faults.front());
  LogCapture log;
  EXPECT_FALSE(w.scenes().loadNow("Top")) << c.name;
  // However many templates are at fault, the load reports the scene once.
  EXPECT_EQ(log.count("scene error"), 1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Includes, HostileTemplatesTest,
    ::testing::Values(
        // Checked from the top: each template's check asks for the next one's.
        HostileTemplates{
            "a chain of 5000, outermost first",
            [](auto& put) {
              // T0000 includes T0001 and so on to the leaf T4999, so the expected path starts at
              // T0000.
              for (int i = 0; i < 5000; ++i)
                put("templates/" + numbered("T", i) + ".json",
                    includer(numbered("T", i), i < 4999 ? numbered("T", i + 1) : "", 1));
            },
            "T0000", "templates include each other more than 32 deep: T0000 > T0001 > T0002"},
        // Checked from the leaf: every check is shallow, the expansion is not.
        HostileTemplates{"a chain of 5000, innermost first",
                         [](auto& put) {
                           // The chain is turned round: T0000 is the leaf and T4999 the top. The
                           // expected path starts at T0032, which with T0031 down to T0000 makes
                           // 33 templates, one more than 32.
                           for (int i = 0; i < 5000; ++i)
                             put("templates/" + numbered("T", i) + ".json",
                                 includer(numbered("T", i), i > 0 ? numbered("T", i - 1) : "", 1));
                         },
                         "T4999",
                         "templates include each other more than 32 deep: T0032 > T0031 > T0030"},
        // Each level includes the next twice: 2^21 objects.
        HostileTemplates{"a template included twice per level over 21 levels",
                         [](auto& put) {
                           // There are 22 templates, each but the leaf with two copies of the
                           // next, so T0021 would stand 2^21 = 2097152 times. 22 levels stay
                           // within the depth limit of 32, so it is the number of objects that
                           // must get the set refused.
                           for (int i = 0; i <= 21; ++i)
                             put("templates/" + numbered("T", i) + ".json",
                                 includer(numbered("T", i), i < 21 ? numbered("T", i + 1) : "", 2));
                         },
                         "T0000", "expands to more than 100000 objects (templates included: "}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

}  // namespace
