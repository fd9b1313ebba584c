/*
 * Describes the ad components to the engine's registry, pairing string names with member pointers
 * so that scene data can create them, set their fields and call their operations. The strings are
 * the contract with the scene files: a C++ member may be renamed freely as long as its string
 * stays. Members left out of the chains get no name from this table.
 */
#include "game/ads/AdsComponents.h"

#include "engine/data/Registry.h"
#include "game/ads/AdShowwwww.h"
#include "game/ads/AdmobAdListener.h"
#include "game/ads/AdsManager.h"
#include "game/ads/FindAdsPluginFolder.h"
#include "game/ads/InternetCheck.h"
#include "game/ads/MainThreadDispatcher.h"
#include "game/ads/MediationInitialization.h"
#include "game/ads/NoVideoAlertDialogManager.h"
#include "game/ads/PluginReferencesScript.h"
#include "game/ads/WinLoseAd.h"

namespace game {

void registerAdsComponents(engine::Registry& reg) {
  // The queries, such as isAdReady, and the two observers have no entry, so C++ code has to reach
  // them directly. Either field can be overridden in awake by a build setting that carries a
  // value.
  reg.add<AdsManager>("AdsManager")
      .field("testMode", &AdsManager::testMode)
      .field("removeAds", &AdsManager::removeAds)
      .op("RequestBanner", &AdsManager::RequestBanner)
      .op("RemoveBanner", &AdsManager::RemoveBanner)
      .op("showChartBoostInterstial", &AdsManager::showChartBoostInterstial)
      .op("showStaticIntertial", &AdsManager::showStaticIntertial)
      .op("ShowPlacementAd", &AdsManager::ShowPlacementAd)
      .op("RequestInterstitial", &AdsManager::RequestInterstitial)
      .op("ShowRewardedAdd", &AdsManager::ShowRewardedAdd)
      .op("ResetBols", &AdsManager::ResetBols)
      .op("admobRewardedAdCallBack", &AdsManager::admobRewardedAdCallBack)
      .op("NoRewardedAdAvailable", &AdsManager::NoRewardedAdAvailable);
  // The isInternetAvailable flag, which the listener reads before it requests ads, is left out, so
  // it gets no name here.
  reg.add<InternetCheck>("InternetCheck")
      .field("maxInternetCheckTimer", &InternetCheck::maxInternetCheckTimer)
      .field("probeAddress", &InternetCheck::probeAddress)
      .op("CheckInternetAvailablity", &InternetCheck::CheckInternetAvailablity);
  // Registered by type name alone: it has no fields or operations to offer to scene data.
  reg.add<MainThreadDispatcher>("MainThreadDispatcher");
  // isMediationInitialized, which RequestIntertialVideoAd waits for, is not offered as a field.
  reg.add<MediationInitialization>("MediationInitialization")
      .field("shouldInitializeMediation", &MediationInitialization::shouldInitializeMediation)
      .op("InitializeAdmobMediation", &MediationInitialization::InitializeAdmobMediation)
      .op("initializeAdController", &MediationInitialization::initializeAdController);
  // The active identifiers, such as admobBanner, are left out because awake overwrites them from
  // the gp_ and gb_ fields. An identifier field left "" takes its value from the build settings.
  // LoadAdsNow and the event handlers are missing too: they are reached through the dispatcher,
  // startRoutine or a subscription. bannerPosition and adSize have no entry and keep their
  // defaults unless code changes them.
  reg.add<AdmobAdListener>("AdmobAdListener")
      .field("showBannerOnAwake", &AdmobAdListener::showBannerOnAwake)
      .field("gp_admobAppId", &AdmobAdListener::gp_admobAppId)
      .field("gp_admobBanner", &AdmobAdListener::gp_admobBanner)
      .field("gp_admobStatic", &AdmobAdListener::gp_admobStatic)
      .field("gp_admobInterstitial", &AdmobAdListener::gp_admobInterstitial)
      .field("gp_admobRewarded", &AdmobAdListener::gp_admobRewarded)
      .field("gb_admobNativeBanner", &AdmobAdListener::gb_admobNativeBanner)
      .field("ios_admobAppId", &AdmobAdListener::ios_admobAppId)
      .field("ios_admobBanner", &AdmobAdListener::ios_admobBanner)
      .field("ios_admobStatic", &AdmobAdListener::ios_admobStatic)
      .field("ios_admobInterstitial", &AdmobAdListener::ios_admobInterstitial)
      .field("ios_admobRewarded", &AdmobAdListener::ios_admobRewarded)
      .field("ios_admobNativeBanner", &AdmobAdListener::ios_admobNativeBanner)
      .field("isSmartBanner", &AdmobAdListener::isSmartBanner)
      .field("loadRewardedAd", &AdmobAdListener::loadRewardedAd)
      .op("loadAds", &AdmobAdListener::loadAds)
      .op("RequestBannerAd", &AdmobAdListener::RequestBannerAd)
      .op("ShowBannerAd", &AdmobAdListener::ShowBannerAd)
      .op("HideBannerAd", &AdmobAdListener::HideBannerAd)
      .op("setPosition", &AdmobAdListener::setPosition)
      .op("RequestNativeBannerAd", &AdmobAdListener::RequestNativeBannerAd)
      .op("ShowNativeBannerAd", &AdmobAdListener::ShowNativeBannerAd)
      .op("HideNativeBannerAd", &AdmobAdListener::HideNativeBannerAd)
      .op("ShowStaticAd", &AdmobAdListener::ShowStaticAd)
      .op("RequestIntertialVideoAd", &AdmobAdListener::RequestIntertialVideoAd)
      .op("ShowVideoAd", &AdmobAdListener::ShowVideoAd)
      .op("ShowRewardedAd", &AdmobAdListener::ShowRewardedAd);
  // Has no data or behaviour, but still needs an entry for its name to be known to the registry.
  reg.add<FindAdsPluginFolder>("FindAdsPluginFolder");
  // Only fields are exposed; this component offers no operation by name.
  reg.add<PluginReferencesScript>("PluginReferencesScript")
      .field("firstTemplate", &PluginReferencesScript::firstTemplate)
      .field("secondTemplate", &PluginReferencesScript::secondTemplate)
      .field("referencesEnabled", &PluginReferencesScript::referencesEnabled);
  // Pairs one field with one operation, ShowAd.
  reg.add<AdShowwwww>("AdShowwwww")
      .field("viewingAd", &AdShowwwww::viewingAd)
      .op("ShowAd", &AdShowwwww::ShowAd);
  // okButtonClicked is bound by its string, so a change to that string also has to be made
  // wherever the data names it.
  reg.add<NoVideoAlertDialogManager>("NoVideoAlertDialogManager")
      .field("description", &NoVideoAlertDialogManager::description)
      .op("okButtonClicked", &NoVideoAlertDialogManager::okButtonClicked);
  reg.add<WinLoseAd>("WinLoseAd");
}

}  // namespace game
