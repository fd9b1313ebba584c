#pragma once
// A drawable instance of a ModelAsset: its own materials (swappable at run time) and
// its current pose (per-part offsets from an animation controller).

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/services/ModelAsset.h"
#include "engine/services/PrimitiveMeshes.h"

namespace engine {

/// One part's displacement from its rest place: position in metres (parent frame),
/// rotation as Euler angles in degrees (X, then Y, then Z) about the part's pivot.
struct PartPose {
  glm::vec3 position{0.0f};
  glm::vec3 rotationDegrees{0.0f};
};

/// Part name -> displacement. Parts not named keep their rest place.
using Pose = std::unordered_map<std::string, PartPose>;

class Model {
 public:
  /// An instance of `asset` with the asset's materials and the rest pose.
  explicit Model(std::shared_ptr<const ModelAsset> asset);

  const ModelAsset& asset() const { return *asset_; }

  /// Replaces the named material on every part that uses it; false for an unknown name.
  bool setMaterial(std::string_view material, const Material& value);
  /// Gives one part its own material; false for an unknown part.
  bool setPartMaterial(std::string_view part, const Material& value);
  /// The material a part is drawn with; nullptr for an unknown part.
  const Material* partMaterial(std::string_view part) const;

  /// Sets the pose; names of parts the model lacks are ignored.
  void applyPose(const Pose& pose);
  /// Back to the rest pose.
  void clearPose();

  /// Each part's pivot frame in model space, in part order (the pose applied).
  std::vector<glm::mat4> partFrames() const;
  /// Appends one draw per part with a non-zero size, placed by `world`.
  void appendDraws(const glm::mat4& world, PrimitiveMeshes& meshes,
                   std::vector<MeshDraw>& out) const;

 private:
  std::shared_ptr<const ModelAsset> asset_;
  std::unordered_map<std::string, Material> materials_;
  // One per part: the material drawn, and the pose displacement.
  std::vector<Material> partMaterials_;
  std::vector<PartPose> pose_;
};

}  // namespace engine
