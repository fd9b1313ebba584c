/*
 * Reads the point's position once at start and hands it to the agent, so later moves of the point
 * are not followed; if either is missing, it only logs.
 */
#include "game/course/DestinationForNavmesh.h"

#include "engine/components/navigation/NavMeshAgent.h"
#include "engine/core/Log.h"

namespace game {

void DestinationForNavmesh::start() {
  auto* agent = object().get<engine::NavMeshAgent>();
  engine::Object* point = destinationPoint.get();
  if (!agent || !point) {
    engine::log("DestinationForNavmesh " + object().path() + ": " +
                (agent ? "no destinationPoint" : "no navigation agent on the object") +
                "; nothing to do");
    return;
  }
  agent->SetDestination(point->position());
}

}  // namespace game
