#include "game/GameComponents.h"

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
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/TavoAnalysisManager.h"
#include "game/analytics/TavoDeviceSettings.h"
#include "game/level/CharacterMovement.h"
#include "game/level/Manager.h"
#include "game/ui/ScreenShotScript.h"
#include "game/ui/SoundManager.h"
#include "game/ui/Splash.h"
#include "game/world/CameraCollision.h"
#include "game/world/CameraFollowed.h"
#include "game/world/switchCamera.h"
#include "game/vehicles/MotorFunctions.h"

namespace game {

// One line per component type, grouped by folder. Field and operation names are the
// exact names the scene files use.
void registerGameComponents(engine::Registry& reg) {
  // ui
  reg.add<SoundManager>("SoundManager")
      .field("button", &SoundManager::button)
      .field("MainMenu", &SoundManager::MainMenu)
      .field("GamePlay", &SoundManager::GamePlay)
      .field("LevelComplete", &SoundManager::LevelComplete)
      .field("LevelFail", &SoundManager::LevelFail)
      .field("soundSource", &SoundManager::soundSource)
      .field("musicSource", &SoundManager::musicSource)
      .op("PlaySound", &SoundManager::PlaySoundById);
  reg.add<ScreenShotScript>("ScreenShotScript")
      .field("ImagePrefix", &ScreenShotScript::ImagePrefix)
      .field("VideoRecordingFPS", &ScreenShotScript::VideoRecordingFPS)
      .field("resolutionX", &ScreenShotScript::resolutionX)
      .op("Capture", &ScreenShotScript::Capture);
  // world: cameras
  reg.add<CameraFollowed>("CameraFollowed")
      .field("CameraMoveSpeed", &CameraFollowed::CameraMoveSpeed)
      .field("CameraFollowObj", &CameraFollowed::CameraFollowObj)
      .field("clampAngleYup", &CameraFollowed::clampAngleYup)
      .field("inputSensitivity", &CameraFollowed::inputSensitivity)
      .field("PlayerObj", &CameraFollowed::PlayerObj)
      .field("mouseX", &CameraFollowed::mouseX)
      .field("mouseY", &CameraFollowed::mouseY)
      .field("finalInputX", &CameraFollowed::finalInputX)
      .field("finalInputZ", &CameraFollowed::finalInputZ)
      .field("rotY", &CameraFollowed::rotY)
      .field("rotX", &CameraFollowed::rotX)
      .field("useLookInput", &CameraFollowed::useLookInput)
      .op("CameraUpdater", &CameraFollowed::CameraUpdater);
  reg.add<CameraCollision>("CameraCollision")
      .field("minDistance", &CameraCollision::minDistance)
      .field("maxDistance", &CameraCollision::maxDistance)
      .field("smooth", &CameraCollision::smooth)
      .field("dollyDir", &CameraCollision::dollyDir)
      .field("distance", &CameraCollision::distance)
      .field("CollisionValue", &CameraCollision::CollisionValue);
  reg.add<switchCamera>("switchCamera")
      .field("changeCameraButton", &switchCamera::changeCameraButton)
      .field("otherSideCollider", &switchCamera::otherSideCollider);
  reg.add<Splash>("Splash").op("MainMenu", &Splash::MainMenu);
  // ads
  reg.add<AdsManager>("AdsManager").field("testMode", &AdsManager::testMode).field("removeAds", &AdsManager::removeAds).op("RequestBanner", &AdsManager::RequestBanner).op("RemoveBanner", &AdsManager::RemoveBanner).op("showChartBoostInterstial", &AdsManager::showChartBoostInterstial).op("showStaticIntertial", &AdsManager::showStaticIntertial).op("ShowPlacementAd", &AdsManager::ShowPlacementAd).op("RequestInterstitial", &AdsManager::RequestInterstitial).op("ShowRewardedAdd", &AdsManager::ShowRewardedAdd).op("ResetBols", &AdsManager::ResetBols).op("admobRewardedAdCallBack", &AdsManager::admobRewardedAdCallBack).op("NoRewardedAdAvailable", &AdsManager::NoRewardedAdAvailable);
  reg.add<InternetCheck>("InternetCheck").field("maxInternetCheckTimer", &InternetCheck::maxInternetCheckTimer).field("probeAddress", &InternetCheck::probeAddress).op("CheckInternetAvailablity", &InternetCheck::CheckInternetAvailablity);
  reg.add<MainThreadDispatcher>("MainThreadDispatcher");
  reg.add<MediationInitialization>("MediationInitialization").field("shouldInitializeMediation", &MediationInitialization::shouldInitializeMediation).op("InitializeAdmobMediation", &MediationInitialization::InitializeAdmobMediation).op("initializeAdController", &MediationInitialization::initializeAdController);
  reg.add<AdmobAdListener>("AdmobAdListener").field("showBannerOnAwake", &AdmobAdListener::showBannerOnAwake).field("gp_admobAppId", &AdmobAdListener::gp_admobAppId).field("gp_admobBanner", &AdmobAdListener::gp_admobBanner).field("gp_admobStatic", &AdmobAdListener::gp_admobStatic).field("gp_admobInterstitial", &AdmobAdListener::gp_admobInterstitial).field("gp_admobRewarded", &AdmobAdListener::gp_admobRewarded).field("gb_admobNativeBanner", &AdmobAdListener::gb_admobNativeBanner).field("ios_admobAppId", &AdmobAdListener::ios_admobAppId).field("ios_admobBanner", &AdmobAdListener::ios_admobBanner).field("ios_admobStatic", &AdmobAdListener::ios_admobStatic).field("ios_admobInterstitial", &AdmobAdListener::ios_admobInterstitial).field("ios_admobRewarded", &AdmobAdListener::ios_admobRewarded).field("ios_admobNativeBanner", &AdmobAdListener::ios_admobNativeBanner).field("isSmartBanner", &AdmobAdListener::isSmartBanner).field("loadRewardedAd", &AdmobAdListener::loadRewardedAd).op("loadAds", &AdmobAdListener::loadAds).op("RequestBannerAd", &AdmobAdListener::RequestBannerAd).op("ShowBannerAd", &AdmobAdListener::ShowBannerAd).op("HideBannerAd", &AdmobAdListener::HideBannerAd).op("setPosition", &AdmobAdListener::setPosition).op("RequestNativeBannerAd", &AdmobAdListener::RequestNativeBannerAd).op("ShowNativeBannerAd", &AdmobAdListener::ShowNativeBannerAd).op("HideNativeBannerAd", &AdmobAdListener::HideNativeBannerAd).op("ShowStaticAd", &AdmobAdListener::ShowStaticAd).op("RequestIntertialVideoAd", &AdmobAdListener::RequestIntertialVideoAd).op("ShowVideoAd", &AdmobAdListener::ShowVideoAd).op("ShowRewardedAd", &AdmobAdListener::ShowRewardedAd);
  reg.add<FindAdsPluginFolder>("FindAdsPluginFolder");
  reg.add<PluginReferencesScript>("PluginReferencesScript").field("firstTemplate", &PluginReferencesScript::firstTemplate).field("secondTemplate", &PluginReferencesScript::secondTemplate).field("referencesEnabled", &PluginReferencesScript::referencesEnabled);
  reg.add<AdShowwwww>("AdShowwwww").field("viewingAd", &AdShowwwww::viewingAd).op("ShowAd", &AdShowwwww::ShowAd);
  reg.add<NoVideoAlertDialogManager>("NoVideoAlertDialogManager").field("description", &NoVideoAlertDialogManager::description).op("okButtonClicked", &NoVideoAlertDialogManager::okButtonClicked);
  reg.add<WinLoseAd>("WinLoseAd");
  // analytics
  reg.add<TavoAnalysisManager>("TavoAnalysisManager").op("AdAnalysis", &TavoAnalysisManager::AdAnalysis).op("CustomeAdAnalysis", &TavoAnalysisManager::CustomeAdAnalysis).op("miniEvents", &TavoAnalysisManager::miniEvents);
  reg.add<AnalyticsManager>("AnalyticsManager");
  reg.add<TavoDeviceSettings>("TavoDeviceSettings").op("LowDeviceCheck", &TavoDeviceSettings::LowDeviceCheck);
  // level (movement and completion)
  reg.add<Manager>("Manager")
      .field("PlayerAnim", &Manager::PlayerAnim)
      .field("CurrentLevel", &Manager::CurrentLevel)
      .field("Complete", &Manager::Complete)
      .field("failed", &Manager::failed)
      .field("pause", &Manager::pause)
      .field("pause2", &Manager::pause2)
      .field("viewingAd", &Manager::viewingAd)
      .field("DriveCarbtn", &Manager::DriveCarbtn)
      .field("pickup_box_btn", &Manager::pickup_box_btn)
      .field("drop_box_btn", &Manager::drop_box_btn)
      .field("MotherControls", &Manager::MotherControls)
      .field("CarControls", &Manager::CarControls)
      .field("LoadingImage", &Manager::LoadingImage)
      .field("Carrying", &Manager::Carrying)
      .field("BoxesPickedArray", &Manager::BoxesPickedArray)
      .field("BoxesDropedArray", &Manager::BoxesDropedArray)
      .field("BoxGrabCount", &Manager::BoxGrabCount)
      .field("BoxDropCount", &Manager::BoxDropCount)
      .field("Player_Box", &Manager::Player_Box)
      .field("TaskCounter", &Manager::TaskCounter)
      .field("CurrentTrigger", &Manager::CurrentTrigger)
      .field("CarCam", &Manager::CarCam)
      .field("TPCam", &Manager::TPCam)
      .field("NextisLast", &Manager::NextisLast)
      .field("CarUI", &Manager::CarUI)
      .field("Env", &Manager::Env)
      .op("LevelComplete", &Manager::LevelComplete);
  reg.add<CharacterMovement>("CharacterMovement")
      .field("motor", &CharacterMovement::motor)
      .field("speed", &CharacterMovement::speed)
      .field("move_Magnitude", &CharacterMovement::move_Magnitude)
      .field("speed_Attack", &CharacterMovement::speed_Attack)
      .field("speed_Move_WhileAttack", &CharacterMovement::speed_Move_WhileAttack)
      .field("turnSpeed", &CharacterMovement::turnSpeed)
      .field("speed_jump", &CharacterMovement::speed_jump)
      .field("finishedMovement", &CharacterMovement::finishedMovement)
      .field("RunSpeed", &CharacterMovement::RunSpeed)
      .field("check", &CharacterMovement::check)
      .field("speed_Move_Multiplier", &CharacterMovement::speed_Move_Multiplier)
      .field("direction", &CharacterMovement::direction)
      .field("anim", &CharacterMovement::anim)
      .field("mainCamera", &CharacterMovement::mainCamera)
      .field("gift", &CharacterMovement::gift)
      .field("Horizontal", &CharacterMovement::Horizontal)
      .field("Vertical", &CharacterMovement::Vertical)
      .op("Jump", &CharacterMovement::Jump)
      .op("FinishedMovement", &CharacterMovement::FinishedMovement)
      .op("DestroyGift", &CharacterMovement::DestroyGift)
      .op("setMovementfinished", &CharacterMovement::setMovementfinished);
  // vehicles (the character motor)
  reg.add<MotorFunctions>("MotorFunctions")
      .field("gravityMultiplier", &MotorFunctions::gravityMultiplier)
      .field("lerpTime", &MotorFunctions::lerpTime)
      .field("moveDirection", &MotorFunctions::moveDirection)
      .field("targetDirection", &MotorFunctions::targetDirection)
      .field("fallVelocity", &MotorFunctions::fallVelocity)
      .field("controller", &MotorFunctions::controller)
      .field("distanceToGround", &MotorFunctions::distanceToGround)
      .field("isGrounded", &MotorFunctions::isGrounded)
      .field("myCollider", &MotorFunctions::myCollider)
      .op("Stop", &MotorFunctions::Stop)
      .op("jump", &MotorFunctions::jump);
}

}  // namespace game
