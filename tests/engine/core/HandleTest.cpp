// Handles hand out only what their slot holds, as the type asked for.
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Takes handles to components and objects of a World, made from a pointer or rebuilt by fromSlot
// from a slot index and generation. Speaker has a second polymorphic base before Component, so a
// handle that gave out the Component address unadjusted would return a wrong Speaker pointer.
// Slots are also read as types they do not hold, and an old handle is asked again after its slot
// was freed.
struct Listener {
  virtual ~Listener() = default;
  int heard = 0;
};
// Component is not the first base: its address differs from the object's.
struct Speaker : Listener, Component {
  int volume = 7;
};
struct Other : Component {};

TEST(Handles, ADerivedComponentComesBackAtItsOwnAddress) {
  World w;
  auto* s = w.create("S")->addComponent<Speaker>();
  Handle<Speaker> h(s);
  ASSERT_EQ(h.get(), s);
  EXPECT_EQ(h->volume, 7);
  EXPECT_EQ(Handle<Component>(s).get(), static_cast<Component*>(s));
}

TEST(Handles, ASlotReadAsTheWrongTypeIsEmpty) {
  World w;
  Object* o = w.create("S");
  auto* s = o->addComponent<Speaker>();
  const Handle<Speaker> speaker(s);
  const Handle<Object> object(o);
  struct Row {
    const char* what;
    bool empty;
  };
  // Index and generation are right in each row, so only the check of the asked type can make the
  // handle empty.
  const Row rows[] = {
      {"a component slot as another component type",
       !Handle<Other>::fromSlot(speaker.slotIndex(), speaker.slotGeneration())},
      {"a component slot as an object",
       !Handle<Object>::fromSlot(speaker.slotIndex(), speaker.slotGeneration())},
      {"an object slot as a component",
       !Handle<Component>::fromSlot(object.slotIndex(), object.slotGeneration())},
      {"an object slot as a component type",
       !Handle<Speaker>::fromSlot(object.slotIndex(), object.slotGeneration())},
  };
  for (const Row& r : rows) EXPECT_TRUE(r.empty) << r.what;
  EXPECT_EQ(Handle<Speaker>::fromSlot(speaker.slotIndex(), speaker.slotGeneration()).get(), s);
  EXPECT_EQ(Handle<Component>::fromSlot(speaker.slotIndex(), speaker.slotGeneration()).get(), s);
}

TEST(Handles, AReusedSlotDoesNotAnswerAnOldHandle) {
  World w;
  Object* o = w.create("S");
  Handle<Speaker> old(o->addComponent<Speaker>());
  w.destroy(o);
  // Carries out the pending destruction without running a frame, so that the slot is free before T
  // registers its component.
  w.flushDestructions();
  // The next registration takes the freed slot with a new generation.
  auto* other = w.create("T")->addComponent<Other>();
  EXPECT_FALSE(old);
  EXPECT_EQ(Handle<Other>(other).get(), other);
}

}  // namespace
