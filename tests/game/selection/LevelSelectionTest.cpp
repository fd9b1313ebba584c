// The household level grid on its scene (which buttons stored progress opens, what a
// level button stores before the gameplay scene loads, the time and volume it restores),
// and the vehicle modes' level lists beside it.

#include "engine/components/ui/Button.h"
#include "engine/components/ui/UiImage.h"
#include "game/selection/LevelSelection.h"
#include "game/selection/SelectionFixture.h"

namespace engine::test {
namespace {

// Drives the level grid and the vehicle mode lists through their scenes, with the settings store
// as the input and the visible objects, stored keys and requested scenes as the output. Tests fill
// the store, load the scene, run one frame and then read the buttons or click them. Loading again
// reads the same store, which is how lasting progress is checked. The recording source notes the
// selected level at the moment a scene is asked for, so the order of storing and loading can be
// tested.
class LevelGridTest : public SelectionTest {
 protected:
  /// "1 3" for the open buttons 1 and 3 (open: image on, interactable, lock hidden).
  std::string openButtons() {
    std::string out;
    for (int n = 1; n <= 10; ++n) {
      const std::string path = "Canvas/Level" + std::to_string(n);
      const bool image = component<UiImage>(path)->enabled();
      const bool button = component<Button>(path)->interactable;
      const bool unlocked = !shown(path + "/Lock");
      // The three signs of an open button must agree. A mismatch is reported with its path, and
      // the list then follows the lock.
      EXPECT_TRUE(image == button && button == unlocked) << path;
      if (unlocked) out += (out.empty() ? "" : " ") + std::to_string(n);
    }
    return out;
  }
};

struct ProgressCase {
  std::vector<std::pair<std::string, int32_t>> stored;
  const char* open;
};

TEST_F(LevelGridTest, RefreshDataOpensTheButtonsOfCompletedLevels) {
  // A key LevelN with the value 1 opens button N + 1 by itself: "Level3" alone opens button 4 and
  // leaves 2 and 3 shut. Other values, such as 2 or -1, open nothing.
  const ProgressCase cases[] = {
      {{}, "1"},
      {{{"Level1", 1}}, "1 2"},  // level index 0 completed opens the second button
      {{{"Level1", 1}, {"Level2", 1}, {"Level3", 1}}, "1 2 3 4"},
      {{{"Level3", 1}}, "1 4"},
      {{{"Level2", 2}, {"Level4", -1}, {"Level", 5}, {"SelectedLevel", 7}}, "1"},  // only 1 opens
      {{{"Level9", 1}, {"Level10", 1}}, "1 10"},  // past the last button opens nothing more
  };
  for (const ProgressCase& c : cases) {
    SCOPED_TRACE(c.open);
    // The cases share one store, so progress left by one would open buttons in the next.
    store.deleteAll();
    for (const auto& [key, value] : c.stored) store.setInt(key, value);
    load("LevelSelection");
    frames(1);
    EXPECT_EQ(openButtons(), c.open);
  }
}

TEST_F(LevelGridTest, ALevelButtonStoresItsIndexBeforeGameplayLoads) {
  store.setInt("Level1", 1);
  store.setInt("Level2", 1);
  load("LevelSelection");
  frames(1);
  click("Canvas/Level5");  // locked: nothing
  EXPECT_TRUE(source.asked.empty() || lastAsked() != "Gameplay");
  click("Canvas/Level3");
  ASSERT_FALSE(source.asked.empty());
  // Button 3 stands for index 2. The source reads the stored index while the load is being asked
  // for, so storing it after the load would fail here.
  EXPECT_EQ(source.asked.back(), (std::pair<std::string, int32_t>{"Gameplay", 2}));
  EXPECT_TRUE(shown("Canvas/Loading"));
  // Starts again from a fresh grid, since the loading view is up. Index 0 must then replace the 2
  // still in the store.
  load("LevelSelection");
  frames(1);
  click("Canvas/Level1");
  EXPECT_EQ(source.asked.back(), (std::pair<std::string, int32_t>{"Gameplay", 0}));
}

TEST_F(LevelGridTest, ArrivingFromAPausedGameRestoresTimeAndVolume) {
  world->time().timeScale = 0.0f;
  world->time().masterVolume = 0.0f;
  load("LevelSelection");
  frames(1);
  EXPECT_EQ(world->time().timeScale, 1.0f);
  EXPECT_EQ(world->time().masterVolume, 1.0f);
  click("Canvas/Back");
  EXPECT_EQ(lastAsked(), "MainMenu");
}

// --- the forest, train and helicopter lists ----------------------------------------------

class ModeListTest : public SelectionTest {
 protected:
  void open() {
    load("Mode Selection Menu");
    frames(1);
  }
  /// "1 2" for the levels of a list whose cover is hidden.
  std::string openLevels(const std::string& list) {
    std::string out;
    for (int n = 1; n <= 5; ++n)
      if (!shown("Canvas/" + list + "/Cover" + std::to_string(n)))
        out += (out.empty() ? "" : " ") + std::to_string(n);
    return out;
  }
};

TEST_F(ModeListTest, AFreshStoreOpensOneLevelPerListAndUnlockAllOpensTheRestForGood) {
  open();
  for (const char* list : {"Forest", "Train", "Helicopter"}) {
    EXPECT_TRUE(shown(std::string("Canvas/") + list)) << list;
    EXPECT_EQ(openLevels(list), "1") << list;
    EXPECT_TRUE(shown(std::string("Canvas/") + list + "/Unlock")) << list;
  }
  click("Canvas/Forest/Level2");  // covered: nothing
  EXPECT_FALSE(store.hasKey(game::keys::forestLevelNumber));
  click("Canvas/Forest/Unlock");
  EXPECT_EQ(openLevels("Forest"), "1 2 3 4 5");
  EXPECT_FALSE(shown("Canvas/Forest/Unlock"));
  EXPECT_EQ(store.getInt(game::keys::TrafficModeAllLevelsUnlocked), 1);
  EXPECT_EQ(openLevels("Train"), "1");
  // The stored number counts the open levels from the first, so 3 opens 1, 2 and 3. Loading again
  // also shows that the forest unlock came from the store.
  store.setInt(game::keys::TrainLevelUnlocked, 3);
  open();
  EXPECT_FALSE(shown("Canvas/Forest/Unlock"));
  EXPECT_EQ(openLevels("Train"), "1 2 3");
}

struct PlayCase {
  const char* list;
  const char* level;  ///< clicked before play, or ""
  const char* button;
  const char* loads;
  const char* sceneToLoad;  ///< afterwards
};

TEST_F(ModeListTest, PlayAndFreeRideLoadTheirLists_Scenes) {
  // In the third row no level is clicked, and Play loads the forest scene even from the train
  // list. In the fifth, Free loads the train scene while sceneToLoad ends as the forest one.
  const PlayCase cases[] = {
      {"Forest", "Level3", "Play", "GamePlayForest", "GamePlayForest"},
      {"Train", "Level1", "Play", "Train_Mode", "Train_Mode"},
      {"Train", "", "Play", "GamePlayForest", "GamePlayForest"},
      {"Helicopter", "Level1", "Play", "HeliCopterMode", "HeliCopterMode"},
      {"Train", "Level1", "Free", "Train_Mode", "GamePlayForest"},
      {"Forest", "", "Free", "GamePlayForest", "GamePlayForest"},
  };
  for (const PlayCase& c : cases) {
    SCOPED_TRACE(std::string(c.list) + " " + c.level + " " + c.button);
    // These values are static and outlive a scene load; without the reset, the second row's
    // Train_Mode would carry over into the third.
    game::GameConstant::resetForTests();
    store.setInt(game::keys::ForestLevelUnlocked, 5);
    store.setInt(game::keys::TrainLevelUnlocked, 5);
    open();
    const std::string list = std::string("Canvas/") + c.list;
    // An empty string starts with its terminator, so rows without a level skip the click.
    if (*c.level) {
      click(list + "/" + c.level);
      EXPECT_TRUE(shown(list + "/" + c.level + "/Mark"));
    }
    click(list + "/" + c.button);
    EXPECT_EQ(lastAsked(), c.loads);
    EXPECT_EQ(game::GameConstant::sceneToLoad, c.sceneToLoad);
    EXPECT_EQ(game::GameConstant::IsFreeMode, std::string(c.button) == "Free");
  }
  // Only the first row clicks a forest level. The store is not cleared between rows, so its 3 must
  // survive the train and helicopter clicks.
  EXPECT_EQ(store.getInt(game::keys::forestLevelNumber), 3);
}

}  // namespace
}  // namespace engine::test
