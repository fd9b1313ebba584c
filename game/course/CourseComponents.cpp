/*
 * Describes the course components to the registry so that scene data can create and configure them
 * by name. Each chain is one entry: add<T>() ties a class to its key, field() ties a key to a data
 * member, and op() ties a key to a method that can be called by name. The keys are plain strings,
 * so the compiler does not notice when one stops matching the scene files.
 */
#include "game/course/CourseComponents.h"

#include "engine/data/Registry.h"
#include "game/course/CourseRun.h"
#include "game/course/CourseStreamer.h"
#include "game/course/DestinationForNavmesh.h"
#include "game/course/HelicopterModeStones.h"
#include "game/course/MoveTowardsTarget.h"
#include "game/course/NextDestination.h"
#include "game/course/RotateAroundScript.h"
#include "game/course/StoneHit.h"
#include "game/course/Stone_Activation.h"
#include "game/course/Stones.h"
#include "game/course/rotate.h"
#include "game/course/setXAxisForNavMesh.h"
#include "game/course/setZaxisRotaion.h"

namespace game {

void registerCourseComponents(engine::Registry& reg) {
  // traffic and the homing mover
  reg.add<NextDestination>("NextDestination").field("nextPoint", &NextDestination::nextPoint);
  reg.add<DestinationForNavmesh>("DestinationForNavmesh")
      .field("destinationPoint", &DestinationForNavmesh::destinationPoint);
  reg.add<setXAxisForNavMesh>("setXAxisForNavMesh")
      .field("x_Axis_Val", &setXAxisForNavMesh::x_Axis_Val);
  // The unusual spelling is part of both keys, so correcting it here alone would break the scenes
  // that use it.
  reg.add<setZaxisRotaion>("setZaxisRotaion").op("setRotaionZ", &setZaxisRotaion::setRotaionZ);
  reg.add<MoveTowardsTarget>("MoveTowardsTarget")
      .field("allTargets", &MoveTowardsTarget::allTargets)
      .field("target", &MoveTowardsTarget::target)
      .field("speed", &MoveTowardsTarget::speed)
      .field("standing", &MoveTowardsTarget::standing);
  // the hazard flags and the stones
  reg.add<HelicopterModeStones>("HelicopterModeStones")
      .field("Vehicles_State", &HelicopterModeStones::Vehicles_State)
      .field("Levelfail", &HelicopterModeStones::Levelfail);
  // Vehicles_State is also a key of HelicopterModeStones, but each entry binds its own class's
  // member, so a change to one leaves the other alone.
  reg.add<Stones>("Stones")
      .field("Plane", &Stones::Plane)
      .field("Rail", &Stones::Rail)
      .field("Vehicles_State", &Stones::Vehicles_State)
      .field("RailsDistance", &Stones::RailsDistance);
  reg.add<Stone_Activation>("Stone_Activation").field("waitTime", &Stone_Activation::waitTime);
  // Registered by name only: there is nothing for scene data to set or call.
  reg.add<StoneHit>("StoneHit");
  // animators
  reg.add<rotate>("rotate").field("rotationspeed", &rotate::rotationspeed);
  // The speed key here is "speed", while the rotate entry above uses "rotationspeed"; the two are
  // not interchangeable in scene data.
  reg.add<RotateAroundScript>("RotateAroundScript")
      .field("target", &RotateAroundScript::target)
      .field("speed", &RotateAroundScript::speed);
  // the ride
  reg.add<CourseRun>("CourseRun")
      .field("vehicle", &CourseRun::vehicle)
      .field("levelList", &CourseRun::levelList)
      .field("stretchStart", &CourseRun::stretchStart)
      .field("stretchFinish", &CourseRun::stretchFinish)
      .field("startX", &CourseRun::startX)
      .field("startY", &CourseRun::startY)
      .field("finishLine", &CourseRun::finishLine)
      .field("fallHeight", &CourseRun::fallHeight)
      .field("completePanel", &CourseRun::completePanel)
      .field("failedPanel", &CourseRun::failedPanel)
      .field("pausePanel", &CourseRun::pausePanel)
      .field("failText", &CourseRun::failText)
      .field("completeText", &CourseRun::completeText)
      .field("progressText", &CourseRun::progressText)
      .op("restart", &CourseRun::restart)
      .op("nextLevel", &CourseRun::nextLevel)
      .op("home", &CourseRun::home)
      .op("modeSelection", &CourseRun::modeSelection)
      .op("PauseGame", &CourseRun::PauseGame)
      .op("ResumeGame", &CourseRun::ResumeGame);
  // This vehicle reference is separate from the one in CourseRun, so setting one does not set the
  // other.
  reg.add<CourseStreamer>("CourseStreamer")
      .field("vehicle", &CourseStreamer::vehicle)
      .field("chunks", &CourseStreamer::chunks)
      .field("radius", &CourseStreamer::radius)
      .field("behind", &CourseStreamer::behind)
      .field("chunkLength", &CourseStreamer::chunkLength);
}

}  // namespace game
