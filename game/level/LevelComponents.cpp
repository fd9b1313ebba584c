/*
 * Tells the engine's registry which component types the levels use, and under which strings their
 * fields and operations are known. The shared components are written out by hand as chains of
 * field and op calls. The ten level scripts go through a template that reads each script's own
 * field list, so a new prop is added in the script and not here. Everything is passed as member
 * pointers, so no component object is created by this code.
 */
#include "game/level/LevelComponents.h"

#include <string>

#include "engine/data/Registry.h"
#include "game/level/CharacterMovement.h"
#include "game/level/FromLevelSix.h"
#include "game/level/HudButtons.h"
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

namespace {

// Script must have a static fields() whose entries hold a name and the two member pointers, one
// and many. It is called without an instance. For Level1_script the list is empty, so the loop
// does nothing, but the type is still registered.
template <class Script>
void addLevelScript(engine::Registry& reg, std::string name) {
  // The result of add is kept because the fields come from a loop and cannot be written as one
  // chain. The name is moved from here on and must not be read again.
  auto type = reg.add<Script>(std::move(name));
  for (const auto& f : Script::fields()) {
    // A null member pointer tests false, so an entry with no single reference falls to the list
    // form. In Level2_script, GarageCar is a single ObjectRef and takes the first branch, while
    // TaskObjects is a vector and takes the second.
    if (f.one) type.field(f.name, f.one);
    else type.field(f.name, f.many);
  }
}

}  // namespace

// A string given here is separate from the C++ name beside it. Renaming a member forces a change
// to the pointer, but the string has to stay as the data spells it. Fields bind data members and
// ops bind member functions, so LevelFail can be an op of Manager and a field of LevelHandler
// without a clash.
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
      .field("NextLevelButton", &Manager::NextLevelButton)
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
      .field("ParkedCar", &Manager::ParkedCar)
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
      .op("nextLevel", &Manager::nextLevel)
      .op("CheckTaskManager", &Manager::CheckTaskManager)
      .op("SetPosRot", &Manager::SetPosRot)
      .op("wakupeveryone", &Manager::wakupeveryone)
      .op("PickUpBox", &Manager::PickUpBox)
      .op("DropBox", &Manager::DropBox)
      .op("DriveCar", &Manager::DriveCar)
      .op("DriveOutCar", &Manager::DriveOutCar);
  // The field finishedMovement and the op FinishedMovement differ only in the case of their first
  // letter, and setMovementfinished is a third name; copy these strings exactly.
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
  // The type name is lower case here, as the class is, and is not the same thing as LevelHandler's
  // field level.
  reg.add<levels>("levels")
      .field("turnOff", &levels::turnOff)
      .field("cutscene", &levels::cutscene)
      .field("time", &levels::time);
  // upperLimit is this component's one registered field.
  reg.add<FromLevelSix>("FromLevelSix").field("upperLimit", &FromLevelSix::upperLimit);
  // The order inside these lists carries meaning: if the first two action buttons are both active,
  // the first shows and the second is hidden. Reordering the data changes which button the player
  // sees.
  reg.add<HudButtons>("HudButtons")
      .field("actionButtons", &HudButtons::actionButtons)
      .field("pauseButtons", &HudButtons::pauseButtons)
      .field("resumeButtons", &HudButtons::resumeButtons);
  // Registers operations only, with no field for data to set.
  reg.add<ShowHide>("ShowHide").op("Show", &ShowHide::Show).op("Hide", &ShowHide::Hide);
  reg.add<SkinMaterial>("SkinMaterial")
      .field("material", &SkinMaterial::material)
      .field("parts", &SkinMaterial::parts);
  // the level scripts: each lists its own fields (LevelN_script::fields)
  addLevelScript<Level1_script>(reg, "Level1_script");
  // The template argument picks the class and the string picks its registered name. The compiler
  // does not check that they agree, so a mismatched pair would still build. The number in the name
  // is one above the level index: Level2_script has index 1.
  addLevelScript<Level2_script>(reg, "Level2_script");
  addLevelScript<Level3_script>(reg, "Level3_script");
  addLevelScript<Level4_script>(reg, "Level4_script");
  addLevelScript<Level5_script>(reg, "Level5_script");
  addLevelScript<Level6_script>(reg, "Level6_script");
  addLevelScript<Level7_script>(reg, "Level7_script");
  addLevelScript<Level8_script>(reg, "Level8_script");
  addLevelScript<Level9_script>(reg, "Level9_script");
  // A further script needs its own call here as well as its include, since nothing in this
  // function finds scripts by itself.
  addLevelScript<Level10_script>(reg, "Level10_script");
}

}  // namespace game
