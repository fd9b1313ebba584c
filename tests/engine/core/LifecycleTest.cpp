// Lifecycle order, activation, destruction and finding.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Drives a World through creation, activation, frames and destruction, and compares the callbacks
// that ran with an expected list. Recorder, Updater and Meddler append lines such as "a.awake" to
// the vector behind this pointer; the Lifecycle fixture points it at its own events for the length
// of a test. take() hands over the lines so far and empties the list, so a comparison covers only
// what happened since the last take().
std::vector<std::string>* g_events = nullptr;

struct Recorder : Component {
  std::string id;
  explicit Recorder(std::string i = "r") : id(std::move(i)) {}
  void note(const char* what) {
    // TearDown nulls the pointer before the fixture's World is destroyed, so a callback made
    // during that destruction records nothing.
    if (g_events) g_events->push_back(id + "." + what);
  }
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("late"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
};

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { g_events = &events; }
  void TearDown() override { g_events = nullptr; }
  void frame() { w.frame(1.0f / 60); }
  std::vector<std::string> take() {
    auto e = std::move(events);
    events.clear();
    return e;
  }
  std::vector<std::string> events;
  World w;
};

using V = std::vector<std::string>;

TEST_F(Lifecycle, BuiltTreeWakesEveryoneBeforeAnyStart) {
  // createBuilding holds the callbacks back while the tree is put together. activateBuilt then
  // wakes it from the top down, each component getting awake and enable before the next one's
  // turn; start waits for the frame, where each kind of callback runs over both components before
  // the next kind begins.
  Object* a = w.createBuilding("A", nullptr);
  Object* b = w.createBuilding("B", a);
  a->addComponent<Recorder>("a");
  b->addComponent<Recorder>("b");
  EXPECT_TRUE(take().empty()) << "no callback while building";
  w.activateBuilt(a);
  EXPECT_EQ(take(), (V{"a.awake", "a.enable", "b.awake", "b.enable"}));
  frame();
  EXPECT_EQ(take(), (V{"a.start", "b.start", "a.update", "b.update", "a.late", "b.late"}));
}

TEST_F(Lifecycle, DeepBuiltTreesWakeAtEveryLevel) {
  Object* a = w.createBuilding("A", nullptr);
  Object* b = w.createBuilding("B", a);
  Object* c = w.createBuilding("C", b);
  Object* d = w.createBuilding("D", c);
  // Only the deepest object has a component, so the waking must pass through three levels that
  // have none.
  d->addComponent<Recorder>("d");
  w.activateBuilt(a);
  EXPECT_EQ(take(), (V{"d.awake", "d.enable"}));
  EXPECT_TRUE(d->activeInHierarchy());
  EXPECT_EQ(w.find("D"), d);
}

TEST_F(Lifecycle, DisabledComponentAwakesButDoesNotStartUntilEnabled) {
  Object* a = w.createBuilding("A", nullptr);
  auto* r = a->addComponent<Recorder>("a");
  // The flag is cleared before activation: awake follows the object and still runs, while enable
  // and start wait for setEnabled(true).
  r->setEnabledFlag(false);
  w.activateBuilt(a);
  frame();
  EXPECT_EQ(take(), (V{"a.awake"}));
  r->setEnabled(true);
  EXPECT_EQ(take(), (V{"a.enable"}));
  frame();
  EXPECT_EQ(take(), (V{"a.start", "a.update", "a.late"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivation) {
  Object* a = w.create("A");
  a->setActive(false);
  // The object is already inactive here, so adding the component wakes nothing. The first
  // setActive(true) brings awake and enable, the later one enable alone.
  a->addComponent<Recorder>("a");
  frame();
  EXPECT_TRUE(take().empty());
  a->setActive(true);
  EXPECT_EQ(take(), (V{"a.awake", "a.enable"}));
  a->setActive(false);
  EXPECT_EQ(take(), (V{"a.disable"}));
  a->setActive(true);
  EXPECT_EQ(take(), (V{"a.enable"})) << "awake runs once only";
}

TEST_F(Lifecycle, ParentDeactivationReachesChildrenButKeepsTheirOwnFlag) {
  Object* p = w.create("P");
  Object* c = w.create("C", p);
  c->addComponent<Recorder>("c");
  take();
  p->setActive(false);
  EXPECT_TRUE(c->activeSelf());
  EXPECT_FALSE(c->activeInHierarchy());
  EXPECT_EQ(take(), (V{"c.disable"}));
  EXPECT_EQ(w.find("C"), nullptr) << "inactive objects are never found";
}

TEST_F(Lifecycle, DestructionHappensAtEndOfFrameAndHandlesReadEmpty) {
  Object* a = w.create("A");
  Object* child = w.create("Child", a);
  child->addComponent<Recorder>("c");
  Handle<Object> ha(a), hc(child);
  frame();
  take();
  w.destroy(a);
  EXPECT_TRUE(ha) << "still there until the frame ends";
  // This frame still updates the doomed child, then disables and destroys it at its end.
  frame();
  EXPECT_EQ(take(), (V{"c.update", "c.late", "c.disable", "c.destroy"}));
  EXPECT_FALSE(ha);
  EXPECT_FALSE(hc) << "children go with their parent";
}

// Only an update, between components that keep the base callbacks (skipped once they
// said so): the ones that have theirs keep being called, in order, as others leave and
// the live list closes up, and as new ones come.
struct Quiet : Component {};
struct Updater : Component {
  std::string id;
  explicit Updater(std::string i) : id(std::move(i)) {}
  void update() override {
    if (g_events) g_events->push_back(id + ".update");
  }
};

TEST_F(Lifecycle, ComponentsWithoutTheirOwnCallbacksAreSkippedNotTheOthers) {
  Object* a = w.create("A");
  Quiet* q1 = a->addComponent<Quiet>();
  a->addComponent<Updater>("x");
  a->addComponent<Quiet>();
  Object* b = w.create("B");
  b->addComponent<Updater>("y");
  frame();
  frame();
  EXPECT_EQ(take(), (V{"x.update", "y.update", "x.update", "y.update"}));
  q1->setEnabled(false);  // leaves the live list, which closes up at the frame's end
  frame();
  b->addComponent<Quiet>();
  b->addComponent<Updater>("z");
  frame();
  frame();
  // One frame with x and y gives 2 lines, then two frames with z as well give 3 each: 8 in all.
  EXPECT_EQ(take(), (V{"x.update", "y.update", "x.update", "y.update", "z.update", "x.update",
                       "y.update", "z.update"}));
}

// What one component's update does to the others takes effect within the same pass: one it
// disables is not updated after it; one it enables again is late-updated in this frame and
// updated from the next; one it adds starts in the next frame.
struct Meddler : Component {
  std::function<void()> onUpdate;
  void update() override {
    if (g_events) g_events->push_back("m.update");
    if (onUpdate) onUpdate();
  }
};

TEST_F(Lifecycle, ChangesMadeDuringAnUpdatePassReachTheComponentsAfter) {
  Object* a = w.create("A");
  auto* m = a->addComponent<Meddler>();
  a->addComponent<Quiet>();
  auto* later = a->addComponent<Recorder>("b");
  frame();
  take();
  // The Recorder comes after the Meddler in the pass, so it is disabled before its turn and gets
  // neither update nor lateUpdate.
  m->onUpdate = [&] { later->setEnabled(false); };
  frame();
  EXPECT_EQ(take(), (V{"m.update", "b.disable"}));
  m->onUpdate = [&] {
    later->setEnabled(true);
    a->addComponent<Recorder>("c");
    m->onUpdate = nullptr;
  };
  frame();
  EXPECT_EQ(take(), (V{"m.update", "b.enable", "c.awake", "c.enable", "b.late"}));
  frame();
  EXPECT_EQ(take(), (V{"c.start", "m.update", "b.update", "c.update", "b.late", "c.late"}));
}

TEST_F(Lifecycle, DelayedDestructionCountsGameTime) {
  Object* a = w.create("A");
  Handle<Object> h(a);
  // The delay is 1 s of game time. 59 frames of 1/60 s make about 0.983 s, just short of it; the
  // 120 frames at scale 0 add nothing. Two more frames at scale 1 pass the mark, the second
  // leaving room for rounding in the summed steps.
  w.destroy(a, 1.0);
  for (int i = 0; i < 59; ++i) frame();
  EXPECT_TRUE(h);
  w.time().timeScale = 0;
  for (int i = 0; i < 120; ++i) frame();
  EXPECT_TRUE(h) << "a stopped clock delays the destruction";
  w.time().timeScale = 1;
  frame();
  frame();
  EXPECT_FALSE(h);
}

TEST_F(Lifecycle, FindOperationsSeeOnlyActiveObjects) {
  Object* a = w.create("A");
  a->setTag("wakeup");
  Object* b = w.create("B");
  b->setTag("wakeup");
  Object* c = w.create("C", b);
  c->setTag("wakeup");
  c->addComponent<Recorder>("c");
  EXPECT_EQ(w.findWithTag("wakeup"), a);
  EXPECT_EQ(w.findAllWithTag("wakeup").size(), 3u);
  EXPECT_EQ(w.findAll<Recorder>().size(), 1u);
  // Hides c as well, which sits below b and keeps its own flag.
  b->setActive(false);
  EXPECT_EQ(w.findAllWithTag("wakeup"), (std::vector<Object*>{a}));
  EXPECT_TRUE(w.findAll<Recorder>().empty());
  EXPECT_EQ(w.findPath("/B/C"), c) << "paths find inactive objects too";
  EXPECT_EQ(w.findWithTag("Wakeup"), nullptr) << "tags compare exactly";
}

TEST_F(Lifecycle, TagSearchesKeepHierarchyOrderAsTagsAndParentsChange) {
  // Tagged last to first, so that the order found is the hierarchy's, not the tagging's.
  Object* r1 = w.create("R1");
  Object* r2 = w.create("R2");
  Object* a = w.create("A", r1);
  Object* b = w.create("B", r1);
  Object* c = w.create("C", a);
  for (Object* o : {b, c, r2, a}) o->setTag("t");
  // Depth first: R1's child A, then A's child C, then R1's second child B, and last the other root
  // R2.
  EXPECT_EQ(w.findAllWithTag("t"), (std::vector<Object*>{a, c, b, r2}));
  EXPECT_EQ(w.findWithTag("t"), a);
  b->setParent(c);  // now below C: after it
  a->setTag("other");
  EXPECT_EQ(w.findAllWithTag("t"), (std::vector<Object*>{c, b, r2}));
  EXPECT_EQ(w.findWithTag("other"), a);
  a->setTag("");
  EXPECT_EQ(w.findWithTag("other"), nullptr) << "an untagged object is found by no tag";
  w.destroy(c);  // C and B with it
  frame();
  EXPECT_EQ(w.findAllWithTag("t"), (std::vector<Object*>{r2}));
  Object* built = w.createBuilding("Built", nullptr);
  built->setTag("t2");
  EXPECT_EQ(w.findWithTag("t2"), nullptr) << "an object being built is not active yet";
  w.activateBuilt(built);
  EXPECT_EQ(w.findWithTag("t2"), built);
}

TEST_F(Lifecycle, PersistentObjectsSurviveUnload) {
  Object* keep = w.create("Keep");
  w.dontDestroyOnLoad(keep);
  Object* gone = w.create("Gone");
  Handle<Object> hk(keep), hg(gone);
  // No frame runs between the unload and the checks, so Gone must be destroyed within this call.
  w.unloadScene();
  EXPECT_TRUE(hk);
  EXPECT_FALSE(hg);
}

TEST_F(Lifecycle, WorldTransformsComposeThroughParents) {
  Object* p = w.create("P");
  p->local().position = {10, 0, 0};
  // A turn of 90 degrees about y carries the child's local +z onto +x: (0, 0, 1) becomes (1, 0,
  // 0), and with the parent at x = 10 the child's world position is x = 11, z = 0.
  p->setEulerAngles({0, 90, 0});
  Object* c = w.create("C", p);
  c->local().position = {0, 0, 1};
  glm::vec3 pos = c->position();
  EXPECT_NEAR(pos.x, 11, 1e-4);
  EXPECT_NEAR(pos.z, 0, 1e-4);
  // This is a world position under a moved and turned parent, so the local one has to be worked
  // back through the parent's transform.
  c->setPosition({5, 1, 5});
  EXPECT_NEAR(c->position().x, 5, 1e-4);
  EXPECT_NEAR(c->position().y, 1, 1e-4);
  EXPECT_NEAR(p->eulerAngles().y, 90, 1e-3);
  p->setEulerAngles({0, 270, 0});
  EXPECT_NEAR(p->eulerAngles().y, 270, 1e-3) << "angles read back as 0..360";
}

}  // namespace
