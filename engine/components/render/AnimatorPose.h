#pragma once
// The pose an object's Animator asks for, in plain types. The animation and the model
// headers each define a pose type of their own, so no file includes both: this bridge
// reads one and the model renderer writes the other.

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Object;

/// One posed part: offsets from its rest place, metres and degrees.
struct PosedPart {
  std::string name;
  glm::vec3 position{0.0f};
  glm::vec3 rotationDegrees{0.0f};
};

/// Fills `out` with the pose of the enabled Animator on `o`; false when it has none.
bool readAnimatorPose(const Object& o, std::vector<PosedPart>& out);

}  // namespace engine
