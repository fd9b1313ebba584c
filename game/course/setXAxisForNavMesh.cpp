#include "game/course/setXAxisForNavMesh.h"

#include "engine/components/physics/Collider.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace game {

void setXAxisForNavMesh::onTriggerStay(engine::Collider& other) {
  engine::Object& traffic = other.object();
  if (!traffic.compareTag("Traffic")) return;
  engine::log("settle x direction ");
  // The heading and roll are the volume's own angles, so a volume laid along the road
  // tilts the traffic along the road.
  const glm::vec3 own = object().eulerAngles();
  traffic.setEulerAngles({x_Axis_Val, own.y, own.z});
}

}  // namespace game
