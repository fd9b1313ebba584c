/*
 * Passes the game's ad calls to the live AdmobAdListener, looked up anew on each call, so without
 * a listener a call does nothing or answers false. Outcomes of rewarded ads come back the other
 * way, from the listener to the observers, which may be unset.
 */
#include "game/ads/AdsManager.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/ads/AdmobAdListener.h"
#include "game/ads/BuildSettings.h"

namespace game {

void AdsManager::awake() {
  instance = this;
  const BuildSettings& s = BuildSettings::current();
  // A setting wins only when present: with testMode true here, an absent setting leaves it true
  // and a setting of false turns it off.
  testMode = s.testMode.value_or(testMode);
  removeAds = s.removeAds.value_or(removeAds);
}

void AdsManager::start() {
  // Climbs to the topmost parent, so the whole tree is kept even when this component sits on a
  // child.
  engine::Object* root = &object();
  while (root->parent()) root = root->parent();
  world().dontDestroyOnLoad(root);
}

void AdsManager::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void AdsManager::RequestBanner() {
  if (removeAds) return;
  if (auto* l = AdmobAdListener::instance.get()) l->ShowBannerAd();
}

void AdsManager::RemoveBanner() {
  if (auto* l = AdmobAdListener::instance.get()) l->HideBannerAd();
}

bool AdsManager::staticReady() {
  auto* l = AdmobAdListener::instance.get();
  return l && l->IsStaticAdAvailAble();
}

bool AdsManager::isMenuAdReadyToShow() { return !removeAds && staticReady(); }

bool AdsManager::IsInterstitialAvailable() { return isMenuAdReadyToShow(); }

void AdsManager::showChartBoostInterstial() {
  if (removeAds) return;
  showStaticIntertial();
}

void AdsManager::showStaticIntertial() {
  if (auto* l = AdmobAdListener::instance.get()) l->ShowStaticAd();
}

void AdsManager::ShowPlacementAd() {
  auto* l = AdmobAdListener::instance.get();
  if (!l) return;
  // Under limitAds this is false too, so the call falls back to the static interstitial, which
  // requests itself if not loaded.
  if (l->IsVideoAdAvailAble()) {
    l->ShowVideoAd();
  } else {
    showStaticIntertial();
  }
}

bool AdsManager::isGamePlayAdReadyToShow() {
  if (removeAds) return false;
  auto* l = AdmobAdListener::instance.get();
  return l && (l->IsVideoAdAvailAble() || l->IsStaticAdAvailAble());
}

void AdsManager::RequestInterstitial() {
  if (auto* l = AdmobAdListener::instance.get()) l->RequestIntertialVideoAd();
}

void AdsManager::ShowRewardedAdd() {
  auto* l = AdmobAdListener::instance.get();
  // Tested here first, so the listener's fallback, a NoRewardedAdAvailable call and a new load, is
  // not triggered.
  if (l && l->isRewardedReady()) l->ShowRewardedAd();
}

bool AdsManager::isAdReady() {
  auto* l = AdmobAdListener::instance.get();
  return l && l->isRewardedReady();
}

void AdsManager::ResetBols() { isUnLockLevel = isRevive = isShowMenuAd = false; }

void AdsManager::admobRewardedAdCallBack(bool isSucces) {
  if (rewardObserver) rewardObserver(isSucces);
}

void AdsManager::NoRewardedAdAvailable() {
  if (noRewardedAdObserver) noRewardedAdObserver();
}

}  // namespace game
