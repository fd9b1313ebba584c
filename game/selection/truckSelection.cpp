/*
 * Runs the vehicle carousel and the purchases made in it. The settings store holds cash and
 * ownership; lockStatus is a copy that checkLockStatus reloads, and showSelectedTruck uses it to
 * choose between the buy and play controls. Purchases and rewards read the cash, work out the new
 * total, pass it to commitCash and then refresh the cash bar from the store. Rewarded videos come
 * back through observers that start installs on AdsManager and onDestroy removes. The chosen
 * vehicle reaches gameplay through GameConstant.
 */
#include "game/selection/truckSelection.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/services/InputService.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "game/ads/AdsManager.h"
#include "game/state/GameConstant.h"
#include "game/state/GameStore.h"
#include "game/state/SceneCatalogue.h"
#include "game/state/StoredKeys.h"
#include "game/ui/SoundManager.h"

namespace game {
namespace {

engine::SettingsStore& store() { return GameStore::get("truckSelection"); }

int32_t storedCash() { return store().getInt(keys::Cash, keys::defaults::Cash); }

/// Cash after adding `amount`, kept inside the 32-bit range a stored value has.
int32_t addedCash(int32_t cash, int32_t amount) {
  // The sum is formed in 64 bits because a 32-bit addition could overflow before the clamp. Cash
  // of 2147483600 plus 200 gives 2147483800, which is stored as 2147483647.
  const int64_t sum = int64_t{cash} + amount;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

void show(const engine::Handle<engine::Object>& o, bool on) {
  if (engine::Object* obj = o.get()) obj->setActive(on);
}

void setFill(const engine::Handle<engine::UiImage>& bar, const std::vector<float>& values,
             int32_t i) {
  // A vehicle without an entry in the table leaves the bar at its previous fill.
  if (engine::UiImage* image = bar.get(); image && i >= 0 && i < std::ssize(values))
    image->fillAmount = values[static_cast<size_t>(i)];
}

/// Commits a change of cash together with what it bought, then logs it.
void commitCash(std::vector<std::pair<std::string, int32_t>> keysBought, int32_t cash,
                const std::string& what) {
  // These pairs hold views of the strings in keysBought. That parameter is the function's own
  // copy, so the views stay valid until setInts returns.
  std::vector<std::pair<std::string_view, int32_t>> values;
  for (const auto& [key, value] : keysBought) values.emplace_back(key, value);
  values.emplace_back(keys::Cash, cash);
  store().setInts(values);
  engine::log("economy: " + what + ", cash " + std::to_string(cash) + "$");
}

}  // namespace

std::string truckSelection::vehicleKey(int32_t number) const {
  return IsPlayerSelection ? playerKey(number) : bikeKey(number);
}

void truckSelection::start() {
  // The lock states must be loaded first, because showSelectedTruck reads them to pick the buy or
  // play controls.
  checkLockStatus();
  showSelectedTruck(selectedTruck);
  UpdateCashBar();
  SoundManager::PlaySound(NameOfSounds::MainMenu);
  hookRewards();
}

void truckSelection::hookRewards() {
  AdsManager* ads = AdsManager::instance.get();
  if (!ads) return;
  // The observers capture a handle instead of this, so a call that arrives after the screen is
  // gone resolves to null and does nothing.
  engine::Handle<truckSelection> self(this);
  ads->rewardObserver = [self](bool earned) {
    if (truckSelection* screen = self.get(); screen && earned)
      screen->OnWatchVideoSuccessfulFunction();
  };
  ads->noRewardedAdObserver = [self] {
    if (truckSelection* screen = self.get()) show(screen->noVideoDialogue, true);
  };
}

void truckSelection::onDestroy() {
  if (AdsManager* ads = AdsManager::instance.get()) {
    ads->rewardObserver = nullptr;
    ads->noRewardedAdObserver = nullptr;
  }
}

void truckSelection::update() {
  engine::InputService* in = engine::services().input;
  if (in && in->keyDown(engine::Key::Back)) {
    engine::log("Escape button pressed and game is quit ");
    world().scenes().load(SceneCatalogue::LevelSelection);
  }
  if (!unlockallclicked) return;
  // Runs on each frame once unlock-all has been paid. UnlockAllbutton does not reload lockStatus,
  // so browsing can still bring up the buy dialogue for a vehicle marked locked; hiding it here
  // restores the play button.
  for (int32_t n = 1; n <= count(); ++n) store().setInt(vehicleKey(n), 1);
  hideBuyDialogue();
  show(unlockbutton, false);
}

void truckSelection::LeftButtonClicked() {
  SoundManager::PlaySound(NameOfSounds::Button);
  if (count() == 0) return;
  // Wraps around: with 5 vehicles, left from index 0 goes to 4, and right from 4 goes to 0. The
  // empty check above keeps the index from becoming -1.
  selectedTruck = selectedTruck <= 0 ? count() - 1 : selectedTruck - 1;
  showSelectedTruck(selectedTruck);
}

void truckSelection::RightButtonClicked() {
  SoundManager::PlaySound(NameOfSounds::Button);
  if (count() == 0) return;
  selectedTruck = selectedTruck + 1 >= count() ? 0 : selectedTruck + 1;
  showSelectedTruck(selectedTruck);
}

void truckSelection::SelectButtonClicked() {
  SoundManager::PlaySound(NameOfSounds::Button);
  if (IsPlayerSelection) {
    // The carousel counts from 0 and GameConstant from 1, so index 2 is handed on as rider 3.
    GameConstant::currentPlayer = selectedTruck + 1;
    world().scenes().load(SceneCatalogue::ModeSelectionMenu);
  } else {
    GameConstant::currentBike = selectedTruck + 1;
    world().scenes().load(SceneCatalogue::PlayerSelection);
  }
}

void truckSelection::Back() {
  SoundManager::PlaySound(NameOfSounds::Button);
  world().scenes().load(SceneCatalogue::MainMenu);
}

void truckSelection::Back2() {
  SoundManager::PlaySound(NameOfSounds::Button);
  world().scenes().load(SceneCatalogue::BikeSelection);
}

void truckSelection::BuyButtonClicked() {
  SoundManager::PlaySound(NameOfSounds::Button);
  // A vehicle with no entry in cost cannot be bought, even when its model is in the carousel.
  if (selectedTruck < 0 || selectedTruck >= std::ssize(cost)) return;
  const int32_t cash = storedCash();
  const int32_t price = cost[static_cast<size_t>(selectedTruck)];
  // Exact cash is enough: 500 against a price of 500 passes and leaves 0.
  if (cash < price) {
    show(BuyCashDialogue, true);
    return;
  }
  const std::string key = vehicleKey(selectedTruck + 1);
  commitCash({{key, 1}}, cash - price, "bought " + key + " for " + std::to_string(price) + "$");
  // Both refreshes read the store, so they have to follow the commit; before it they would show
  // the old cash and the old lock.
  UpdateCashBar();
  checkLockStatus();
  hideBuyDialogue();
}

void truckSelection::NoButtonClicked() { show(BuyCashDialogue, false); }

void truckSelection::WatchVideoClicked() { SoundManager::PlaySound(NameOfSounds::Button); }

void truckSelection::ShowRewardedVideo() {
  AdsManager* ads = AdsManager::instance.get();
  if (!ads || !ads->isAdReady()) {
    show(noVideoDialogue, true);
    return;
  }
  // No cash is added here. The reward arrives later through rewardObserver, and only when it
  // reports the video as earned.
  ads->ShowRewardedAdd();
}

void truckSelection::NoVideoOkClicked() { show(noVideoDialogue, false); }

void truckSelection::OnWatchVideoSuccessfulFunction() {
  const int32_t cash = addedCash(storedCash(), kVideoReward);
  commitCash({}, cash, "rewarded video +" + std::to_string(kVideoReward) + "$");
  UpdateCashBar();
  show(BuyCashDialogue, false);
}

void truckSelection::AddCash(int32_t cash) {
  const int32_t total = addedCash(storedCash(), cash);
  // An empty purchase list makes the commit write the cash alone.
  commitCash({}, total, "cash pack +" + std::to_string(cash) + "$");
  UpdateCashBar();
  if (engine::Text* text = StoreCash.get())
    text->text = std::to_string(cash) + "$ added successfully!";
  show(addedCashDialogue, true);
  startRoutine(showAd(kCashDialogSeconds));
}

engine::Routine truckSelection::showAd(double delay) {
  // The wait suspends only this routine, so the screen stays usable while the message is up.
  co_await engine::wait(static_cast<float>(delay));
  show(addedCashDialogue, false);
}

void truckSelection::UnlockAllbutton() {
  const int32_t cash = storedCash();
  if (cash < kUnlockAllPrice) {
    show(BuyCashDialogue, true);
    return;
  }
  // The vehicles are stored with the price paid, in the same commit; the frame pass
  // below only repeats them.
  std::vector<std::pair<std::string, int32_t>> owned;
  for (int32_t n = 1; n <= count(); ++n) owned.emplace_back(vehicleKey(n), 1);
  commitCash(std::move(owned), cash - kUnlockAllPrice,
             "unlocked every " +
                 std::string(IsPlayerSelection ? keys::PlayerPrefix : keys::BikePrefix) + " for " +
                 std::to_string(kUnlockAllPrice) + "$");
  unlockallclicked = true;
  UpdateCashBar();
  show(unlockbutton, false);
}

void truckSelection::checkLockStatus() {
  // Written before the loop reads the keys, so the first vehicle comes out as owned even in a new
  // store.
  store().setInt(vehicleKey(1), 1);
  lockStatus.assign(trucks.size(), true);
  // Only a stored 1 means owned; an absent key reads as 0 and locks the vehicle.
  for (int32_t i = 0; i < count(); ++i)
    lockStatus[static_cast<size_t>(i)] = store().getInt(vehicleKey(i + 1), 0) != 1;
}

void truckSelection::showSelectedTruck(int32_t index) {
  for (int32_t i = 0; i < count(); ++i) {
    // Visits the whole carousel so the previously shown model is switched off. Callers set
    // selectedTruck to the same index beforehand, because showBuyDialogue takes the price from
    // selectedTruck and not from this argument.
    show(trucks[static_cast<size_t>(i)], i == index);
    if (i != index) continue;
    if (i < std::ssize(lockStatus) && lockStatus[static_cast<size_t>(i)]) showBuyDialogue();
    else hideBuyDialogue();
  }
  SetStates(index);
}

void truckSelection::SetStates(int32_t i) {
  setFill(speedBar, speed, i);
  setFill(AccelerationBar, acceleration, i);
  setFill(brakeBar, brake, i);
  setFill(stabilityBar, stability, i);
}

void truckSelection::UpdateCashBar() {
  if (engine::Text* text = CashText.get()) text->text = std::to_string(storedCash()) + "$";
}

void truckSelection::showBuyDialogue() {
  // Without a price for the vehicle the text keeps its last value, while the buy controls still
  // appear.
  if (engine::Text* text = CostText.get();
      text && selectedTruck >= 0 && selectedTruck < std::ssize(cost))
    text->text = std::to_string(cost[static_cast<size_t>(selectedTruck)]) + "$";
  show(BuyButton, true);
  show(BuyDialogue, true);
  show(PlayButton, false);
}

void truckSelection::hideBuyDialogue() {
  show(BuyButton, false);
  show(BuyDialogue, false);
  show(PlayButton, true);
}

}  // namespace game
