#pragma once
// The game-event facade: one operation per kind of game event. None of them sends
// anything yet; they are the surface the screens may call. One instance per run.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class AnalyticsManager : public engine::Component {
 public:
  enum class rewardedstate : int32_t {
    FREE_COINS = 0,
    EXTRA_LIFE = 1,
    POWER_INCREASE = 2,
    HEALTH_INCREASE = 3,
    UNLOCK_LEVEL = 4,
    NO_VIDEO = 5,
    UNLOCK_PLAYER = 6,
    DOUBLE_COINS = 7
  };
  enum class levelState : int32_t {
    LEVEL_STARTED = 0,
    LEVEL_ENDED = 1,
    HIGH_LEVEL_STARTED = 2,
    HIGH_LEVEL_ENDED = 3,
    OTHER_MODES = 4
  };

  /// The one manager: the registered one, else one found among the active objects,
  /// else a new persistent object named "AnalyticsManager" that carries one. Main thread.
  static AnalyticsManager* Instance(engine::World& world);

  void awake() override;
  void onDestroy() override;

  void MoreGamesQuit() {}
  void MoreGamesCancel() {}
  void MoreGamesMore() {}
  void PrivacyPolicyConsentYes() {}
  void PrivacyPolicyConsentNo() {}
  void PrivacyPolicyDocumentReading() {}
  void HouseAdsNameEvent(const std::string& name) { (void)name; }
  void HouseAds_SpecificGameEvent_Click(const std::string& name, const std::string& input) {
    (void)name, (void)input;
  }
  void otherads(int32_t adcompany) { (void)adcompany; }
  void adsServed(const std::string& type) { (void)type; }
  void currentVersion() {}
  void GameStartStatus() {}
  void InternetConnection(bool check) { (void)check; }
  void characterUnlock(int32_t characterId) { (void)characterId; }
  void characterDeath(int32_t levelId, int32_t characterId) { (void)levelId, (void)characterId; }
  void miniEvents(const std::string& events, const std::string& status) {
    (void)events, (void)status;
  }
  void rewarded_watch(rewardedstate gamestate, int32_t playerID, int32_t levelno) {
    (void)gamestate, (void)playerID, (void)levelno;
  }
  void LevelStatus(levelState levelstate, int32_t levelNumber) {
    (void)levelstate, (void)levelNumber;
  }
  void rateus() {}
  void moregames() {}
  void AdsLoadStatus(const std::string& loc) { (void)loc; }
  void InHouseLoadStatus(const std::string& loc) { (void)loc; }
  void languageSelect(const std::string& lang) { (void)lang; }
  void inAppPurchaseAnalytics(const std::string& itemName, bool status) {
    (void)itemName, (void)status;
  }
  void AutoFire(const std::string& itemName, bool status) { (void)itemName, (void)status; }
  void MatchesWon() {}
  void MatchesLoss() {}
  void NeverAskAgainForRemoveAds() {}
  void crossPromotionAnalysis(const std::string& status) { (void)status; }
  /// The application pausing or resuming, and quitting: no effect.
  void OnApplicationPause(bool paused) { (void)paused; }
  void OnApplicationQuit() {}

 private:
  void userTimeSpent() {}
  static inline engine::Handle<AnalyticsManager> instance_;
};

}  // namespace game
