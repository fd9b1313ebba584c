// Looking components up by type: the first of a type or a type derived from it, at the
// type's own address, the same answer on every call, for types that are not components too.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

struct Listener {
  virtual ~Listener() = default;
};
struct Shape : Component {};
struct Box : Shape {};
// Component is not the first base: the component's address differs from the object's.
struct Speaker : Listener, Component {
  int volume = 7;
};
struct Plain : Component {};

TEST(ComponentLookup, EachTypeFindsItsFirstMatchAtItsOwnAddressOnEveryCall) {
  World w;
  Object* o = w.create("O");
  Plain* plain = o->addComponent<Plain>();
  Speaker* speaker = o->addComponent<Speaker>();
  Box* box = o->addComponent<Box>();
  Object* bare = w.create("Bare");
  bare->addComponent<Plain>();
  for (int round = 0; round < 3; ++round) {  // later rounds answer from what was learnt
    EXPECT_EQ(o->get<Plain>(), plain);
    EXPECT_EQ(o->get<Speaker>(), speaker);
    EXPECT_EQ(o->get<Speaker>()->volume, 7);
    EXPECT_EQ(o->get<Shape>(), static_cast<Shape*>(box));
    EXPECT_EQ(o->get<Box>(), box);
    EXPECT_EQ(o->get<Listener>(), static_cast<Listener*>(speaker));
    EXPECT_EQ(o->get<Component>(), plain);
    EXPECT_EQ(bare->get<Box>(), nullptr);
    EXPECT_EQ(bare->get<Shape>(), nullptr);
    EXPECT_EQ(bare->get<Listener>(), nullptr);
  }
}

TEST(ComponentLookup, AllInChildrenGathersDerivedTypesAndSkipsInactiveObjects) {
  World w;
  Object* root = w.create("Root");
  Object* child = w.create("Child", root);
  Object* hidden = w.create("Hidden", root);
  Shape* shape = root->addComponent<Shape>();
  Box* box = child->addComponent<Box>();
  hidden->addComponent<Box>();
  child->addComponent<Plain>();
  hidden->setActive(false);
  std::vector<Shape*> shapes;
  root->getAllInChildren(shapes);
  EXPECT_EQ(shapes, (std::vector<Shape*>{shape, box}));
  std::vector<Box*> all;
  root->getAllInChildren(all, true);
  EXPECT_EQ(all.size(), 2u);
}

}  // namespace
