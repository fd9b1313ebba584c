// Bindings: physical keys and gamepad buttons drive the game keys bound to them,
// rebinding takes effect at once, and bindings survive a restart through the store.

#include <gtest/gtest.h>

#include "engine/backends/null/MemorySettingsStore.h"
#include "engine/services/InputBindings.h"
#include "engine/services/InputService.h"

namespace engine {
namespace {

// One physical input and the full set of game keys it should press; an empty set, as for "Q",
// means that it is bound to nothing.
struct DriveCase {
  const char* physical;  // a key name, or "pad:N" for gamepad button N
  std::vector<Key> keys;
};

class BindingDriveTest : public ::testing::TestWithParam<DriveCase> {};

TEST_P(BindingDriveTest, APhysicalKeyDrivesEveryKeyBoundToIt) {
  InputService in;
  const std::string p = GetParam().physical;
  // The button number follows the four characters of the prefix, so "pad:13" gives 13.
  if (p.starts_with("pad:")) in.setPadButton(std::stoi(p.substr(4)), true);
  else ASSERT_TRUE(in.setKey(p, true)) << p;
  // Goes through all the game keys, not just the expected ones, so a binding too many fails as
  // surely as one that is missing.
  for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
    const Key key = static_cast<Key>(k);
    const bool want =
        std::find(GetParam().keys.begin(), GetParam().keys.end(), key) != GetParam().keys.end();
    // keyDown reports a press made in the current frame, so it is read with no beginFrame after
    // the press.
    EXPECT_EQ(in.keyDown(key), want) << p << " -> " << keyName(key);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Defaults, BindingDriveTest,
    ::testing::Values(DriveCase{"Escape", {Key::Back, Key::Pause}},
                      DriveCase{"Enter", {Key::Enter, Key::Interact}},
                      DriveCase{"Space", {Key::Space, Key::Interact, Key::Brake, Key::Ascend}},
                      DriveCase{"R", {Key::Reset}}, DriveCase{"pad:3", {Key::Reset}},
                      DriveCase{"L", {Key::HeadLight}}, DriveCase{"pad:10", {Key::Ascend}},
                      DriveCase{"E", {Key::Interact}}, DriveCase{"Tab", {Key::Tab}},
                      DriveCase{"RightShift", {Key::LeftShift}}, DriveCase{"Q", {}},
                      DriveCase{"pad:0", {Key::Space, Key::Interact}},
                      DriveCase{"pad:6", {Key::Pause}}, DriveCase{"pad:1", {Key::Back}},
                      DriveCase{"pad:13", {Key::Left}}));

// Return and E both drive Interact by default. Letting go of Return must not count as a release
// while E is still held; keyUp comes only with the second one.
TEST(InputBindings, TwoPhysicalKeysOnOneGameKeyReleaseOnlyWhenBothAreUp) {
  InputService in;
  in.setScancode(scancode::Return, true);
  in.setScancode(scancode::E, true);
  in.setScancode(scancode::Return, false);
  EXPECT_TRUE(in.key(Key::Interact));
  EXPECT_FALSE(in.keyUp(Key::Interact));
  in.setScancode(scancode::E, false);
  EXPECT_TRUE(in.keyUp(Key::Interact));
  in.beginFrame();
  // Unlike setScancode, this needs no matching release call: the next beginFrame lets the key go.
  in.pressScancode(scancode::Escape);
  EXPECT_TRUE(in.keyDown(Key::Pause));
  in.beginFrame();
  EXPECT_FALSE(in.key(Key::Pause)) << "a tap releases at the next frame";
}

TEST(InputBindings, ARebindingTakesEffectAndSurvivesARestart) {
  MemorySettingsStore store;
  {
    InputService in;
    in.setBinding(Key::Interact, {{scancodeFromName("G").value()}, {padbutton::Y}});
    // Saves the binding of this one game key, so the store holds nothing for Pause and the later
    // load must fall back to its defaults.
    in.bindings().save(store, Key::Interact);
    in.setKey("E", true);
    EXPECT_FALSE(in.key(Key::Interact)) << "E is no longer bound";
    in.setKey("G", true);
    EXPECT_TRUE(in.keyDown(Key::Interact));
  }
  EXPECT_EQ(store.getInt("bind.Interact.key0", 0), scancodeFromName("G").value());
  // An unused slot is written as -1, not left out.
  EXPECT_EQ(store.getInt("bind.Interact.key1", 0), -1);
  EXPECT_EQ(store.getInt("bind.Interact.pad0", 0), padbutton::Y);
  // A second service with the same store stands for the restart; it shares nothing else with the
  // first.
  InputService again;
  again.loadBindings(store);
  EXPECT_EQ(again.bindings().of(Key::Interact),
            (Binding{{scancodeFromName("G").value()}, {padbutton::Y}}));
  EXPECT_EQ(again.bindings().of(Key::Pause), InputBindings::defaults(Key::Pause))
      << "keys never rebound keep their defaults";
}

// A bad entry is dropped by itself and the good ones are kept. P, stored in the second slot,
// becomes the only key, and the refused button leaves the pad list empty instead of bringing back
// the default one.
TEST(InputBindings, StoredValuesOutOfRangeAreSkipped) {
  MemorySettingsStore store;
  store.setInt("bind.Pause.key0", 99999);
  store.setInt("bind.Pause.key1", scancode::P);
  store.setInt("bind.Pause.pad0", 77);
  InputService in;
  in.loadBindings(store);
  EXPECT_EQ(in.bindings().of(Key::Pause), (Binding{{scancode::P}, {}}));
}

TEST(InputBindings, ScancodeNamesRoundTrip) {
  for (int code = 1; code < scancode::Count; ++code) {
    const std::string_view name = scancodeName(code);
    // Codes without a name are passed over, since there is no text to turn back into a code.
    if (!name.empty()) {
      EXPECT_EQ(scancodeFromName(name), code) << name;
    }
  }
  EXPECT_EQ(scancodeFromName("Enter"), scancode::Return);
  EXPECT_EQ(scancodeFromName("Back"), std::nullopt) << "Back is a game key, not a physical one";
}

}  // namespace
}  // namespace engine
