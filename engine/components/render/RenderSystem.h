#pragma once
// Draws the running scene each frame (frame order step 8): every enabled MeshRenderer
// and ModelRenderer of an active object at its world matrix, seen through the main
// camera, lit by the first enabled Light, under the sky and ambient of the scene's
// RenderSettings, with the UI system's items on top. One per World; renderers and
// tools find it through their world.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/components/render/RenderAssets.h"
#include "engine/core/System.h"
#include "engine/services/RenderService.h"

namespace engine {

class World;
class UiSystem;
class PrimitiveMeshes;
class MeshRenderer;
class ModelRenderer;
struct PosedPart;

class RenderSystem : public System {
 public:
  /// Draws with `render`, which must outlive this system; adds itself to `world`.
  RenderSystem(World& world, RenderService& render, std::filesystem::path assetsDir = {});
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  /// The UI whose items are drawn over the world (not owned; null for none).
  void setUi(UiSystem* ui) { ui_ = ui; }
  /// Off: render() builds and submits nothing (headless runs that no one looks at).
  void setDrawing(bool on) { drawing_ = on; }
  /// The UI scale setting, 0.25..4 (1 = the reference layout fitted to the window).
  void setUiScale(float scale);
  float uiScale() const { return uiScale_; }

  /// Builds the frame of the current scene into `out` (what render() draws).
  void buildFrame(RenderFrame& out);
  void render() override;
  /// Draws the last frame again at `factor` (1..8) times the picture size and writes it
  /// as a PNG; false (and a log line) when it cannot. The picture size is restored.
  bool captureScreenshot(const std::string& path, int factor = 1);
  /// The frame drawn last.
  const RenderFrame& lastFrame() const { return frame_; }

  RenderService& renderer() { return render_; }
  RenderAssets& assets() { return assets_; }

 private:
  void addMesh(const MeshRenderer& r, std::vector<MeshDraw>& out);
  void addModel(ModelRenderer& r, std::vector<MeshDraw>& out);
  void setCamera(RenderFrame& f) const;
  void setLighting(RenderFrame& f);

  World& world_;
  RenderService& render_;
  RenderAssets assets_;
  std::unique_ptr<PrimitiveMeshes> meshes_;
  UiSystem* ui_ = nullptr;
  bool drawing_ = true;
  float uiScale_ = 1.0f;
  RenderFrame frame_;
  std::vector<PosedPart> pose_;
  std::set<std::string> badMeshes_;
};

}  // namespace engine
