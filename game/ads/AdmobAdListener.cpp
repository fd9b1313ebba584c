/*
 * Runs the load, show and reload cycle of the ads. loadAds queues LoadAdsNow, which starts the
 * first requests; later a show call presents an ad that is there or, when the network is up, asks
 * for one, and a close event queues the next request. Events that change state travel through a
 * Handle resolved on the main thread, so work for a destroyed listener is dropped. awake has to
 * run before loadAds, because it fills the unit identifiers that the requests read.
 */
#include "game/ads/AdmobAdListener.h"

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "game/ads/AdConstants.h"
#include "game/ads/AdsManager.h"
#include "game/ads/BuildSettings.h"
#include "game/ads/InternetCheck.h"
#include "game/ads/MainThreadDispatcher.h"
#include "game/ads/MediationInitialization.h"
#include "game/analytics/TavoAnalysisManager.h"

namespace game {
namespace {

// Reads the last known state and starts no probe. A missing InternetCheck counts as offline.
bool internetAvailable() {
  auto* check = InternetCheck::Instance.get();
  return check && check->isInternetAvailable;
}

// Without a facade the answer is false, so ads are then handled as if removal were off.
bool removeAds() {
  auto* ads = AdsManager::instance.get();
  return ads && ads->removeAds;
}

// A value already set on the component wins: field "a" with setting "b" stays "a", while ""
// becomes "b".
void fillFrom(std::string& field, const std::string& setting) {
  if (field.empty()) field = setting;
}

// A handler for a network thread that runs `member` on the main thread, if the
// listener still exists by then. Only the handle crosses the thread, never the pointer.
std::function<void()> onMainThread(engine::Handle<AdmobAdListener> self,
                                   void (AdmobAdListener::*member)()) {
  // The handle is resolved in the inner lambda, when the dispatcher runs it, and not when the
  // event arrives: the listener may be destroyed between the two.
  return [self, member] {
    MainThreadDispatcher::Enqueue([self, member] {
      if (auto* l = self.get()) (l->*member)();
    });
  };
}

}  // namespace

void AdmobAdListener::awake() {
  instance = this;
  const BuildSettings& s = BuildSettings::current();
  fillFrom(gp_admobAppId, s.android.appId);
  fillFrom(gp_admobBanner, s.android.banner);
  fillFrom(gp_admobStatic, s.android.staticAd);
  fillFrom(gp_admobInterstitial, s.android.interstitial);
  fillFrom(gp_admobRewarded, s.android.rewarded);
  fillFrom(gb_admobNativeBanner, s.android.nativeBanner);
  fillFrom(ios_admobAppId, s.ios.appId);
  fillFrom(ios_admobBanner, s.ios.banner);
  fillFrom(ios_admobStatic, s.ios.staticAd);
  fillFrom(ios_admobInterstitial, s.ios.interstitial);
  fillFrom(ios_admobRewarded, s.ios.rewarded);
  fillFrom(ios_admobNativeBanner, s.ios.nativeBanner);
  // Copied after the fills, so an identifier left empty on the component arrives here with the
  // build setting's value. The iOS set is filled above but never becomes the active one.
  admobAppId = gp_admobAppId;
  admobBanner = gp_admobBanner;
  admobStatic = gp_admobStatic;
  admobInterstitial = gp_admobInterstitial;
  admobRewarded = gp_admobRewarded;
  admobNativeBanner = gb_admobNativeBanner;
}

void AdmobAdListener::onDestroy() {
  // Destroyed ads raise no more events, so nothing is queued for a listener that is gone.
  if (bannerView) bannerView->destroy();
  if (nativeBannerView) nativeBannerView->destroy();
  if (interstitialStatic) interstitialStatic->destroy();
  if (interstitialVideo) interstitialVideo->destroy();
  if (rewardBasedVideo) rewardBasedVideo->destroy();
  // Clears the handle only if it still names this object; a newer listener that registered itself
  // in awake stays reachable.
  if (instance.get() == this) instance = nullptr;
}

// Returns null when there is no ads service, so callers must test the result. The flag limits the
// log to one line per listener, however many requests follow.
engine::AdsService* AdmobAdListener::adsService() {
  engine::AdsService* ads = engine::services().ads;
  if (!ads && !noServiceLogged_) {
    engine::log("AdmobAdListener: no ads service in this build: no ad is loaded");
    noServiceLogged_ = true;
  }
  return ads;
}

// Takes a member pointer and not a started routine, so the coroutine is created on the main
// thread, and only if the listener still exists by then.
void AdmobAdListener::queueRoutine(engine::Routine (AdmobAdListener::*routine)()) {
  engine::Handle<AdmobAdListener> self(this);
  MainThreadDispatcher::Enqueue([self, routine] {
    if (auto* l = self.get()) l->startRoutine((l->*routine)());
  });
}

// Analytics is optional: without a manager the label is dropped and the ad is shown all the same.
void AdmobAdListener::report(const char* label) {
  if (auto* analytics = TavoAnalysisManager::Instance.get()) analytics->AdAnalysis(label);
}

void AdmobAdListener::loadAds() {
  auto* ads = AdsManager::instance.get();
  // The test identifiers replace the active ones before the routine is queued, because the
  // requests read these fields when they run. The app and native banner identifiers keep their
  // values.
  if (ads && ads->testMode) {
    const BuildSettings& s = BuildSettings::current();
    admobBanner = s.testBanner;
    admobStatic = s.testInterstitial;
    admobInterstitial = s.testInterstitial;
    admobRewarded = s.testRewarded;
  }
  queueRoutine(&AdmobAdListener::LoadAdsNow);
}

engine::Routine AdmobAdListener::LoadAdsNow() {
  // Offline, the first load ends with nothing requested and does not retry by itself; a later show
  // call or RequestIntertialVideoAd asks again.
  if (!internetAvailable()) co_return;
  if (!removeAds()) {
    RequestBannerAd();
    startRoutine(RequestStaticAd());
  }
  // The two gates are independent. With removeAds true and limitAds false, the video interstitial
  // and the rewarded ad are still requested, while the banners and the static interstitial are
  // not.
  if (!AdConstants::limitAds) {
    startRoutine(RequestVideoAd());
    if (loadRewardedAd) startRoutine(RequestAdmobRewardedAd());
  }
  if (!removeAds()) {
    RequestNativeBannerAd();
    // Keeps the native banner out of sight from the start; NativeBanner_OnAdLoaded hides it again
    // once its content has arrived.
    HideNativeBannerAd();
  }
  co_await engine::nextFrame();
}

// --- banners ------------------------------------------------------------------

void AdmobAdListener::RequestBannerAd() {
  // An existing view blocks a second request whether or not its load has finished, so the listener
  // holds at most one banner.
  if (bannerView) return;
  engine::AdsService* ads = adsService();
  if (!ads) return;
  // Overwrites any size set earlier, and has to come before the view is created with it.
  if (isSmartBanner) adSize = engine::AdSize::SmartBanner();
  bannerView = ads->createBannerView(admobBanner, adSize, bannerPosition);
  bannerView->loadAd(engine::AdRequest::Builder().build());
  bannerView->onAdLoaded.subscribe(onMainThread(this, &AdmobAdListener::Banner_OnAdLoaded));
}

void AdmobAdListener::ShowBannerAd() {
  // Tests only that a view exists, not that it has loaded. Without one, this call just requests
  // it: nothing is reported and showBannerAd keeps its value.
  if (bannerView) {
    bannerView->show();
    report("ADMOB_BANNER");
    AdConstants::showBannerAd = false;
  } else if (internetAvailable()) {
    RequestBannerAd();
  }
}

void AdmobAdListener::HideBannerAd() {
  if (bannerView) bannerView->hide();
}

void AdmobAdListener::setPosition(bool isGamePlay) {
  if (bannerView)
    bannerView->setPosition(isGamePlay ? engine::AdPosition::TopRight : engine::AdPosition::Top);
}

void AdmobAdListener::RequestNativeBannerAd() {
  if (nativeBannerView) return;
  engine::AdsService* ads = adsService();
  if (!ads) return;
  nativeBannerView = ads->createBannerView(admobNativeBanner, engine::AdSize::MediumRectangle(),
                                           engine::AdPosition::BottomLeft);
  nativeBannerView->loadAd(engine::AdRequest::Builder().build());
  nativeBannerView->onAdLoaded.subscribe(
      onMainThread(this, &AdmobAdListener::NativeBanner_OnAdLoaded));
}

void AdmobAdListener::ShowNativeBannerAd() {
  if (nativeBannerView) {
    nativeBannerView->show();
    report("ADMOB_BANNER");
  } else if (internetAvailable()) {
    // A view requested here is hidden by its own load handler, so it takes another call to this
    // method to make it visible.
    RequestNativeBannerAd();
  }
}

void AdmobAdListener::HideNativeBannerAd() {
  if (nativeBannerView) nativeBannerView->hide();
}

void AdmobAdListener::Banner_OnAdLoaded() {
  // The banner stays up only with showBannerOnAwake true and removeAds false. Both are read when
  // the load finishes, so a change made during the load counts.
  if (!(showBannerOnAwake && !removeAds())) HideBannerAd();
}

void AdmobAdListener::NativeBanner_OnAdLoaded() {
  engine::log("Hide ad");
  HideNativeBannerAd();
}

// --- interstitials ------------------------------------------------------------

engine::Routine AdmobAdListener::loadInterstitial(std::shared_ptr<engine::InterstitialAd>& slot,
                                                  std::string unit) {
  // The unit is a by-value parameter, so the coroutine owns its copy. The slot is a reference to a
  // member of the listener, which must therefore outlive the body's use of it.
  engine::AdsService* ads = adsService();
  if (!ads) co_return;
  // Whatever ad the slot held is given up, even a loaded one. A caller that wants to keep a loaded
  // ad tests for it first, as RequestIntertialVideoAd does.
  if (slot) slot->destroy();
  slot = ads->createInterstitialAd(unit);
  // The handlers are attached before loadAd, so an early result still finds them.
  slot->onAdFailedToLoad.subscribe(&AdmobAdListener::Interstitial_OnAdFailedToLoad);
  slot->onAdLoaded.subscribe(&AdmobAdListener::Interstitial_OnAdLoaded);
  slot->onAdClosed.subscribe(onMainThread(this, &AdmobAdListener::Interstitial_OnAdClosed));
  slot->loadAd(engine::AdRequest::Builder().build());
  co_await engine::nextFrame();
}

engine::Routine AdmobAdListener::RequestStaticAd() {
  // The unit is read at this moment, so the test identifiers have to be in place by now. The
  // returned routine does its work through startRoutine.
  return loadInterstitial(interstitialStatic, admobStatic);
}

engine::Routine AdmobAdListener::RequestVideoAd() {
  return loadInterstitial(interstitialVideo, admobInterstitial);
}

bool AdmobAdListener::IsStaticAdAvailAble() {
  return interstitialStatic && interstitialStatic->isLoaded();
}

bool AdmobAdListener::IsVideoAdAvailAble() {
  return !AdConstants::limitAds && interstitialVideo && interstitialVideo->isLoaded();
}

void AdmobAdListener::ShowStaticAd() {
  if (IsStaticAdAvailAble()) {
    interstitialStatic->show();
    // Marks which interstitial was shown; the close handler is shared by both and has no other way
    // to tell.
    staticAdOpened = true;
    AdConstants::showAd = false;
    report("ADMOB_STATIC");
  } else if (internetAvailable()) {
    // Only loads: the ad is not shown when it arrives, so the caller has to ask again.
    queueRoutine(&AdmobAdListener::RequestStaticAd);
  }
}

void AdmobAdListener::ShowVideoAd() {
  // Under limitAds the video interstitial is neither shown nor requested from here.
  if (AdConstants::limitAds) return;
  if (interstitialVideo && interstitialVideo->isLoaded()) {
    interstitialVideo->show();
    videoAdOpened = true;
    AdConstants::showAd = false;
    report("ADMOB_VIDEO");
  } else if (internetAvailable()) {
    queueRoutine(&AdmobAdListener::RequestVideoAd);
  }
}

void AdmobAdListener::RequestIntertialVideoAd() {
  auto* mediation = MediationInitialization::Instance.get();
  // Until mediation is initialized no interstitial is requested; the internet check is started
  // instead. Clearing showBannerOnAwake makes a banner that finishes loading later hide itself.
  if (!mediation || !mediation->isMediationInitialized) {
    showBannerOnAwake = false;
    if (auto* check = InternetCheck::Instance.get()) check->CheckInternetAvailablity();
    return;
  }
  if (!IsVideoAdAvailAble()) startRoutine(RequestVideoAd());
  if (!IsStaticAdAvailAble()) startRoutine(RequestStaticAd());
}

void AdmobAdListener::Interstitial_OnAdLoaded() {}

void AdmobAdListener::Interstitial_OnAdFailedToLoad(const engine::AdError& args) {
  engine::log("Response info: " + args.getMessage());
}

void AdmobAdListener::Interstitial_OnAdClosed() {
  if (staticAdOpened) {
    // Cleared before the reload is queued, so a repeated close event does not request the ad
    // twice. Offline, the flag is still cleared and the reload is left to the next show call.
    staticAdOpened = false;
    if (internetAvailable()) queueRoutine(&AdmobAdListener::RequestStaticAd);
  }
  if (videoAdOpened) {
    videoAdOpened = false;
    if (!AdConstants::limitAds && internetAvailable())
      queueRoutine(&AdmobAdListener::RequestVideoAd);
  }
}

// --- rewarded ad ----------------------------------------------------------------

engine::Routine AdmobAdListener::RequestAdmobRewardedAd() {
  engine::AdsService* ads = adsService();
  if (!ads) co_return;
  if (rewardBasedVideo) rewardBasedVideo->destroy();
  rewardBasedVideo = ads->createRewardedAd(admobRewarded);
  // The callbacks capture this handle instead of the raw pointer, so an event that outlives the
  // listener resolves to null on the main thread.
  engine::Handle<AdmobAdListener> self(this);
  rewardBasedVideo->onAdLoaded.subscribe(&AdmobAdListener::HandleRewardBasedVideoLoaded);
  rewardBasedVideo->onAdFailedToLoad.subscribe(
      &AdmobAdListener::HandleRewardBasedVideoFailedToLoad);
  rewardBasedVideo->onAdOpening.subscribe(&AdmobAdListener::HandleRewardBasedVideoOpened);
  rewardBasedVideo->onUserEarnedReward.subscribe(
      [self](const engine::Reward& r) { HandleRewardBasedVideoRewarded(self, r); });
  rewardBasedVideo->onAdClosed.subscribe([self] { HandleRewardBasedVideoClosed(self); });
  request = engine::AdRequest::Builder().build();
  rewardBasedVideo->loadAd(request);
  co_await engine::nextFrame();
}

bool AdmobAdListener::isRewardedReady() { return rewardBasedVideo && rewardBasedVideo->isLoaded(); }

void AdmobAdListener::ShowRewardedAd() {
  if (isRewardedReady()) {
    AdConstants::showAd = false;
    rewardBasedVideo->show();
    report("ADMOB_REWARDED");
    return;
  }
  // The facade is told first, whatever the network state, so the game gets an answer even when no
  // new load can start.
  if (auto* ads = AdsManager::instance.get()) ads->NoRewardedAdAvailable();
  if (!AdConstants::limitAds && internetAvailable())
    queueRoutine(&AdmobAdListener::RequestAdmobRewardedAd);
}

void AdmobAdListener::OnAdFailedToLoad(const engine::AdError& args) {
  engine::log("Response info: " + args.getMessage());
}

void AdmobAdListener::HandleRewardBasedVideoLoaded() {}

void AdmobAdListener::HandleRewardBasedVideoFailedToLoad(const engine::AdError& args) {
  OnAdFailedToLoad(args);
}

void AdmobAdListener::HandleRewardBasedVideoOpened() {}

void AdmobAdListener::HandleRewardBasedVideoRewarded(engine::Handle<AdmobAdListener> self,
                                                     const engine::Reward&) {
  // The reward's contents are not passed on; GaveReward reports only that one was earned.
  MainThreadDispatcher::Enqueue([self] {
    if (auto* l = self.get()) l->startRoutine(l->GaveReward());
  });
}

void AdmobAdListener::HandleRewardBasedVideoClosed(engine::Handle<AdmobAdListener> self) {
  MainThreadDispatcher::Enqueue([self] {
    if (auto* l = self.get()) l->startRoutine(l->ClosedReward());
  });
}

engine::Routine AdmobAdListener::GaveReward() {
  AdConstants::isRewardedAd = false;
  AdConstants::sawRewardedAd = true;
  // Tells ClosedReward that the outcome has been delivered. Reward then close gives one hook call
  // with true; a close alone gives one with false.
  AdConstants::sawCompleteRewardedAd = true;
  if (auto* ads = AdsManager::instance.get()) ads->admobRewardedAdCallBack(true);
  co_await engine::nextFrame();
}

engine::Routine AdmobAdListener::ClosedReward() {
  if (!AdConstants::sawCompleteRewardedAd) {
    if (auto* ads = AdsManager::instance.get()) ads->admobRewardedAdCallBack(false);
  }
  // Reset for the next ad. Left true, it would make a later ad closed without a reward skip the
  // hook call with false. sawRewardedAd is not reset here.
  AdConstants::sawCompleteRewardedAd = false;
  if (rewardBasedVideo && !AdConstants::limitAds && internetAvailable())
    queueRoutine(&AdmobAdListener::RequestAdmobRewardedAd);
  co_await engine::nextFrame();
}

}  // namespace game
