/*
 * Makes the selection screens' components known to the engine's registry, each under a text name
 * with its fields and operations. registerSelectionComponents is the one function visible outside;
 * it builds the short entries itself and leaves the long ones to helpers in the unnamed namespace.
 * Each entry pairs quoted names with member pointers: the compiler checks the pointer but not the
 * text, so renaming a member leaves its registered name as it was.
 */
#include "game/selection/SelectionComponents.h"

#include "engine/data/Registry.h"
#include "game/selection/LevelSelection.h"
#include "game/selection/TrainlevelSelectionScript.h"
#include "game/selection/Turntable.h"
#include "game/selection/levelSelectionScript.h"
#include "game/selection/shop.h"
#include "game/selection/truckSelection.h"

namespace game {
namespace {

/// The forest list and its train twin share every field and operation.
template <class List>
void addLevelList(engine::Registry& reg, const char* name) {
  // The member pointers are resolved separately for each List, so a class lacking one of these
  // members stops the build. forestLevelClicked and ForestLevelClicked differ only in the case of
  // one letter and are two operations; GameMode is a field, while GAmeMode is an operation.
  reg.add<List>(name)
      .field("forestLevels", &List::forestLevels)
      .field("forestSelectedLevel", &List::forestSelectedLevel)
      .field("forestLevel", &List::forestLevel)
      .field("Loading", &List::Loading)
      .field("totalUnlockedLevel", &List::totalUnlockedLevel)
      .field("GameMode", &List::GameMode)
      .field("unlockbutton", &List::unlockbutton)
      .op("forestLevelClicked", &List::forestLevelClicked)
      .op("playuttonlicked", &List::playuttonlicked)
      .op("FreeMode", &List::FreeMode)
      .op("UnlockButtonClicked", &List::UnlockButtonClicked)
      .op("ForestLevelClicked", &List::ForestLevelClicked)
      .op("BackToModeSelection", &List::BackToModeSelection)
      .op("GAmeMode", &List::GAmeMode)
      .op("Home", &List::Home)
      .op("InactiveAllButtons", &List::InactiveAllButtons);
}

void addTruckSelection(engine::Registry& reg) {
  using T = truckSelection;
  // T only shortens the member pointers; the registered name is the quoted text and does not
  // follow a rename of the class.
  reg.add<T>("truckSelection")
      .field("trucks", &T::trucks)
      .field("selectedTruck", &T::selectedTruck)
      .field("speedBar", &T::speedBar)
      .field("brakeBar", &T::brakeBar)
      .field("AccelerationBar", &T::AccelerationBar)
      .field("stabilityBar", &T::stabilityBar)
      .field("speed", &T::speed)
      .field("brake", &T::brake)
      .field("acceleration", &T::acceleration)
      .field("stability", &T::stability)
      .field("unlockbutton", &T::unlockbutton)
      .field("CashText", &T::CashText)
      .field("StoreCash", &T::StoreCash)
      .field("addedCashDialogue", &T::addedCashDialogue)
      .field("BuyDialogue", &T::BuyDialogue)
      .field("BuyButton", &T::BuyButton)
      .field("PlayButton", &T::PlayButton)
      .field("BuyCashDialogue", &T::BuyCashDialogue)
      .field("CostText", &T::CostText)
      .field("cost", &T::cost)
      .field("IsPlayerSelection", &T::IsPlayerSelection)
      .field("noVideoDialogue", &T::noVideoDialogue)
      .op("LeftButtonClicked", &T::LeftButtonClicked)
      .op("RightButtonClicked", &T::RightButtonClicked)
      .op("SelectButtonClicked", &T::SelectButtonClicked)
      .op("Back", &T::Back)
      .op("Back2", &T::Back2)
      .op("BuyButtonClicked", &T::BuyButtonClicked)
      .op("NoButtonClicked", &T::NoButtonClicked)
      .op("WatchVideoClicked", &T::WatchVideoClicked)
      .op("ShowRewardedVideo", &T::ShowRewardedVideo)
      .op("NoVideoOkClicked", &T::NoVideoOkClicked)
      .op("OnWatchVideoSuccessfulFunction", &T::OnWatchVideoSuccessfulFunction)
      .op("AddCash", &T::AddCash)
      .op("UnlockAllbutton", &T::UnlockAllbutton);
}

void addShop(engine::Registry& reg) {
  // Spelling follows the members exactly, case included: mom and Mom2 are two fields whose first
  // letters differ.
  reg.add<shop>("shop")
      .field("mom", &shop::mom)
      .field("button", &shop::button)
      .field("loading1", &shop::loading1)
      .field("loading2", &shop::loading2)
      .field("WatchAdsBtn", &shop::WatchAdsBtn)
      .field("AdsCountText", &shop::AdsCountText)
      .field("gameId", &shop::gameId)
      .field("myPlacementId", &shop::myPlacementId)
      .field("testMode", &shop::testMode)
      .field("Mom2", &shop::Mom2)
      .field("Nextbtn", &shop::Nextbtn)
      .op("redmom", &shop::redmom)
      .op("bluemom", &shop::bluemom)
      .op("play", &shop::play)
      .op("levels", &shop::levels)
      .op("WatchAds", &shop::WatchAds);
}

}  // namespace

void registerSelectionComponents(engine::Registry& reg) {
  // selectlevel is the one operation of this entry that takes an argument, the zero-based level
  // number, so its caller must supply one.
  reg.add<LevelSelection>("LevelSelection")
      .field("LevelButtons", &LevelSelection::LevelButtons)
      .field("Loading", &LevelSelection::Loading)
      .op("RefreshData", &LevelSelection::RefreshData)
      .op("selectlevel", &LevelSelection::selectlevel)
      .op("backtoMainMenu", &LevelSelection::backtoMainMenu)
      .op("unlockAllLevel", &LevelSelection::unlockAllLevel);
  // List appears in no parameter of addLevelList, so the class has to be given explicitly; the
  // name beside it is not checked against it.
  addLevelList<levelSelectionScript>(reg, "levelSelectionScript");
  addLevelList<TrainlevelSelectionScript>(reg, "TrainlevelSelectionScript");
  addTruckSelection(reg);
  addShop(reg);
  // A single field and no operations, so the entry needs no helper.
  reg.add<Turntable>("Turntable").field("degreesPerSecond", &Turntable::degreesPerSecond);
}

}  // namespace game
