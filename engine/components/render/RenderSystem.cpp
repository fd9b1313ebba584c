/*
 * Turns the enabled render components of one world into a frame and hands it to the render
 * service. Each frame starts from defaults, then takes the camera, the light and sky, the meshes,
 * the models and last the UI. The enabled lists are shared by all Worlds, so each pass skips
 * components of the others. The built frame is kept, which lets a larger screenshot draw it again
 * without rebuilding it.
 */
#include "engine/components/render/RenderSystem.h"

#include <algorithm>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/components/render/AnimatorPose.h"
#include "engine/components/render/CameraComponent.h"
#include "engine/components/render/Light.h"
#include "engine/components/render/MeshRenderer.h"
#include "engine/components/render/ModelRenderer.h"
#include "engine/components/render/RenderSettings.h"
#include "engine/components/ui/UiSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Model.h"
#include "engine/services/PrimitiveMeshes.h"

namespace engine {

RenderSystem::RenderSystem(World& world, RenderService& render, std::filesystem::path assetsDir)
    : System(SystemOrder::Render),
      world_(world),
      render_(render),
      assets_(std::move(assetsDir), &world),
      meshes_(std::make_unique<PrimitiveMeshes>(render)) {
  world_.addSystem(this);
}

RenderSystem::~RenderSystem() { world_.removeSystem(this); }

// Used only while no UiSystem is attached; otherwise buildFrame takes the scale from that.
void RenderSystem::setUiScale(float scale) { uiScale_ = std::clamp(scale, 0.25f, 4.0f); }

namespace {

// Lays a run-time fade over a material: below full opacity it blends with what is behind.
void fadeMaterial(Material& m, float fade) {
  // From 0.999 up the material is left alone, so a fade that ends just short of 1 does not keep
  // the shape transparent.
  if (fade >= 0.999f) return;
  m.colour.w *= std::clamp(fade, 0.0f, 1.0f);
  m.transparent = true;
}

}  // namespace

// The look is chosen in order: run-time override, material asset, then the component's own
// colours, which also serve when the asset cannot be read. The fade comes last, on a copy, so it
// never alters the cached asset.
void RenderSystem::addMesh(const MeshRenderer& r, std::vector<MeshDraw>& out) {
  auto shape = primitiveFromName(r.mesh);
  if (!shape) {
    // insert() reports true only for a new name, so each unknown name is logged once, with the
    // first object that used it.
    if (badMeshes_.insert(r.mesh).second)
      log("MeshRenderer on " + r.object().path() + ": unknown mesh \"" + r.mesh +
          "\" (box, sphere, capsule, cylinder, plane or cone); drawing nothing");
    return;
  }
  Material m{.colour = r.color,
             .emissive = r.emissive,
             .emissiveStrength = glm::length(r.emissive) > 0.0f ? 1.0f : 0.0f,
             .transparent = r.color.w < 1.0f};
  if (r.materialOverride()) {
    m = *r.materialOverride();
  } else if (!r.material.empty()) {
    if (const Material* asset = assets_.material(r.material.name)) m = *asset;
  }
  fadeMaterial(m, r.fade);
  const PrimitiveMesh pm = meshes_->get(*shape, r.size);
  if (!pm.mesh) return;
  out.push_back({.mesh = pm.mesh,
                 .world = r.object().worldMatrix() * glm::scale(glm::mat4(1.0f), pm.scale),
                 .material = m,
                 .castsShadow = r.castShadows});
}

void RenderSystem::addModel(ModelRenderer& r, std::vector<MeshDraw>& out) {
  Model* model = r.instance(assets_);
  if (!model) return;
  if (readAnimatorPose(r.object(), pose_)) {
    Pose p;
    for (const PosedPart& part : pose_) p[part.name] = {part.position, part.rotationDegrees};
    model->applyPose(p);
  }
  // The list already holds other draws, so only the entries added here may be changed: with 10
  // before and 4 added, those are 10 to 13.
  const size_t first = out.size();
  model->appendDraws(r.object().worldMatrix(), *meshes_, out);
  for (size_t i = first; i < out.size(); ++i) {
    out[i].castsShadow = r.castShadows;
    fadeMaterial(out[i].material, r.fade);
  }
}

void RenderSystem::setCamera(RenderFrame& f) const {
  const CameraComponent* cam = CameraComponent::main(world_);
  if (!cam) return;
  // Objects face +Z with +X to their right (a left-handed frame); the renderer's camera
  // looks along its local -Z with +X to its right. Turned round it looks along +Z, with
  // the picture mirrored so that +X stays on the right.
  f.camera.position = cam->object().position();
  // Half a turn about y, applied before the object's rotation, sends -Z to +Z but also +X to -X;
  // mirrorX makes up for the second.
  f.camera.rotation =
      cam->object().rotation() * glm::angleAxis(std::numbers::pi_v<float>, glm::vec3(0, 1, 0));
  f.camera.mirrorX = true;
  f.camera.fovYDegrees = std::clamp(cam->fieldOfView, 1.0f, 179.0f);
  // Keeps the depth range from collapsing: a near of 0 becomes 0.001, and with near 10 and far 5
  // the far plane moves to 20.
  f.camera.nearClip = std::max(cam->nearClipPlane, 1e-3f);
  f.camera.farClip = std::max(cam->farClipPlane, f.camera.nearClip * 2.0f);
}

// The first light and the first settings of this world win, in the order they were enabled. With
// no light, the default set by buildFrame stays.
void RenderSystem::setLighting(RenderFrame& f) {
  for (Light* l : EnabledList<Light>::all()) {
    if (&l->world() != &world_) continue;
    f.light.direction = l->object().forward();
    f.light.colour = l->color * std::clamp(l->intensity, 0.0f, 4.0f);
    f.light.shadows = l->shadows;
    break;
  }
  f.sky = Sky::day();
  for (RenderSettings* s : EnabledList<RenderSettings>::all()) {
    if (&s->world() != &world_) continue;
    f.light.ambient = s->ambientColor;
    // The name picks the base sky; colours from the asset then replace only its top and horizon.
    if (s->skybox.name == "SkyNight") f.sky = Sky::night();
    if (!s->skybox.empty()) {
      if (auto colours = assets_.sky(s->skybox.name)) {
        f.sky.top = colours->top;
        f.sky.horizon = colours->horizon;
      }
    }
    f.sky.fogStart = s->fogStart;
    f.sky.fogEnd = s->fogEnd;
    break;
  }
}

void RenderSystem::buildFrame(RenderFrame& f) {
  // The frame is reused, and setCamera and setLighting may leave these untouched, so without the
  // reset a removed camera or light would live on.
  f.camera = Camera{};
  f.light = DirectionalLight{};
  f.meshes.clear();
  f.ui.clear();
  f.uiScale = ui_ ? ui_->uiScale() : uiScale_;
  setCamera(f);
  setLighting(f);
  for (MeshRenderer* r : EnabledList<MeshRenderer>::all())
    if (&r->world() == &world_) addMesh(*r, f.meshes);
  for (ModelRenderer* r : EnabledList<ModelRenderer>::all())
    if (&r->world() == &world_) addModel(*r, f.meshes);
  if (ui_) ui_->appendDraws(f.ui);
}

void RenderSystem::render() {
  if (!drawing_) return;
  buildFrame(frame_);
  render_.render(frame_);
}

}  // namespace engine

namespace engine {

// Works on the last frame built. Factor 1 saves the target as it stands, while a larger one draws
// that frame again at a larger size.
bool RenderSystem::captureScreenshot(const std::string& path, int factor) {
  factor = std::clamp(factor, 1, 8);
  if (factor == 1) return render_.saveScreenshot(path);
  const glm::ivec2 size = render_.targetSize();
  // For example, 1920x1080 at factor 4 is drawn at 7680x4320; no side goes above 8192.
  render_.setTargetSize(glm::min(size * factor, glm::ivec2(8192)));
  render_.render(frame_);
  // The result is held back so that the window's size is restored even when saving fails.
  const bool ok = render_.saveScreenshot(path);
  // Draw again at the window's size so the picture on screen is the frame's.
  render_.setTargetSize(size);
  render_.render(frame_);
  return ok;
}

}  // namespace engine
