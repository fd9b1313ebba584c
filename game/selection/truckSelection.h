#pragma once
// The vehicle selection screen and the game's economy: a carousel of vehicles with four
// rating bars, buying locked vehicles with the stored "Cash", cash from a rewarded video
// (200) and from cash packs, unlock-all for 10000, and selecting an owned vehicle.
//
// One component serves two kinds, chosen by IsPlayerSelection: the "Player" kind (riders,
// keys "Player" + n, handed on as currentPlayer) and the "Bike" kind (keys "Bike" + n,
// handed on as currentBike). Vehicle 1 of each kind is always owned.
//
// Every change of cash goes to the store in one commit with what it bought (setInts), so
// a crash never leaves a vehicle owned without its price paid or a reward paid twice;
// each such change logs one "economy: ..." line once it is committed.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/components/ui/Text.h"
#include "engine/components/ui/UiImage.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

class truckSelection : public engine::Component {
 public:
  static constexpr int32_t kVideoReward = 200;
  static constexpr int32_t kUnlockAllPrice = 10000;
  static constexpr double kCashDialogSeconds = 2.0;

  /// The vehicle models of the carousel; element i is vehicle i + 1.
  std::vector<engine::Handle<engine::Object>> trucks;
  /// Index (from 0) of the vehicle shown.
  int32_t selectedTruck = 0;
  engine::Handle<engine::UiImage> speedBar;
  engine::Handle<engine::UiImage> brakeBar;
  engine::Handle<engine::UiImage> AccelerationBar;
  engine::Handle<engine::UiImage> stabilityBar;
  /// Per vehicle, the fill (0..1) of each bar.
  std::vector<float> speed;
  std::vector<float> brake;
  std::vector<float> acceleration;
  std::vector<float> stability;
  engine::Handle<engine::Object> unlockbutton;
  engine::Handle<engine::Text> CashText;
  engine::Handle<engine::Text> StoreCash;
  engine::Handle<engine::Object> addedCashDialogue;
  engine::Handle<engine::Object> BuyDialogue;
  engine::Handle<engine::Object> BuyButton;
  engine::Handle<engine::Object> PlayButton;
  engine::Handle<engine::Object> BuyCashDialogue;
  engine::Handle<engine::Text> CostText;
  /// Per vehicle, its price in cash.
  std::vector<int> cost;
  /// Per vehicle, true while it is locked (from the stored keys).
  std::vector<bool> lockStatus;
  bool IsPlayerSelection = true;
  bool unlockallclicked = false;
  /// The message shown when no rewarded video can be played (offline, none ready).
  engine::Handle<engine::Object> noVideoDialogue;

  void start() override;
  void update() override;
  void onDestroy() override;

  void LeftButtonClicked();
  void RightButtonClicked();
  /// Hands the shown vehicle to gameplay and moves on (riders: "Mode Selection Menu",
  /// bikes: "PlayerSelection").
  void SelectButtonClicked();
  /// Loads "MainMenu".
  void Back();
  /// Loads "BikeSelection".
  void Back2();
  /// Buys the shown vehicle, or shows the not-enough-cash dialog.
  void BuyButtonClicked();
  /// Hides the not-enough-cash dialog.
  void NoButtonClicked();
  /// The watch-video button's sound.
  void WatchVideoClicked();
  /// Shows the ad facade's rewarded video; offline or with none ready, the no-video message.
  void ShowRewardedVideo();
  /// Hides the no-video message.
  void NoVideoOkClicked();
  /// A rewarded video was watched to the end: adds 200 cash and closes the dialog.
  void OnWatchVideoSuccessfulFunction();
  /// A cash pack: adds `cash` and shows "<cash>$ added successfully!" for 2 s.
  void AddCash(int32_t cash);
  /// Waits `delay` seconds, then hides the cash-added dialog.
  engine::Routine showAd(double delay);
  /// Buys every vehicle of this kind for 10000, or shows the not-enough-cash dialog.
  void UnlockAllbutton();
  void checkLockStatus();
  void showSelectedTruck(int32_t index);
  void SetStates(int32_t i);
  void UpdateCashBar();
  void showBuyDialogue();
  void hideBuyDialogue();

  /// The key of vehicle `number` (one-based) of this screen's kind.
  std::string vehicleKey(int32_t number) const;

 private:
  int32_t count() const { return static_cast<int32_t>(trucks.size()); }
  void hookRewards();
};

}  // namespace game
