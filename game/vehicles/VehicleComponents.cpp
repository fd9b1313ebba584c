/*
 * Binds the names of the vehicle components, their fields and their operations to C++ member
 * pointers in the engine's registry. registerVehicleComponents is the entry point: it runs the two
 * local helpers, then adds the family car, the follower and the character motor itself. Scene
 * files refer to the strings and not to the C++ identifiers, so a member can be renamed while its
 * string stays. A pair of numbers after a member is the range given for that field.
 */
#include "game/vehicles/VehicleComponents.h"

#include "engine/data/Registry.h"
#include "game/vehicles/BikeCamera.h"
#include "game/vehicles/BikeController.h"
#include "game/vehicles/Blinker.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/ChaseCamera.h"
#include "game/vehicles/CycleWheelMovement.h"
#include "game/vehicles/EnemyAI.h"
#include "game/vehicles/HelicopterController.h"
#include "game/vehicles/LightsManager.h"
#include "game/vehicles/MotorFunctions.h"
#include "game/vehicles/RotateWheel.h"
#include "game/vehicles/TruckChoice.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/VehicleControls.h"
#include "game/vehicles/VehicleHud.h"
#include "game/vehicles/VehicleWheels.h"
#include "game/vehicles/VellExtensionMultiPlayerBike.h"
#include "game/vehicles/controlHub.h"

namespace game {

namespace {

// The lights, the wheel and player scripts, and the controlHub record that the input components
// write and TruckController reads.
void registerPlayerVehicles(engine::Registry& reg) {
  // headLight, leftIndicator and rightIndicator are the objects whose active state VehicleControls
  // reads to choose between the matching On and Off operation. On and Off are separate names
  // without an argument, so a light needs both bound.
  reg.add<LightsManager>("LightsManager")
      .field("headLights", &LightsManager::headLights)
      .field("leftIndicators", &LightsManager::leftIndicators)
      .field("rightIndicators", &LightsManager::rightIndicators)
      .field("leftIndicatorOnUI", &LightsManager::leftIndicatorOnUI)
      .field("leftIndicatorOffUI", &LightsManager::leftIndicatorOffUI)
      .field("rightIndicatorOnUI", &LightsManager::rightIndicatorOnUI)
      .field("rightIndicatorOffUI", &LightsManager::rightIndicatorOffUI)
      .field("headLightOnUI", &LightsManager::headLightOnUI)
      .field("headLightOffUI", &LightsManager::headLightOffUI)
      .field("headLight", &LightsManager::headLight)
      .field("leftIndicator", &LightsManager::leftIndicator)
      .field("rightIndicator", &LightsManager::rightIndicator)
      .op("leftIndicatorOnFunction", &LightsManager::leftIndicatorOnFunction)
      .op("rightIndicatorOnFunction", &LightsManager::rightIndicatorOnFunction)
      .op("headLightOnFunction", &LightsManager::headLightOnFunction)
      .op("leftIndicatorOffFunction", &LightsManager::leftIndicatorOffFunction)
      .op("rightIndicatorOffFunction", &LightsManager::rightIndicatorOffFunction)
      .op("headLightOffFunction", &LightsManager::headLightOffFunction);
  // WheelFront and cycleWheelFront are separate fields, as are WheelBack and cycleWheelBack. The
  // compiler does not compare a string with the member beside it, so check such pairs by eye when
  // editing.
  reg.add<CycleWheelMovement>("CycleWheelMovement")
      .field("WheelFront", &CycleWheelMovement::WheelFront)
      .field("WheelBack", &CycleWheelMovement::WheelBack)
      .field("cycleWheelFront", &CycleWheelMovement::cycleWheelFront)
      .field("cycleWheelBack", &CycleWheelMovement::cycleWheelBack)
      .field("bikes", &CycleWheelMovement::bikes)
      .op("showBikeMesh", &CycleWheelMovement::showBikeMesh);
  // Data members go in through field and member functions through op; ActivateCurrentPlayer can
  // then be called by its name.
  reg.add<VellExtensionMultiPlayerBike>("VellExtensionMultiPlayerBike")
      .field("bikeCameraScript", &VellExtensionMultiPlayerBike::bikeCameraScript)
      .field("players", &VellExtensionMultiPlayerBike::players)
      .op("ActivateCurrentPlayer", &VellExtensionMultiPlayerBike::ActivateCurrentPlayer);
  // This speed belongs to RotateWheel alone; TruckController has a speed too, but that one is a
  // measurement and is not bound.
  reg.add<RotateWheel>("RotateWheel").field("speed", &RotateWheel::speed);
  // The record between input and controllers: VehicleHud and VehicleControls call its operations,
  // and VehicleControls also sets rearBrakeOn and restartBike directly. The names differ by case
  // alone in one place: "reverse" is the flag and "Reverse" the operation, so case must be kept.
  reg.add<controlHub>("controlHub")
      .field("Vertical", &controlHub::Vertical)
      .field("Horizontal", &controlHub::Horizontal)
      .field("VerticalMassShift", &controlHub::VerticalMassShift)
      .field("HorizontalMassShift", &controlHub::HorizontalMassShift)
      .field("ESPMode", &controlHub::ESPMode)
      .field("rearBrakeOn", &controlHub::rearBrakeOn)
      .field("restartBike", &controlHub::restartBike)
      .field("fullRestartBike", &controlHub::fullRestartBike)
      .field("reverse", &controlHub::reverse)
      .op("Accelerate", &controlHub::Accelerate)
      .op("Reverse", &controlHub::Reverse)
      .op("ReverseUp", &controlHub::ReverseUp)
      .op("RightLeftMove", &controlHub::RightLeftMove)
      .op("reverseButtonClicked", &controlHub::reverseButtonClicked)
      .op("reverseButtonClickedUp", &controlHub::reverseButtonClickedUp)
      .op("ResetScene", &controlHub::ResetScene);
}

// The physics, controllers, cameras and controls under the player's vehicles.
void registerVehicleRigs(engine::Registry& reg) {
  // The lower bounds keep radius, rest length and travel above zero. Stiffness may be 0, because
  // standingLength() then takes the sag as 0 instead of dividing by it. The rest poses are not
  // bound: awake() reads them from the wheel objects.
  reg.add<VehicleWheels>("VehicleWheels")
      .field("wheels", &VehicleWheels::wheels)
      .field("radius", &VehicleWheels::radius, {0.05, 3.0})
      .field("suspensionRest", &VehicleWheels::suspensionRest, {0.01, 3.0})
      .field("suspensionTravel", &VehicleWheels::suspensionTravel, {0.01, 3.0})
      .field("stiffness", &VehicleWheels::stiffness, {0.0, 1000.0})
      .field("dampingCompression", &VehicleWheels::dampingCompression, {0.0, 100.0})
      .field("dampingRelaxation", &VehicleWheels::dampingRelaxation, {0.0, 100.0})
      .field("frictionSlip", &VehicleWheels::frictionSlip, {0.0, 100.0})
      .field("rollInfluence", &VehicleWheels::rollInfluence, {0.0, 1.0});
  // The first six names match those of TruckController but are separate members with their own
  // values; maxLean, balance and maxPitch are extra here. No ranges are given for them.
  reg.add<BikeController>("BikeController")
      .field("maxSpeed", &BikeController::maxSpeed)
      .field("reverseSpeed", &BikeController::reverseSpeed)
      .field("engineForce", &BikeController::engineForce)
      .field("brakeForce", &BikeController::brakeForce)
      .field("maxSteer", &BikeController::maxSteer)
      .field("maxTurnAccel", &BikeController::maxTurnAccel)
      .field("maxLean", &BikeController::maxLean)
      .field("balance", &BikeController::balance)
      .field("maxPitch", &BikeController::maxPitch);
  // The list of trucks is its one bound member, with no operation to call by name.
  reg.add<TruckChoice>("TruckChoice").field("trucks", &TruckChoice::trucks);
  // The six tuning values are bound. speed is public as well but left out, since it is an output
  // and not a setting; the start pose and the current steering are private state.
  reg.add<TruckController>("TruckController")
      .field("maxSpeed", &TruckController::maxSpeed)
      .field("reverseSpeed", &TruckController::reverseSpeed)
      .field("engineForce", &TruckController::engineForce)
      .field("brakeForce", &TruckController::brakeForce)
      .field("maxSteer", &TruckController::maxSteer)
      .field("maxTurnAccel", &TruckController::maxTurnAccel);
  // Lift takes up minus down from both input components: 1 for up, -1 for down, 0 for neither or
  // both.
  reg.add<HelicopterController>("HelicopterController")
      .field("maxSpeed", &HelicopterController::maxSpeed)
      .field("acceleration", &HelicopterController::acceleration)
      .field("turnRate", &HelicopterController::turnRate)
      .field("climbRate", &HelicopterController::climbRate)
      .field("minHeight", &HelicopterController::minHeight)
      .field("maxAltitude", &HelicopterController::maxAltitude)
      .field("body", &HelicopterController::body)
      .field("maxPitch", &HelicopterController::maxPitch)
      .field("maxBank", &HelicopterController::maxBank)
      .op("Lift", &HelicopterController::Lift);
  // BikeCamera below refers to this entry by its string, so a change of the name here has to be
  // made there too.
  reg.add<ChaseCamera>("ChaseCamera")
      .field("target", &ChaseCamera::target)
      .field("distance", &ChaseCamera::distance)
      .field("height", &ChaseCamera::height)
      .field("lookHeight", &ChaseCamera::lookHeight)
      .field("smooth", &ChaseCamera::smooth);
  // Takes over target, distance and the other ChaseCamera fields without listing them again, and
  // adds BikerMan.
  reg.add<BikeCamera>("BikeCamera").inherit("ChaseCamera").field("BikerMan", &BikeCamera::BikerMan);
  // Nothing to set: its private floats hold the values last sent and start at 0. The entry still
  // gives scenes a name for the type.
  reg.add<VehicleControls>("VehicleControls");
  // The range starts at 0.01, which keeps the interval above zero.
  reg.add<Blinker>("Blinker").field("interval", &Blinker::interval, {0.01, 10.0});
  // PauseGame and ResumeGame are bound as operations so that a button's on-click list can call
  // them; pauseKey() relies on that when it clicks a button. A button field may stay empty, since
  // held() then returns false. The held states and the shown flag are run-time state and are not
  // bound.
  reg.add<VehicleHud>("VehicleHud")
      .field("vehicle", &VehicleHud::vehicle)
      .field("throttleButton", &VehicleHud::throttleButton)
      .field("brakeButton", &VehicleHud::brakeButton)
      .field("leftButton", &VehicleHud::leftButton)
      .field("rightButton", &VehicleHud::rightButton)
      .field("upButton", &VehicleHud::upButton)
      .field("downButton", &VehicleHud::downButton)
      .field("resetButton", &VehicleHud::resetButton)
      .field("pauseButton", &VehicleHud::pauseButton)
      .field("resumeButton", &VehicleHud::resumeButton)
      .field("pausePanel", &VehicleHud::pausePanel)
      .field("extraControls", &VehicleHud::extraControls)
      .op("PauseGame", &VehicleHud::PauseGame)
      .op("ResumeGame", &VehicleHud::ResumeGame);
}

}  // namespace

// Has to run before a scene that uses these names is read.
void registerVehicleComponents(engine::Registry& reg) {
  registerPlayerVehicles(reg);
  // The helpers and the chains below add different types, so no type name is registered twice;
  // keep it so when moving an entry.
  registerVehicleRigs(reg);
  // the family car and the followers
  reg.add<CarController>("CarController")
      .field("maxSpeed", &CarController::maxSpeed)
      .field("acceleration", &CarController::acceleration)
      .field("braking", &CarController::braking)
      .field("turnRate", &CarController::turnRate)
      .field("driver", &CarController::driver)
      .field("exitOffset", &CarController::exitOffset)
      .field("followCamera", &CarController::followCamera)
      .field("cameraOffset", &CarController::cameraOffset);
  // walk_Distance and attack_Distance carry an underscore, and off and off2 are two fields.
  // Tidying a spelling here would break the match with the scene files.
  reg.add<EnemyAI>("EnemyAI")
      .field("playerTarget", &EnemyAI::playerTarget)
      .field("anim", &EnemyAI::anim)
      .field("navAgent", &EnemyAI::navAgent)
      .field("walk_Distance", &EnemyAI::walk_Distance)
      .field("attack_Distance", &EnemyAI::attack_Distance)
      .field("off", &EnemyAI::off)
      .field("off2", &EnemyAI::off2);
  // the character motor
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
