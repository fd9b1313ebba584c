#pragma once
// The OpenGL 3.3 core renderer. Create it while the window's GL context is current,
// and use it only on that thread. With multisampling it draws into its own multisampled
// framebuffer and resolves that into the window's back buffer; without, it draws straight
// into the window's back buffer. readPixels reads its own plain framebuffer (made on its first
// call), so that it gives the exact frame even for a hidden window or after the swap: it
// first resolves the multisampled one into it, or without multisampling draws the last
// frame there again.

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/services/RenderService.h"

namespace engine {

class GlProgram;
class GlFont;

struct GlRendererDef {
  /// Initial picture size in pixels.
  glm::ivec2 size{1280, 720};
  /// Multisample count for the world and the UI; 0 or 1 turns it off.
  int samples = 4;
  /// Shadow map side in texels; 0 turns shadows off.
  int shadowMapSize = 2048;
  /// Half the side, in metres, of the square around the camera that receives shadows.
  float shadowRadius = 30.0f;
  std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string boldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

class GlRenderer final : public RenderService {
 public:
  explicit GlRenderer(const GlRendererDef& def = {});
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  /// True when every program compiled and the framebuffers are complete.
  bool ok() const { return ok_; }
  /// True when the current GL context draws in software (Mesa's llvmpipe, softpipe or
  /// swrast, as under Xvfb): callers then pick lighter settings. Needs a current context.
  static bool softwareRenderer();

  MeshHandle createMesh(const MeshData& data) override;
  void destroyMesh(MeshHandle mesh) override;
  TextureHandle createTexture(int width, int height, std::span<const std::uint8_t> rgba) override;
  void destroyTexture(TextureHandle texture) override;
  void setTargetSize(glm::ivec2 pixels) override;
  glm::ivec2 targetSize() const override { return size_; }
  void render(const RenderFrame& frame) override;
  bool readPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size) override;
  bool saveScreenshot(const std::string& path) override;
  glm::vec2 measureText(const std::string& text, float fontSize, bool bold) override;

 private:
  struct Mesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    /// The coarser tessellation's indices, after the mesh's (count 0: it has none); the
    /// shadow pass draws them (else the mesh's), and so does a frame where it is small.
    GLsizei coarseFirst = 0, coarseCount = 0;
    glm::vec3 lo{0.0f}, hi{0.0f};  ///< the vertices' bounds
  };
  struct Targets {
    GLuint msFbo = 0, msColour = 0, msDepth = 0;
    GLuint fbo = 0, colour = 0, depth = 0;
  };

  /// The warm-up draws every program in every state that frames use, into the
  /// framebuffers that frames go to (not the own one, which only a screenshot uses), so
  /// that the driver compiles its shader variants (a software renderer compiles one per
  /// program and state) before the game needs them. It runs as small draws, a few before each frame after the first, so that
  /// the first picture does not wait for it (about a fifth of a second in all on a
  /// software renderer) and no frame waits long: it is done within the splash.
  struct WarmUp {
    bool begun = false;
    MeshHandle mesh = 0;
    TextureHandle pot = 0, npot = 0;
    std::vector<RenderFrame> frames;  ///< one draw each; emptied when done
    std::size_t next = 0;             ///< the next of `frames`
  };
  void prepareWarmUp();
  /// The warm-up's draws for the next frame, within a small time budget.
  void warmUpStep();
  void warmUpDraw(const RenderFrame& frame);
  /// Makes the programs `frame` draws with that are not made yet; false when one fails
  /// (the renderer then draws nothing more).
  bool preparePrograms(const RenderFrame& frame);
  /// Draws the scene of `frame` into the framebuffer `target` (0: the window's), and its
  /// UI when `withUi`.
  void drawFrame(const RenderFrame& frame, GLuint target, bool withUi);
  /// Draws the UI of `frame` over what the framebuffer `target` holds.
  void drawUiInto(const RenderFrame& frame, GLuint target);
  /// The multisampled framebuffer, when multisampling is on; else the own plain one, when
  /// the window has no depth buffer.
  void createTargets();
  /// Makes the own plain framebuffer if it is not made yet; false when it cannot be.
  bool ownFramebuffer();
  void destroyTargets();
  void createShadowMap();
  /// Uploads every mipmap level below level 0 of the bound texture.
  void uploadMipmaps(int width, int height, std::span<const std::uint8_t> rgba);
  /// The light's projection for the shadow map, and the part of the map this frame can
  /// look up.
  struct ShadowView {
    glm::mat4 viewProjection{1.0f};
    /// The light's projection narrowed to that part: casters outside it are left out.
    glm::mat4 cull{1.0f};
    /// That part in texels: x, y, width, height.
    glm::ivec4 texels{0};
  };
  /// `farthest`: how far ahead of the camera (along its view) the farthest lit mesh in view
  /// reaches; `heights`: the lowest and highest world y of those meshes.
  ShadowView shadowView(const RenderFrame& frame, float farthest, glm::vec2 heights) const;
  /// Fills opaque_ and transparent_ with the meshes in view, in drawing order; returns how
  /// far ahead the farthest lit one reaches, and in `heights` the lowest and highest y of
  /// the lit ones (lowest above highest when there is none).
  float collectVisible(const RenderFrame& frame, const glm::mat4& view,
                       const glm::mat4& viewProjection, glm::vec2& heights);
  void drawShadows(const RenderFrame& frame, const ShadowView& light);
  /// True when the shadow map already holds `frame`'s: the map drawn last had the same
  /// light box and the same casters in the same places. Remembers this frame's otherwise.
  bool shadowMapCurrent(const RenderFrame& frame, const ShadowView& light);
  void drawSky(const RenderFrame& frame, const glm::mat4& viewProjection);
  void drawMeshes(const RenderFrame& frame, const glm::mat4& viewProjection,
                  const glm::mat4& lightVp, bool shadows);
  GlProgram& meshProgram(bool textured, bool lit, bool shadows);
  /// A rect of one colour: no texture, fill or outline.
  bool plainRect(const UiRect& rect) const;
  /// The plain rect program, or the one with texture, fills and outline (made when first
  /// needed).
  GlProgram& rectProgram(const UiRect& rect);
  /// The mesh program a material is drawn with (made when first needed).
  GlProgram& materialProgram(const Material& m, bool shadows);
  /// Whether `frame` draws the shadow pass and its meshes read the map.
  bool drawsShadows(const RenderFrame& frame) const;
  /// The framebuffer frames are drawn into before they are copied to the window: the
  /// multisampled one, or the own plain one when the window has no depth buffer; 0 when
  /// they are drawn straight into the window.
  GLuint frameTarget() const;
  /// Draws `frame` into the window: through frameTarget(), resolved or copied into it,
  /// when there is one.
  void drawToWindow(const RenderFrame& frame);
  void setFrameUniforms(GlProgram& program, const RenderFrame& frame,
                        const glm::mat4& viewProjection, const glm::mat4& lightVp);
  void beginMeshState(const RenderFrame& frame);
  void drawMesh(const MeshDraw& draw, bool shadows);
  /// True when the mesh's bounding sphere, at `world`, is a few pixels across from this
  /// frame's camera: its coarser tessellation looks the same there.
  bool smallOnScreen(const Mesh& mesh, const glm::mat4& world) const;
  /// Draws the mesh's triangles: its coarser tessellation's when `coarse` and it has one.
  void drawTriangles(const Mesh& mesh, bool coarse);
  void drawUi(const RenderFrame& frame);
  /// `bound`: the rect program in use, updated when this rect needs another.
  void drawRect(const UiRect& rect, float scale, GlProgram*& bound);
  void drawText(const UiText& text, float scale);

  GlRendererDef def_;
  bool ok_ = false;
  bool hasFrame_ = false;
  /// The window's framebuffer has a depth buffer (a window asked for without one leaves
  /// depth to the renderer's own framebuffers).
  bool windowDepth_ = true;
  /// The last frame went to the window only; the own plain framebuffer holds an older one.
  bool ownFrameStale_ = false;
  /// What readPixels draws again: the last frame drawn straight into the window, or the
  /// UI of the last multisampled one.
  RenderFrame lastFrame_;
  /// This frame's camera for smallOnScreen: its position, and a metre's size in pixels a
  /// metre in front of it.
  glm::vec3 cameraPosition_{0.0f};
  float pixelsPerMetreAtOne_ = 1.0f;
  glm::ivec2 size_{0};
  Targets targets_;
  WarmUp warm_;
  GLuint shadowFbo_ = 0, shadowMap_ = 0;
  /// What the shadow map was drawn from (shadowMapCurrent); `drawn` is false when the map
  /// holds something else (nothing yet, or a warm-up draw).
  struct ShadowCaster {
    MeshHandle mesh = 0;
    glm::mat4 world{1.0f};
    bool operator==(const ShadowCaster&) const = default;
  };
  struct ShadowMapSource {
    bool drawn = false;
    glm::mat4 viewProjection{1.0f};
    glm::ivec4 texels{0};
    std::vector<ShadowCaster> casters, next;
  } shadowSource_;
  /// Outside `drawn` (x, y, width, height: what the last pass drew) the map holds the
  /// cleared depth once `whole` (it is cleared whole the first time); with `texels` (the
  /// driver clears part of a texture) it is cleared as texels, else by a scissored clear.
  struct ShadowMapClear {
    bool whole = false, texels = false;
    glm::ivec4 drawn{0};
  } shadowClear_;
  GLuint emptyVao_ = 0, textVao_ = 0, textVbo_ = 0;
  /// The mesh program's variants, indexed by meshProgramIndex(); each made when first used.
  std::array<std::unique_ptr<GlProgram>, 8> meshPrograms_;
  std::unique_ptr<GlProgram> depthProgram_, skyProgram_, plainUiProgram_, effectsUiProgram_,
      textProgram_, outlinedTextProgram_;
  std::unique_ptr<GlFont> font_, boldFont_;
  std::unordered_map<MeshHandle, Mesh> meshes_;
  std::unordered_map<TextureHandle, GLuint> textures_;
  std::uint32_t nextMesh_ = 1, nextTexture_ = 1;
  std::vector<float> textVertices_;
  /// This frame's meshes with their distance from the camera, reused from frame to frame.
  std::vector<std::pair<float, const MeshDraw*>> opaque_, transparent_;
};

}  // namespace engine
