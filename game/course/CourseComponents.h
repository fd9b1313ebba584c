#pragma once
// The table of the components of game/course: the traffic on its waypoints, the homing
// mover, the hazard flags of the course vehicles, the falling stones, the small animators,
// and the ride itself (start, finish, failure, streaming).

namespace engine {
class Registry;
}

namespace game {

/// Registers the components of game/course with their fields and operations, by the exact
/// names the scene files use.
void registerCourseComponents(engine::Registry& reg);

}  // namespace game
