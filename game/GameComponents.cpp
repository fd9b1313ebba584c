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
#include "game/level/FromLevelSix.h"
#include "game/level/Level10_script.h"
#include "game/level/Level1_script.h"
#include "game/level/Level2_script.h"
#include "game/level/Level3_script.h"
#include "game/level/Level4_script.h"
#include "game/level/Level5_script.h"
#include "game/level/Level6_script.h"
#include "game/level/Level7_script.h"
#include "game/level/Level8_script.h"
#include "game/level/Level9_script.h"
#include "game/level/LevelHandler.h"
#include "game/level/Manager.h"
#include "game/level/ShowHide.h"
#include "game/level/SkinMaterial.h"
#include "game/level/levels.h"
#include "game/promo/CrossPromo.h"
#include "game/promo/PromoBanner.h"
#include "game/promo/PromoIcon.h"
#include "game/promo/TestPromo.h"
#include "game/ui/ScreenShotScript.h"
#include "game/ui/SoundManager.h"
#include "game/ui/Splash.h"
#include "game/world/CameraCollision.h"
#include "game/world/CameraFollowed.h"
#include "game/world/switchCamera.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/EnemyAI.h"
#include "game/vehicles/MotorFunctions.h"
#include "game/world/ChangeLocation.h"
#include "game/world/CheckInScript.h"
#include "game/world/CheckPoint.h"
#include "game/world/CheckpointCube.h"
#include "game/world/DriveCube.h"
#include "game/world/HusbandIntoCar.h"
#include "game/world/Intertact_time.h"
#include "game/world/OpenDoor.h"
#include "game/world/arrowLookat.h"
#include "game/world/change_clothes.h"
#include "game/world/changeclothes.h"
#include "game/world/destroy.h"
#include "game/world/destroyAndpoint.h"
#include "game/world/wakeupkidsbutton.h"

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
      .op("LevelComplete", &Manager::LevelComplete)
      .op("LevelCompleteMethod", &Manager::LevelCompleteMethod)
      .op("LevelFail", &Manager::LevelFail)
      .op("ObjectivesOk", &Manager::ObjectivesOk)
      .op("PauseGame", &Manager::PauseGame)
      .op("PauseGame2", &Manager::PauseGame2)
      .op("ShowAd", &Manager::ShowAd)
      .op("AdShow", &Manager::AdShow)
      .op("ResumeGame", &Manager::ResumeGame)
      .op("restart", &Manager::restart)
      .op("home", &Manager::home)
      .op("levelSelection", &Manager::levelSelection)
      .op("CheckTaskManager", &Manager::CheckTaskManager)
      .op("SetPosRot", &Manager::SetPosRot)
      .op("wakupeveryone", &Manager::wakupeveryone)
      .op("PickUpBox", &Manager::PickUpBox)
      .op("DropBox", &Manager::DropBox)
      .op("DriveCar", &Manager::DriveCar)
      .op("DriveOutCar", &Manager::DriveOutCar);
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
  // level (the level's objects, clock and task tables)
  reg.add<LevelHandler>("LevelHandler").field("top", &LevelHandler::top).field("blueTop", &LevelHandler::blueTop).field("bottom", &LevelHandler::bottom).field("Player", &LevelHandler::Player).field("Spawnpoints", &LevelHandler::Spawnpoints).field("level", &LevelHandler::level).field("currentLevelTime", &LevelHandler::currentLevelTime).field("levelTimings", &LevelHandler::levelTimings).field("timebar", &LevelHandler::timebar).field("objectives", &LevelHandler::objectives).field("ObjectiveText", &LevelHandler::ObjectiveText).field("LevelFail", &LevelHandler::LevelFail).field("ConnectInternet", &LevelHandler::ConnectInternet).field("skybox", &LevelHandler::skybox).field("light", &LevelHandler::light).field("Arrow", &LevelHandler::Arrow).field("MainObjectiveText", &LevelHandler::MainObjectiveText).field("MainObjectiveText2", &LevelHandler::MainObjectiveText2).op("startTimer", &LevelHandler::startTimer).op("timeChekker", &LevelHandler::timeChekker).op("Revive", &LevelHandler::Revive);
  reg.add<levels>("levels").field("turnOff", &levels::turnOff).field("cutscene", &levels::cutscene).field("time", &levels::time);
  reg.add<FromLevelSix>("FromLevelSix").field("upperLimit", &FromLevelSix::upperLimit);
  reg.add<ShowHide>("ShowHide").op("Show", &ShowHide::Show).op("Hide", &ShowHide::Hide);
  reg.add<SkinMaterial>("SkinMaterial").field("material", &SkinMaterial::material).field("parts", &SkinMaterial::parts);
  reg.add<Level1_script>("Level1_script");
  reg.add<Level2_script>("Level2_script").field("GarageCar", &Level2_script::GarageCar).field("MarketCar", &Level2_script::MarketCar).field("MarketMomSpawn", &Level2_script::MarketMomSpawn).field("DummyFood1", &Level2_script::DummyFood1).field("DummyFood2", &Level2_script::DummyFood2).field("DummyCart", &Level2_script::DummyCart).field("PlayerCart", &Level2_script::PlayerCart).field("Level_Checkpoints", &Level2_script::Level_Checkpoints).field("TaskObjects", &Level2_script::TaskObjects);
  reg.add<Level3_script>("Level3_script").field("Girl_sleep", &Level3_script::Girl_sleep).field("Boy_sleep", &Level3_script::Boy_sleep).field("Girl_ready", &Level3_script::Girl_ready).field("Boy_ready", &Level3_script::Boy_ready).field("Bags", &Level3_script::Bags).field("BagInhand", &Level3_script::BagInhand).field("BagsOnShoulders1", &Level3_script::BagsOnShoulders1).field("BagsOnShoulders2", &Level3_script::BagsOnShoulders2).field("Level_Checkpoints", &Level3_script::Level_Checkpoints).field("TaskObjects", &Level3_script::TaskObjects);
  reg.add<Level4_script>("Level4_script").field("GarageCar1", &Level4_script::GarageCar1).field("Husband", &Level4_script::Husband).field("Level_Checkpoints", &Level4_script::Level_Checkpoints).field("TaskObjects", &Level4_script::TaskObjects);
  reg.add<Level5_script>("Level5_script").field("GarageCar", &Level5_script::GarageCar).field("Bags", &Level5_script::Bags).field("BagInHand", &Level5_script::BagInHand).field("Boy_Ready", &Level5_script::Boy_Ready).field("Girl_Ready", &Level5_script::Girl_Ready).field("KidsInCar", &Level5_script::KidsInCar).field("KidsToSchool", &Level5_script::KidsToSchool).field("Level_Checkpoints", &Level5_script::Level_Checkpoints).field("TaskObjects", &Level5_script::TaskObjects).field("VF_checkpoint", &Level5_script::VF_checkpoint);
  reg.add<Level6_script>("Level6_script").field("LightFire", &Level6_script::LightFire).field("Bowl_placed", &Level6_script::Bowl_placed).field("BowlInHand", &Level6_script::BowlInHand).field("TrayInHand", &Level6_script::TrayInHand).field("Tray_Soup_InHand", &Level6_script::Tray_Soup_InHand).field("Tray_Soup_Placed", &Level6_script::Tray_Soup_Placed).field("Level_Checkpoints", &Level6_script::Level_Checkpoints).field("VF_checkpoint", &Level6_script::VF_checkpoint);
  reg.add<Level7_script>("Level7_script").field("SchoolGirl", &Level7_script::SchoolGirl).field("SchoolBoy", &Level7_script::SchoolBoy).field("Kidbag_1", &Level7_script::Kidbag_1).field("Kidbag_2", &Level7_script::Kidbag_2).field("KidSit_1", &Level7_script::KidSit_1).field("KidSit_2", &Level7_script::KidSit_2).field("BagInHand", &Level7_script::BagInHand).field("BagPlaced", &Level7_script::BagPlaced).field("KitchenFoodTray_1", &Level7_script::KitchenFoodTray_1).field("KitchenFoodTray_2", &Level7_script::KitchenFoodTray_2).field("KidFoodTray_1", &Level7_script::KidFoodTray_1).field("KidFoodTray_2", &Level7_script::KidFoodTray_2).field("TrayInHand", &Level7_script::TrayInHand).field("Level_Checkpoints", &Level7_script::Level_Checkpoints).field("VF_checkpoint", &Level7_script::VF_checkpoint);
  reg.add<Level8_script>("Level8_script").field("Kid_sit_1", &Level8_script::Kid_sit_1).field("Kid_sit_2", &Level8_script::Kid_sit_2).field("Girl_standing", &Level8_script::Girl_standing).field("Boy_standing", &Level8_script::Boy_standing).field("Husband_sit", &Level8_script::Husband_sit).field("Husband_sleep", &Level8_script::Husband_sleep).field("kid_sleep_1", &Level8_script::kid_sleep_1).field("kid_sleep_2", &Level8_script::kid_sleep_2).field("Door", &Level8_script::Door).field("Level_Checkpoints", &Level8_script::Level_Checkpoints).field("VF_checkpoint", &Level8_script::VF_checkpoint);
  reg.add<Level9_script>("Level9_script").field("BagsPlaced_1", &Level9_script::BagsPlaced_1).field("BagsPlaced_2", &Level9_script::BagsPlaced_2).field("BagInHand", &Level9_script::BagInHand).field("BowlPlaced_1", &Level9_script::BowlPlaced_1).field("BowlPlaced_2", &Level9_script::BowlPlaced_2).field("BowlPlaced_3", &Level9_script::BowlPlaced_3).field("BowlPlaced_4", &Level9_script::BowlPlaced_4).field("BowlInHand", &Level9_script::BowlInHand).field("Breakfast_Tray_1", &Level9_script::Breakfast_Tray_1).field("Breakfast_Tray_2", &Level9_script::Breakfast_Tray_2).field("TrayInHand", &Level9_script::TrayInHand).field("Husband_sit", &Level9_script::Husband_sit).field("Husband_Ready", &Level9_script::Husband_Ready).field("Level_Checkpoints", &Level9_script::Level_Checkpoints).field("VF_checkpoint", &Level9_script::VF_checkpoint);
  reg.add<Level10_script>("Level10_script").field("Soup_tray_1", &Level10_script::Soup_tray_1).field("Soup_tray_2", &Level10_script::Soup_tray_2).field("TrayInHand", &Level10_script::TrayInHand).field("Husband_sit", &Level10_script::Husband_sit).field("Husband_Ready", &Level10_script::Husband_Ready).field("GarageCar", &Level10_script::GarageCar).field("Level_Checkpoints", &Level10_script::Level_Checkpoints).field("VF_checkpoint", &Level10_script::VF_checkpoint);
  // world (checkpoints, guidance, triggers)
  reg.add<CheckpointCube>("CheckpointCube").field("InteractButton", &CheckpointCube::InteractButton);
  reg.add<CheckPoint>("CheckPoint").field("Player", &CheckPoint::Player).field("checkpointsound", &CheckPoint::checkpointsound);
  reg.add<arrowLookat>("arrowLookat").field("target", &arrowLookat::target);
  reg.add<wakeupkidsbutton>("wakeupkidsbutton").field("button", &wakeupkidsbutton::button);
  reg.add<DriveCube>("DriveCube");
  reg.add<HusbandIntoCar>("HusbandIntoCar");
  reg.add<OpenDoor>("OpenDoor").field("Door1_Anim", &OpenDoor::Door1_Anim).field("Door2_Anim", &OpenDoor::Door2_Anim).field("openFromInside", &OpenDoor::openFromInside).field("other_door", &OpenDoor::other_door);
  reg.add<Intertact_time>("Intertact_time").field("btn", &Intertact_time::btn).field("index", &Intertact_time::index);
  reg.add<changeclothes>("changeclothes").field("top", &changeclothes::top).field("bluetop", &changeclothes::bluetop).field("Bottom", &changeclothes::Bottom).field("AnimatedImage", &changeclothes::AnimatedImage).field("Player", &changeclothes::Player);
  reg.add<change_clothes>("change_clothes").field("bluetop", &change_clothes::bluetop).field("first", &change_clothes::first).field("second", &change_clothes::second).field("third", &change_clothes::third);
  reg.add<ChangeLocation>("ChangeLocation").field("newLocation", &ChangeLocation::newLocation).field("animatedImage", &ChangeLocation::animatedImage);
  reg.add<destroyAndpoint>("destroyAndpoint").field("nextCube", &destroyAndpoint::nextCube).field("cutscene", &destroyAndpoint::cutscene).field("Dog", &destroyAndpoint::Dog).field("camera", &destroyAndpoint::camera);
  reg.add<destroy>("destroy").field("DestroyAfter", &destroy::DestroyAfter);
  reg.add<CheckInScript>("CheckInScript").field("policemen", &CheckInScript::policemen);
  // vehicles (followers, the family car)
  reg.add<CarController>("CarController").field("maxSpeed", &CarController::maxSpeed).field("acceleration", &CarController::acceleration).field("braking", &CarController::braking).field("turnRate", &CarController::turnRate).field("driver", &CarController::driver).field("exitOffset", &CarController::exitOffset).field("followCamera", &CarController::followCamera).field("cameraOffset", &CarController::cameraOffset);
  reg.add<EnemyAI>("EnemyAI").field("playerTarget", &EnemyAI::playerTarget).field("anim", &EnemyAI::anim).field("navAgent", &EnemyAI::navAgent).field("walk_Distance", &EnemyAI::walk_Distance).field("attack_Distance", &EnemyAI::attack_Distance).field("off", &EnemyAI::off).field("off2", &EnemyAI::off2);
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
  // promo
  reg.add<CrossPromo>("CrossPromo").field("promoText", &CrossPromo::promoText).field("thumbURL", &CrossPromo::thumbURL).field("link", &CrossPromo::link).field("crossPromoXMLUrlIOS", &CrossPromo::crossPromoXMLUrlIOS).field("crossPromoXMLUrlWeb", &CrossPromo::crossPromoXMLUrlWeb).field("crossPromoXMLUrlAndroid", &CrossPromo::crossPromoXMLUrlAndroid).field("thisCanv", &CrossPromo::thisCanv).field("txtTitle", &CrossPromo::txtTitle).field("imgPromo512", &CrossPromo::imgPromo512).field("network", &CrossPromo::network).field("countAds", &CrossPromo::countAds).op("goPromoGame", &CrossPromo::goPromoGame).op("requestMorvaAds", &CrossPromo::requestMorvaAds).op("showMorvaAds", &CrossPromo::showMorvaAds).op("closePromoGame", &CrossPromo::closePromoGame);
  reg.add<PromoIcon>("PromoIcon").field("promoText", &PromoIcon::promoText).field("thumbURL", &PromoIcon::thumbURL).field("link", &PromoIcon::link).field("gameName", &PromoIcon::gameName).field("crossPromoXMLUrlIOS", &PromoIcon::crossPromoXMLUrlIOS).field("crossPromoXMLUrlWeb", &PromoIcon::crossPromoXMLUrlWeb).field("crossPromoXMLUrlAndroid", &PromoIcon::crossPromoXMLUrlAndroid).field("promoImage", &PromoIcon::promoImage).field("countAds", &PromoIcon::countAds).op("goPromoGame", &PromoIcon::goPromoGame);
  reg.add<PromoBanner>("PromoBanner").field("promoText", &PromoBanner::promoText).field("thumbURL", &PromoBanner::thumbURL).field("link", &PromoBanner::link).field("bannerText", &PromoBanner::bannerText).field("crossPromoXMLUrlIOS", &PromoBanner::crossPromoXMLUrlIOS).field("crossPromoXMLUrlWeb", &PromoBanner::crossPromoXMLUrlWeb).field("crossPromoXMLUrlAndroid", &PromoBanner::crossPromoXMLUrlAndroid).field("promoImage", &PromoBanner::promoImage).field("countAds", &PromoBanner::countAds).op("goPromoGame", &PromoBanner::goPromoGame);
  reg.add<TestPromo>("TestPromo").op("Show", &TestPromo::Show);
}

}  // namespace game
