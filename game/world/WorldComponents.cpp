/*
 * Binds text names to component classes and their members, so that data can name a component and
 * fill its public fields. Each `add` starts a chain for one class, and the `field` and `op` calls
 * that follow belong to that class until the semicolon. The strings are independent of the C++
 * identifiers: renaming a member means changing the member pointer here while the string stays as
 * the scene files have it.
 */
#include "game/world/WorldComponents.h"

#include "engine/data/Registry.h"
#include "game/world/CameraCollision.h"
#include "game/world/CameraFade.h"
#include "game/world/CameraFollowed.h"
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
#include "game/world/switchCamera.h"
#include "game/world/wakeupkidsbutton.h"

namespace game {

// `field` takes a pointer to a data member and `op` a pointer to a method, which makes
// CameraUpdater callable by name.
void registerWorldComponents(engine::Registry& reg) {
  // cameras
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
      .field("snapDistance", &CameraFollowed::snapDistance)
      .op("CameraUpdater", &CameraFollowed::CameraUpdater);
  reg.add<CameraCollision>("CameraCollision")
      .field("minDistance", &CameraCollision::minDistance)
      .field("maxDistance", &CameraCollision::maxDistance)
      .field("smooth", &CameraCollision::smooth)
      .field("dollyDir", &CameraCollision::dollyDir)
      .field("distance", &CameraCollision::distance)
      .field("CollisionValue", &CameraCollision::CollisionValue);
  reg.add<CameraFade>("CameraFade")
      .field("fadedOpacity", &CameraFade::fadedOpacity)
      .field("fadeSpeed", &CameraFade::fadeSpeed)
      .field("lensClearance", &CameraFade::lensClearance)
      .field("lensOpacity", &CameraFade::lensOpacity);
  reg.add<switchCamera>("switchCamera")
      .field("changeCameraButton", &switchCamera::changeCameraButton)
      .field("otherSideCollider", &switchCamera::otherSideCollider);
  // checkpoints, guidance, triggers
  reg.add<CheckpointCube>("CheckpointCube")
      .field("InteractButton", &CheckpointCube::InteractButton);
  reg.add<CheckPoint>("CheckPoint")
      .field("Player", &CheckPoint::Player)
      .field("checkpointsound", &CheckPoint::checkpointsound);
  // The static `instance` is left out: it belongs to the class as a whole and is set in awake.
  reg.add<arrowLookat>("arrowLookat")
      .field("target", &arrowLookat::target)
      .field("hoverHeight", &arrowLookat::hoverHeight);
  reg.add<wakeupkidsbutton>("wakeupkidsbutton").field("button", &wakeupkidsbutton::button);
  // These two are registered by name alone, with no fields to fill.
  reg.add<DriveCube>("DriveCube");
  reg.add<HusbandIntoCar>("HusbandIntoCar");
  // The leaves are Animator handles, while `other_door` refers to a whole object, because the twin
  // is deactivated and not animated.
  reg.add<OpenDoor>("OpenDoor")
      .field("Door1_Anim", &OpenDoor::Door1_Anim)
      .field("Door2_Anim", &OpenDoor::Door2_Anim)
      .field("openFromInside", &OpenDoor::openFromInside)
      .field("other_door", &OpenDoor::other_door);
  reg.add<Intertact_time>("Intertact_time")
      .field("btn", &Intertact_time::btn)
      .field("index", &Intertact_time::index);
  // `Player` is offered as a field, but changeclothes::start replaces it with the object tagged
  // "Player", so a value set before then does not last.
  reg.add<changeclothes>("changeclothes")
      .field("top", &changeclothes::top)
      .field("bluetop", &changeclothes::bluetop)
      .field("Bottom", &changeclothes::Bottom)
      .field("AnimatedImage", &changeclothes::AnimatedImage)
      .field("Player", &changeclothes::Player);
  // A different class from changeclothes, with only the underscore to tell the names apart.
  // Setting `first` also switches on its timed sequence.
  reg.add<change_clothes>("change_clothes")
      .field("bluetop", &change_clothes::bluetop)
      .field("first", &change_clothes::first)
      .field("second", &change_clothes::second)
      .field("third", &change_clothes::third);
  reg.add<ChangeLocation>("ChangeLocation")
      .field("newLocation", &ChangeLocation::newLocation)
      .field("animatedImage", &ChangeLocation::animatedImage);
  // `cutscene` decides the course: left empty, the trigger destroys itself on entry; set, it stays
  // for the 20-second wait.
  reg.add<destroyAndpoint>("destroyAndpoint")
      .field("nextCube", &destroyAndpoint::nextCube)
      .field("cutscene", &destroyAndpoint::cutscene)
      .field("Dog", &destroyAndpoint::Dog)
      .field("camera", &destroyAndpoint::camera);
  // The delay runs from the component's first update, which is when it asks the world for the
  // removal.
  reg.add<destroy>("destroy").field("DestroyAfter", &destroy::DestroyAfter);
  reg.add<CheckInScript>("CheckInScript").field("policemen", &CheckInScript::policemen);
}

}  // namespace game
