// The shop on its scene: the ads counter of the first and later visits, the stored outfit
// at start, the display pass, what play stores, and leaving through the loading screens.

#include "engine/components/ui/Button.h"
#include "engine/components/ui/Text.h"
#include "game/selection/SelectionFixture.h"
#include "game/selection/shop.h"
#include "game/ui/TheLoadingScript.h"

namespace engine::test {
namespace {

class ShopTest : public SelectionTest {
 protected:
  game::shop* open() {
    load("Shop");
    frames(1);
    return component<game::shop>("Shop");
  }
  bool interactable(const std::string& path) { return component<Button>(path)->interactable; }
};

TEST_F(ShopTest, TheFirstVisitStoresThreeAdsAndLaterVisitsKeepTheStoredCount) {
  open();
  EXPECT_EQ(store.getInt(game::keys::AdsCount), 3);
  EXPECT_EQ(component<Text>("Canvas/WatchAds/Count/Number")->text, "3");
  store.setInt(game::keys::AdsCount, 5);
  open();
  EXPECT_EQ(store.getInt(game::keys::AdsCount), 5);
  EXPECT_EQ(component<Text>("Canvas/WatchAds/Count/Number")->text, "5");
}

struct OutfitCase {
  int mom;  ///< stored before the visit; -1 for none
  bool blueShown;
};

TEST_F(ShopTest, TheStoredOutfitIsOnDisplayWithItsButtonsAndOffers) {
  for (OutfitCase c :
       {OutfitCase{-1, false}, OutfitCase{0, false}, OutfitCase{1, true}, OutfitCase{7, false}}) {
    SCOPED_TRACE(c.mom);
    store.deleteAll();
    if (c.mom >= 0) store.setInt(game::keys::mom, c.mom);
    game::shop* s = open();
    EXPECT_EQ(shown("BlueOutfit"), c.blueShown);
    EXPECT_EQ(shown("RedOutfit"), !c.blueShown);
    EXPECT_EQ(interactable("Canvas/Red"), !c.blueShown);
    EXPECT_TRUE(interactable("Canvas/Blue"));
    EXPECT_EQ(shown("Canvas/WatchAds"), c.blueShown);  // watch-ads with blue, next with red
    EXPECT_EQ(shown("Canvas/Next"), !c.blueShown);
    EXPECT_EQ(s->currentMom, c.blueShown ? 1 : 0);
  }
}

TEST_F(ShopTest, PlayStoresTheRedOutfitOnlyWhenItIsOnDisplay) {
  // Blue on display but never chosen with its button: the stored choice stays.
  store.setInt(game::keys::mom, 0);
  open();
  click("Canvas/Next");  // shows the blue outfit
  frames(1);
  ASSERT_TRUE(shown("BlueOutfit"));
  store.setInt(game::keys::mom, 9);
  click("Canvas/Play");
  EXPECT_EQ(store.getInt(game::keys::mom), 9);
  EXPECT_TRUE(shown("Canvas/LoadingPlay"));

  open();
  click("Canvas/Blue");
  EXPECT_EQ(store.getInt(game::keys::mom), 1);
  click("Canvas/Red");
  EXPECT_EQ(store.getInt(game::keys::mom), 0);
  store.setInt(game::keys::mom, 9);
  click("Canvas/Play");
  EXPECT_EQ(store.getInt(game::keys::mom), 0);
}

TEST_F(ShopTest, NoAdsLeftHidesTheWatchAdsButtonAndKeepsTheOutfitOnDisplay) {
  store.setInt(game::keys::AdsCount, 0);
  store.setInt(game::keys::mom, 1);
  game::shop* s = open();
  EXPECT_FALSE(shown("Canvas/WatchAds"));
  EXPECT_EQ(s->currentMom, 0);  // the display pass stops before it looks
}

TEST_F(ShopTest, PlayAndLevelsLeaveThroughTheirLoadingScreens) {
  for (auto [button, index] : {std::pair{"Canvas/Play", 3}, std::pair{"Canvas/Levels", 2}}) {
    SCOPED_TRACE(button);
    open();
    click(button);
    auto* loading = game::TheLoadingScript::instance.get();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->object().activeInHierarchy());
    EXPECT_EQ(loading->SceneIndex, index);
    run(2.5);
    EXPECT_EQ(lastAsked(), game::SceneCatalogue::buildOrder()[static_cast<size_t>(index)]);
  }
}

}  // namespace
}  // namespace engine::test
