/*
 * Turning and moving are kept apart: update adds the look input to two stored angles and rebuilds
 * the rotation from them, and lateUpdate steps the position toward the anchor. Without an anchor
 * the rig still turns, but neither the jump in onEnable nor the chase moves it.
 */
#include "game/world/CameraFollowed.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/services/InputService.h"
#include "engine/services/Services.h"

namespace game {

void CameraFollowed::start() {
  // Euler angles read back in 0..360: a rig tilted 10 degrees up reads 350.
  const glm::vec3 e = engine::toEulerDegrees(object().local().rotation);
  rotY = e.y;
  rotX = e.x;
  CameraFollowObj = world().findWithTag("camerafollow");
  if (CameraFollowObj) engine::log(CameraFollowObj->name());
  else
    engine::log("CameraFollowed " + object().path() +
                ": no object tagged \"camerafollow\" to follow");
  PlayerObj = world().findWithTag("Player");
}

void CameraFollowed::onEnable() {
  engine::Object* anchor = CameraFollowObj.get();
  if (anchor && glm::distance(anchor->position(), object().position()) > snapDistance)
    object().setPosition(anchor->position());
}

void CameraFollowed::update() {
  // With useLookInput off or no input service, mouseX and mouseY keep whatever was last written to
  // them, and a value other than zero goes on turning the rig.
  if (engine::InputService* in = engine::services().input; in && useLookInput) {
    mouseX = in->axis("mouseX");
    mouseY = in->axis("mouseY");
  }
  // This frame's look input turns the rig; summing it frame after frame would keep the
  // rig spinning after the pointer stops.
  finalInputX = mouseX;
  finalInputZ = mouseY;
  const float dt = world().time().deltaTime;
  // At the default sensitivity, an input of 1 over a 0.02 s frame turns the rig 1 * 150 * 0.02 = 3
  // degrees.
  rotY += finalInputX * inputSensitivity * dt;
  rotX += finalInputZ * inputSensitivity * dt;
  rotX = std::clamp(rotX, -clampAngleYup, clampAngleYup);
  // Built afresh from the two angles with zero roll, so no tilt to the side can build up over many
  // frames.
  object().setRotation(engine::fromEulerDegrees({rotX, rotY, 0.0f}));
}

void CameraFollowed::lateUpdate() {
  if (CameraFollowObj) CameraUpdater();
}

void CameraFollowed::CameraUpdater() {
  engine::Object* anchor = CameraFollowObj.get();
  if (!anchor) return;
  const glm::vec3 from = object().position(), to = anchor->position();
  const glm::vec3 d = to - from;
  const float step = CameraMoveSpeed * world().time().deltaTime;
  const float len = glm::length(d);
  // Lands exactly on the anchor once it is within one step. At speed 120 a 0.02 s frame allows 2.4
  // units: an anchor 2 units away is reached, one 6 units away comes 2.4 closer. A zero length
  // takes the first branch too, so it never divides.
  object().setPosition(len <= step || len == 0.0f ? to : from + d / len * step);
}

}  // namespace game
