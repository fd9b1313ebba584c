/*
 * Keeps per-instance state beside a shared, constant ModelAsset: materials and pose displacements,
 * held in vectors indexed like the asset's parts. Setters change only that state; partFrames
 * combines it with the rest placement, and appendDraws turns the frames into draws.
 */
#include "engine/services/Model.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

glm::mat4 eulerDegrees(glm::vec3 degrees) {
  return glm::mat4_cast(glm::quat(glm::radians(degrees)));
}

}  // namespace

Model::Model(std::shared_ptr<const ModelAsset> asset) : asset_(std::move(asset)) {
  for (const auto& [name, m] : asset_->materials) materials_.emplace(name, m);
  // Needs materials_ filled first; at() throws if a part names a material the asset lacks, which
  // ModelAsset::parse rules out.
  for (const ModelPart& p : asset_->parts) partMaterials_.push_back(materials_.at(p.material));
  pose_.resize(asset_->parts.size());
}

bool Model::setMaterial(std::string_view material, const Material& value) {
  auto it = materials_.find(std::string(material));
  if (it == materials_.end()) return false;
  it->second = value;
  for (std::size_t i = 0; i < asset_->parts.size(); ++i) {
    // Matches the name given in the asset, so this also overwrites a material set earlier by
    // setPartMaterial.
    if (asset_->parts[i].material == material) partMaterials_[i] = value;
  }
  return true;
}

bool Model::setPartMaterial(std::string_view part, const Material& value) {
  const int i = asset_->findPart(part);
  if (i < 0) return false;
  partMaterials_[static_cast<std::size_t>(i)] = value;
  return true;
}

const Material* Model::partMaterial(std::string_view part) const {
  const int i = asset_->findPart(part);
  return i < 0 ? nullptr : &partMaterials_[static_cast<std::size_t>(i)];
}

void Model::applyPose(const Pose& pose) {
  // Without this, parts absent from the new pose would keep their previous displacement.
  clearPose();
  for (const auto& [name, p] : pose) {
    const int i = asset_->findPart(name);
    if (i >= 0) pose_[static_cast<std::size_t>(i)] = p;
  }
}

void Model::clearPose() { std::fill(pose_.begin(), pose_.end(), PartPose{}); }

std::vector<glm::mat4> Model::partFrames() const {
  std::vector<glm::mat4> frames(asset_->parts.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const ModelPart& p = asset_->parts[i];
    const PartPose& d = pose_[i];
    // The pose turns the part about its own axes as already turned at rest. One pass is enough
    // because a parent's index is lower than its child's.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), p.position + d.position) *
                            eulerDegrees(p.rotationDegrees) * eulerDegrees(d.rotationDegrees);
    frames[i] = p.parent >= 0 ? frames[static_cast<std::size_t>(p.parent)] * local : local;
  }
  return frames;
}

void Model::appendDraws(const glm::mat4& world, PrimitiveMeshes& meshes,
                        std::vector<MeshDraw>& out) const {
  const std::vector<glm::mat4> frames = partFrames();
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const ModelPart& p = asset_->parts[i];
    if (p.size.x <= 0.0f || p.size.z <= 0.0f || (p.shape != Primitive::Plane && p.size.y <= 0.0f))
      continue;
    const PrimitiveMesh m = meshes.get(p.shape, p.size);
    // Offset and scale are applied here and not in partFrames, so children do not inherit a
    // parent's size. A part skipped above for zero size still carries its children.
    const glm::mat4 placed = world * frames[i] * glm::translate(glm::mat4(1.0f), p.offset) *
                             glm::scale(glm::mat4(1.0f), m.scale);
    out.push_back({.mesh = m.mesh, .world = placed, .material = partMaterials_[i]});
  }
}

}  // namespace engine
