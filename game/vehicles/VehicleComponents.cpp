#include "game/vehicles/VehicleComponents.h"

#include "engine/data/Registry.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/EnemyAI.h"
#include "game/vehicles/MotorFunctions.h"

namespace game {

void registerVehicleComponents(engine::Registry& reg) {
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
