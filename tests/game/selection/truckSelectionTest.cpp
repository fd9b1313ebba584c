// The vehicle carousels and their economy, on the real scenes: what a fresh store shows,
// buying at, above and below the price, unlock-all, the rewarded video through the ad
// facade's reward hook, the no-video message, a cash pack's 2 s message, the carousel's
// wrap-around, and where each button leads.

#include "engine/components/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/selection/SelectionFixture.h"
#include "game/selection/truckSelection.h"

namespace engine::test {
namespace {

using game::truckSelection;

// Plays through the vehicle screens with real clicks and checks the cash, the ownership keys and
// the panels shown. open() loads a scene and runs one frame, after which the screen's state
// follows from the store; tests therefore set cash and ownership before opening. Vehicles are
// counted from 0 in the carousel but from 1 in the stored keys and in the values handed to
// gameplay. Loops over cases clear the store where a purchase or balance would otherwise leak into
// the next case.
class TruckSelectionTest : public SelectionTest {
 protected:
  truckSelection* open(const std::string& scene) {
    load(scene);
    frames(1);
    return component<truckSelection>("truckSelection");
  }
  std::string cashBar() { return component<Text>("Canvas/CashBar/Cash")->text; }
  std::string price() { return component<Text>("Canvas/PricePanel/Price")->text; }
  int32_t cash() { return store.getInt(game::keys::Cash); }
  /// Every stored key of one kind ("Player" or "Bike"), as "Player1=1 Player3=1".
  std::string owned(const std::string& prefix) {
    std::string out;
    // Matches by prefix and keeps the order of the store's list, so the expected strings depend on
    // that order.
    for (const auto& [key, value] : store.list())
      if (key.rfind(prefix, 0) == 0)
        out += (out.empty() ? "" : " ") + key + "=" + std::to_string(value);
    return out;
  }
};

TEST_F(TruckSelectionTest, AFreshStoreShowsNoCashAndOnlyTheFirstVehicleOwned) {
  open("BikeSelection");
  EXPECT_EQ(cashBar(), "0$");
  // Nothing was stored beforehand: opening the screen itself records the first bike as owned.
  EXPECT_EQ(owned("Bike"), "Bike1=1");
  EXPECT_TRUE(shown("Canvas/Select"));
  EXPECT_FALSE(shown("Canvas/Buy"));
  EXPECT_FALSE(shown("Canvas/PricePanel"));
  click("Canvas/Right");
  EXPECT_TRUE(shown("Canvas/Buy"));
  EXPECT_TRUE(shown("Canvas/PricePanel"));
  EXPECT_FALSE(shown("Canvas/Select"));
  EXPECT_EQ(price(), "600$");
}

struct BuyCase {
  int32_t cash;
  bool bought;
  int32_t cashAfter;
};

TEST_F(TruckSelectionTest, BuyingPaysTheExactPriceOrChangesNothing) {
  // The mountain bike costs 600.
  for (BuyCase c : {BuyCase{600, true, 0}, BuyCase{599, false, 599}, BuyCase{1000, true, 400}}) {
    SCOPED_TRACE(c.cash);
    // Without this, the bike bought in the first case would still be owned in the second, and
    // there would be nothing to buy.
    store.deleteAll();
    store.setInt(game::keys::Cash, c.cash);
    open("BikeSelection");
    click("Canvas/Right");
    click("Canvas/Buy");
    EXPECT_EQ(cash(), c.cashAfter);
    // The stored cash and the bar are checked separately, as the bar could keep an old amount:
    // 1000 less 600 must read "400$".
    EXPECT_EQ(cashBar(), std::to_string(c.cashAfter) + "$");
    EXPECT_EQ(owned("Bike"), c.bought ? "Bike1=1 Bike2=1" : "Bike1=1");
    EXPECT_EQ(shown("Canvas/NotEnoughCash"), !c.bought);
    EXPECT_EQ(shown("Canvas/Select"), c.bought);
    if (!c.bought) {
      click("Canvas/NotEnoughCash/No");
      EXPECT_FALSE(shown("Canvas/NotEnoughCash"));
    }
  }
}

struct UnlockCase {
  const char* scene;
  const char* kind;
  const char* other;
  int32_t cash;
  const char* ownedAfter;
};

TEST_F(TruckSelectionTest, UnlockAllCostsTenThousandAndLeavesTheOtherKindAlone) {
  for (UnlockCase c :
       {UnlockCase{"BikeSelection", "Bike", "Player", 10000, "Bike1=1 Bike2=1 Bike3=1 Bike4=1"},
        UnlockCase{"BikeSelection", "Bike", "Player", 9999, "Bike1=1"},
        UnlockCase{"PlayerSelection", "Player", "Bike", 10000, "Player1=1 Player2=1 Player3=1"}}) {
    SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.cash));
    store.deleteAll();
    store.setInt(game::keys::Cash, c.cash);
    // Plants one owned vehicle of the other kind. After the unlock that key must be there alone,
    // neither removed nor joined by more.
    store.setInt(std::string(c.other) + "2", 1);
    open(c.scene);
    click("Canvas/UnlockAll");
    // 10000 meets the price exactly and pays, leaving 0; 9999 is one short and keeps its cash.
    const bool paid = c.cash >= truckSelection::kUnlockAllPrice;
    EXPECT_EQ(cash(), paid ? c.cash - 10000 : c.cash);
    EXPECT_EQ(owned(c.kind), c.ownedAfter);
    EXPECT_EQ(owned(c.other), std::string(c.other) + "2=1");
    EXPECT_EQ(shown("Canvas/NotEnoughCash"), !paid);
    EXPECT_EQ(shown("Canvas/UnlockAll"), !paid);
    if (!paid) click("Canvas/NotEnoughCash/No");
    click("Canvas/Right");  // every vehicle browsed to is selectable after unlock-all
    EXPECT_EQ(shown("Canvas/Select"), paid);
  }
}

TEST_F(TruckSelectionTest, AVideoWatchedToTheEndPaysTwoHundredThroughTheFacade) {
  Object* stack = world->create("AdStack");
  // The facade has to outlive the scene load inside open(), or there would be nothing to call back
  // on.
  world->dontDestroyOnLoad(stack);
  auto* ads = stack->addComponent<game::AdsManager>();
  open("PlayerSelection");
  click("Canvas/Right");
  click("Canvas/Buy");  // 400: not enough
  ASSERT_TRUE(shown("Canvas/NotEnoughCash"));
  ads->admobRewardedAdCallBack(false);  // closed early: nothing
  EXPECT_EQ(cash(), 0);
  // Two rewards of 200 add up to the 400 the second vehicle costs, so the purchase below ends at
  // exactly 0.
  ads->admobRewardedAdCallBack(true);
  EXPECT_EQ(cash(), 200);
  EXPECT_EQ(cashBar(), "200$");
  EXPECT_FALSE(shown("Canvas/NotEnoughCash"));
  ads->admobRewardedAdCallBack(true);
  EXPECT_EQ(cash(), 400);
  // The reward closed the message and left the carousel where it was, so Buy applies to the second
  // vehicle without browsing again.
  click("Canvas/Buy");
  EXPECT_EQ(cash(), 0);
  EXPECT_EQ(owned("Player"), "Player1=1 Player2=1");
}

TEST_F(TruckSelectionTest, WithNoVideoReadyTheNoVideoMessageShowsAndNothingChanges) {
  // The case without a facade must come first: the object made in the second pass is kept across
  // scene loads and would still be there.
  for (bool withFacade : {false, true}) {
    SCOPED_TRACE(withFacade);
    store.deleteAll();
    store.setInt(game::keys::Cash, 150);
    if (withFacade) {  // a facade whose network has no video loaded
      Object* stack = world->create("AdStack");
      world->dontDestroyOnLoad(stack);
      stack->addComponent<game::AdsManager>();
    }
    open("BikeSelection");
    click("Canvas/FreeCash");
    EXPECT_TRUE(shown("Canvas/NoVideo"));
    EXPECT_EQ(cash(), 150);
    click("Canvas/NoVideo/OK");
    EXPECT_FALSE(shown("Canvas/NoVideo"));
  }
}

TEST_F(TruckSelectionTest, ACashPackAddsItsAmountAndShowsItsMessageForTwoSeconds) {
  store.setInt(game::keys::Cash, 30);
  truckSelection* screen = open("BikeSelection");
  screen->AddCash(500);
  EXPECT_EQ(cash(), 530);
  EXPECT_EQ(cashBar(), "530$");
  EXPECT_EQ(component<Text>("Canvas/CashAdded/Message")->text, "500$ added successfully!");
  EXPECT_TRUE(shown("Canvas/CashAdded"));
  // 1.9 s lies just before the 2 s limit, and the further 0.2 s brings the total to about 2.1 s,
  // just past it. The margins leave room for run() rounding up to full frames.
  run(1.9);
  EXPECT_TRUE(shown("Canvas/CashAdded"));
  run(0.2);
  EXPECT_FALSE(shown("Canvas/CashAdded"));
}

TEST_F(TruckSelectionTest, TheCarouselWrapsAroundBothWays) {
  truckSelection* screen = open("BikeSelection");
  // From index 0, Left goes to 3, the last of the four bikes; Right then returns to 0. The shown
  // and hidden models prove that the display moved along with the index.
  click("Canvas/Left");
  EXPECT_EQ(screen->selectedTruck, 3);
  EXPECT_TRUE(shown("Chopper"));
  EXPECT_FALSE(shown("City bike"));
  EXPECT_EQ(price(), "1600$");
  click("Canvas/Right");
  EXPECT_EQ(screen->selectedTruck, 0);
  EXPECT_TRUE(shown("City bike"));
  EXPECT_FALSE(shown("Chopper"));
}

struct LeaveCase {
  const char* scene;
  const char* button;  ///< "" for the Back key
  const char* next;
};

TEST_F(TruckSelectionTest, EachWayOutLeadsToItsScene) {
  for (LeaveCase c : {LeaveCase{"PlayerSelection", "Canvas/Select", "Mode Selection Menu"},
                      LeaveCase{"BikeSelection", "Canvas/Select", "PlayerSelection"},
                      LeaveCase{"PlayerSelection", "Canvas/Bikes", "BikeSelection"},
                      LeaveCase{"TruckSelection", "Canvas/Back", "MainMenu"},
                      LeaveCase{"BikeSelection", "", "LevelSelection"}}) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.button);
    open(c.scene);
    // Captures only after the scene is open, so lines logged while loading do not count.
    LogCapture log;
    if (*c.button) click(c.button);
    else tapBack();
    EXPECT_EQ(lastAsked(), c.next);
    // The line belongs to the Back key alone; leaving through a button, even the one on screen
    // named Back, must not log it.
    EXPECT_EQ(log.contains("Escape button pressed and game is quit "), !*c.button);
  }
}

TEST_F(TruckSelectionTest, SelectingHandsTheVehicleNumberToGameplay) {
  open("BikeSelection");
  // The third bike is granted after the screen has opened, so checkLockStatus() has to run for the
  // screen to take it in.
  store.setInt(game::bikeKey(3), 1);
  component<truckSelection>("truckSelection")->checkLockStatus();
  click("Canvas/Right");
  click("Canvas/Right");
  click("Canvas/Select");
  // Two steps right reach index 2, which is handed over as number 3. The player number stays at 1,
  // because only a bike was chosen.
  EXPECT_EQ(game::GameConstant::currentBike, 3);
  EXPECT_EQ(game::GameConstant::currentPlayer, 1);
}

}  // namespace
}  // namespace engine::test
