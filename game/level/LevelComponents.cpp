#include "game/level/LevelComponents.h"

#include "engine/data/Registry.h"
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

namespace game {

void registerLevelComponents(engine::Registry& reg) {
  // the level manager and the mother's movement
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
  // the level's objects and clock
  reg.add<LevelHandler>("LevelHandler")
      .field("top", &LevelHandler::top)
      .field("blueTop", &LevelHandler::blueTop)
      .field("bottom", &LevelHandler::bottom)
      .field("Player", &LevelHandler::Player)
      .field("Spawnpoints", &LevelHandler::Spawnpoints)
      .field("level", &LevelHandler::level)
      .field("currentLevelTime", &LevelHandler::currentLevelTime)
      .field("levelTimings", &LevelHandler::levelTimings)
      .field("timebar", &LevelHandler::timebar)
      .field("objectives", &LevelHandler::objectives)
      .field("ObjectiveText", &LevelHandler::ObjectiveText)
      .field("LevelFail", &LevelHandler::LevelFail)
      .field("ConnectInternet", &LevelHandler::ConnectInternet)
      .field("skybox", &LevelHandler::skybox)
      .field("light", &LevelHandler::light)
      .field("Arrow", &LevelHandler::Arrow)
      .field("MainObjectiveText", &LevelHandler::MainObjectiveText)
      .field("MainObjectiveText2", &LevelHandler::MainObjectiveText2)
      .op("startTimer", &LevelHandler::startTimer)
      .op("timeChekker", &LevelHandler::timeChekker)
      .op("Revive", &LevelHandler::Revive);
  reg.add<levels>("levels")
      .field("turnOff", &levels::turnOff)
      .field("cutscene", &levels::cutscene)
      .field("time", &levels::time);
  reg.add<FromLevelSix>("FromLevelSix")
      .field("upperLimit", &FromLevelSix::upperLimit);
  reg.add<ShowHide>("ShowHide")
      .op("Show", &ShowHide::Show)
      .op("Hide", &ShowHide::Hide);
  reg.add<SkinMaterial>("SkinMaterial")
      .field("material", &SkinMaterial::material)
      .field("parts", &SkinMaterial::parts);
  // the level scripts (task tables)
  reg.add<Level1_script>("Level1_script");
  reg.add<Level2_script>("Level2_script")
      .field("GarageCar", &Level2_script::GarageCar)
      .field("MarketCar", &Level2_script::MarketCar)
      .field("MarketMomSpawn", &Level2_script::MarketMomSpawn)
      .field("DummyFood1", &Level2_script::DummyFood1)
      .field("DummyFood2", &Level2_script::DummyFood2)
      .field("DummyCart", &Level2_script::DummyCart)
      .field("PlayerCart", &Level2_script::PlayerCart)
      .field("Level_Checkpoints", &Level2_script::Level_Checkpoints)
      .field("TaskObjects", &Level2_script::TaskObjects);
  reg.add<Level3_script>("Level3_script")
      .field("Girl_sleep", &Level3_script::Girl_sleep)
      .field("Boy_sleep", &Level3_script::Boy_sleep)
      .field("Girl_ready", &Level3_script::Girl_ready)
      .field("Boy_ready", &Level3_script::Boy_ready)
      .field("Bags", &Level3_script::Bags)
      .field("BagInhand", &Level3_script::BagInhand)
      .field("BagsOnShoulders1", &Level3_script::BagsOnShoulders1)
      .field("BagsOnShoulders2", &Level3_script::BagsOnShoulders2)
      .field("Level_Checkpoints", &Level3_script::Level_Checkpoints)
      .field("TaskObjects", &Level3_script::TaskObjects);
  reg.add<Level4_script>("Level4_script")
      .field("GarageCar1", &Level4_script::GarageCar1)
      .field("Husband", &Level4_script::Husband)
      .field("Level_Checkpoints", &Level4_script::Level_Checkpoints)
      .field("TaskObjects", &Level4_script::TaskObjects);
  reg.add<Level5_script>("Level5_script")
      .field("GarageCar", &Level5_script::GarageCar)
      .field("Bags", &Level5_script::Bags)
      .field("BagInHand", &Level5_script::BagInHand)
      .field("Boy_Ready", &Level5_script::Boy_Ready)
      .field("Girl_Ready", &Level5_script::Girl_Ready)
      .field("KidsInCar", &Level5_script::KidsInCar)
      .field("KidsToSchool", &Level5_script::KidsToSchool)
      .field("Level_Checkpoints", &Level5_script::Level_Checkpoints)
      .field("TaskObjects", &Level5_script::TaskObjects)
      .field("VF_checkpoint", &Level5_script::VF_checkpoint);
  reg.add<Level6_script>("Level6_script")
      .field("LightFire", &Level6_script::LightFire)
      .field("Bowl_placed", &Level6_script::Bowl_placed)
      .field("BowlInHand", &Level6_script::BowlInHand)
      .field("TrayInHand", &Level6_script::TrayInHand)
      .field("Tray_Soup_InHand", &Level6_script::Tray_Soup_InHand)
      .field("Tray_Soup_Placed", &Level6_script::Tray_Soup_Placed)
      .field("Level_Checkpoints", &Level6_script::Level_Checkpoints)
      .field("VF_checkpoint", &Level6_script::VF_checkpoint);
  reg.add<Level7_script>("Level7_script")
      .field("SchoolGirl", &Level7_script::SchoolGirl)
      .field("SchoolBoy", &Level7_script::SchoolBoy)
      .field("Kidbag_1", &Level7_script::Kidbag_1)
      .field("Kidbag_2", &Level7_script::Kidbag_2)
      .field("KidSit_1", &Level7_script::KidSit_1)
      .field("KidSit_2", &Level7_script::KidSit_2)
      .field("BagInHand", &Level7_script::BagInHand)
      .field("BagPlaced", &Level7_script::BagPlaced)
      .field("KitchenFoodTray_1", &Level7_script::KitchenFoodTray_1)
      .field("KitchenFoodTray_2", &Level7_script::KitchenFoodTray_2)
      .field("KidFoodTray_1", &Level7_script::KidFoodTray_1)
      .field("KidFoodTray_2", &Level7_script::KidFoodTray_2)
      .field("TrayInHand", &Level7_script::TrayInHand)
      .field("Level_Checkpoints", &Level7_script::Level_Checkpoints)
      .field("VF_checkpoint", &Level7_script::VF_checkpoint);
  reg.add<Level8_script>("Level8_script")
      .field("Kid_sit_1", &Level8_script::Kid_sit_1)
      .field("Kid_sit_2", &Level8_script::Kid_sit_2)
      .field("Girl_standing", &Level8_script::Girl_standing)
      .field("Boy_standing", &Level8_script::Boy_standing)
      .field("Husband_sit", &Level8_script::Husband_sit)
      .field("Husband_sleep", &Level8_script::Husband_sleep)
      .field("kid_sleep_1", &Level8_script::kid_sleep_1)
      .field("kid_sleep_2", &Level8_script::kid_sleep_2)
      .field("Door", &Level8_script::Door)
      .field("Level_Checkpoints", &Level8_script::Level_Checkpoints)
      .field("VF_checkpoint", &Level8_script::VF_checkpoint);
  reg.add<Level9_script>("Level9_script")
      .field("BagsPlaced_1", &Level9_script::BagsPlaced_1)
      .field("BagsPlaced_2", &Level9_script::BagsPlaced_2)
      .field("BagInHand", &Level9_script::BagInHand)
      .field("BowlPlaced_1", &Level9_script::BowlPlaced_1)
      .field("BowlPlaced_2", &Level9_script::BowlPlaced_2)
      .field("BowlPlaced_3", &Level9_script::BowlPlaced_3)
      .field("BowlPlaced_4", &Level9_script::BowlPlaced_4)
      .field("BowlInHand", &Level9_script::BowlInHand)
      .field("Breakfast_Tray_1", &Level9_script::Breakfast_Tray_1)
      .field("Breakfast_Tray_2", &Level9_script::Breakfast_Tray_2)
      .field("TrayInHand", &Level9_script::TrayInHand)
      .field("Husband_sit", &Level9_script::Husband_sit)
      .field("Husband_Ready", &Level9_script::Husband_Ready)
      .field("Level_Checkpoints", &Level9_script::Level_Checkpoints)
      .field("VF_checkpoint", &Level9_script::VF_checkpoint);
  reg.add<Level10_script>("Level10_script")
      .field("Soup_tray_1", &Level10_script::Soup_tray_1)
      .field("Soup_tray_2", &Level10_script::Soup_tray_2)
      .field("TrayInHand", &Level10_script::TrayInHand)
      .field("Husband_sit", &Level10_script::Husband_sit)
      .field("Husband_Ready", &Level10_script::Husband_Ready)
      .field("GarageCar", &Level10_script::GarageCar)
      .field("Level_Checkpoints", &Level10_script::Level_Checkpoints)
      .field("VF_checkpoint", &Level10_script::VF_checkpoint);
}

}  // namespace game
