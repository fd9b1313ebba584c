#pragma once
// The renderer as a service: the game describes one frame as plain data and hands it over.
//
// Index:
//   Handles            MeshHandle, TextureHandle (0 = none)
//   World              Camera, DirectionalLight, Sky, Material, MeshDraw
//   User interface     UiRect, UiText (1920 x 1080 reference pixels, top-left origin)
//   RenderFrame        everything drawn in one frame
//   RenderService      upload meshes and textures, draw a frame, read it back
//
// The frame is drawn in this order: sky, opaque meshes, transparent meshes (far to
// near), then the UI items in the order submitted (later items on top).
// Colours are linear 0..1 RGBA written to the screen as they are (no gamma step), so
// that a colour sent is the colour read back.

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/services/MeshData.h"

namespace engine {

/// A mesh uploaded to the renderer. 0 is "no mesh".
using MeshHandle = std::uint32_t;
/// A texture uploaded to the renderer. 0 is "no texture".
using TextureHandle = std::uint32_t;

/// A perspective camera. Looks along its local -Z with +Y up.
struct Camera {
  glm::vec3 position{0.0f, 1.6f, 5.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  /// Vertical field of view in degrees, 1..179.
  float fovYDegrees = 60.0f;
  /// Near and far clip distances in metres, 0 < nearClip < farClip.
  float nearClip = 0.1f;
  float farClip = 1000.0f;
  /// Mirrors the picture left to right. Scene data is written with +X to the viewer's
  /// right when looking along +Z (a left-handed frame); its render system turns the
  /// camera to look along +Z and sets this so that right stays right.
  bool mirrorX = false;
};

/// The sun, plus the ambient light that fills the shadows.
struct DirectionalLight {
  /// The direction the light travels (from the sun toward the ground); need not be unit.
  glm::vec3 direction{-0.4f, -1.0f, -0.3f};
  glm::vec3 colour{1.0f, 0.97f, 0.9f};
  /// Added to every lit surface, times the surface colour.
  glm::vec3 ambient{0.45f, 0.47f, 0.52f};
  /// Draws a shadow map for this light.
  bool shadows = true;
};

/// A soft vertical gradient behind the world, with a distance fog of the horizon colour.
struct Sky {
  glm::vec3 top{0.42f, 0.68f, 0.95f};
  glm::vec3 horizon{0.84f, 0.92f, 0.98f};
  /// The colour below the horizon (seen only where no ground is drawn).
  glm::vec3 ground{0.72f, 0.80f, 0.72f};
  /// Fog starts at fogStart metres and is complete at fogEnd; fogEnd <= fogStart turns it off.
  float fogStart = 60.0f;
  float fogEnd = 250.0f;

  /// A bright daytime sky.
  static Sky day();
  /// A dark blue night sky.
  static Sky night();
};

/// How a surface looks. Flat colour, optionally times a texture, plus a glow.
struct Material {
  /// RGBA 0..1; alpha below 1 is used only when `transparent` is set.
  glm::vec4 colour{1.0f};
  /// Multiplies the colour; 0 for none.
  TextureHandle texture = 0;
  /// Added after lighting, times `emissiveStrength` (0 = no glow, 1 = full colour).
  glm::vec3 emissive{0.0f};
  float emissiveStrength = 0.0f;
  /// Blends with what is behind, drawn after opaque meshes, sorted far to near.
  bool transparent = false;
  /// Lit by the sun; an unlit surface shows its colour as it is.
  bool lit = true;
};

/// One mesh drawn once.
struct MeshDraw {
  MeshHandle mesh = 0;
  /// Model to world; may scale non-uniformly.
  glm::mat4 world{1.0f};
  Material material;
  bool castsShadow = true;
};

/// How a UI rectangle is cut by its fill amount.
enum class FillMethod { None, Horizontal, Vertical, Radial };

/// A rounded rectangle in reference pixels.
struct UiRect {
  /// Top-left corner and size in reference pixels (1920 x 1080 at scale 1).
  glm::vec2 position{0.0f};
  glm::vec2 size{100.0f};
  glm::vec4 colour{1.0f};
  /// Corner radius in reference pixels; clamped to half the shorter side.
  float cornerRadius = 0.0f;
  /// Multiplies the colour, stretched over the rect; 0 for none.
  TextureHandle texture = 0;
  FillMethod fill = FillMethod::None;
  /// 0..1: the part shown, from the left (Horizontal), the bottom (Vertical), or
  /// clockwise from the top (Radial). Ignored with FillMethod::None.
  float fillAmount = 1.0f;
  /// Multiplies alpha, 0..1 (a canvas group's opacity times the element's).
  float opacity = 1.0f;
  /// Outline width in reference pixels drawn inside the edge in outlineColour; 0 for none.
  float outlineWidth = 0.0f;
  glm::vec4 outlineColour{0.0f, 0.0f, 0.0f, 1.0f};
};

enum class TextAlign { Start, Centre, End };

/// Text laid out inside a rect: wrapped at the rect's width, '\n' breaks lines.
/// Its copy and move are defined out of line: inlined into a std::variant's move, the
/// string's move trips a false -Wrestrict in GCC 12 at -O2.
struct UiText {
  UiText();
  /// Text in a rect (reference pixels) at `fontSize` reference pixels.
  UiText(std::string text, glm::vec2 position, glm::vec2 size, float fontSize,
         glm::vec4 colour = glm::vec4(1.0f));
  UiText(const UiText& other);
  UiText(UiText&& other) noexcept;
  UiText& operator=(const UiText& other);
  UiText& operator=(UiText&& other) noexcept;
  ~UiText();

  /// UTF-8; characters outside Latin-1 draw as '?'.
  std::string text;
  glm::vec2 position{0.0f};
  glm::vec2 size{400.0f, 100.0f};
  /// Line height in reference pixels (the font's em size).
  float fontSize = 48.0f;
  glm::vec4 colour{1.0f};
  TextAlign horizontal = TextAlign::Centre;
  TextAlign vertical = TextAlign::Centre;
  bool bold = false;
  /// Multiplies alpha, 0..1.
  float opacity = 1.0f;
  /// An outline around each letter in reference pixels (0 for none), in outlineColour
  /// under the letters.
  float outline = 0.0f;
  glm::vec4 outlineColour{0.0f, 0.0f, 0.0f, 1.0f};
};

/// One UI item; items draw in list order.
using UiItem = std::variant<UiRect, UiText>;

/// Everything drawn in one frame.
struct RenderFrame {
  Camera camera;
  DirectionalLight light;
  Sky sky;
  std::vector<MeshDraw> meshes;
  std::vector<UiItem> ui;
  /// Multiplies the reference-to-screen scale of the UI, 0.25..4.
  float uiScale = 1.0f;
};

/// The renderer. Main thread only.
class RenderService {
 public:
  virtual ~RenderService() = default;

  /// Uploads a mesh; returns 0 (and logs why) for an empty or malformed mesh.
  virtual MeshHandle createMesh(const MeshData& data) = 0;
  /// Frees a mesh; 0 and unknown handles are ignored.
  virtual void destroyMesh(MeshHandle mesh) = 0;
  /// Uploads width x height RGBA8 pixels, rows top to bottom; returns 0 (and logs why)
  /// when the sizes do not match or are not 1..8192.
  virtual TextureHandle createTexture(int width, int height,
                                      std::span<const std::uint8_t> rgba) = 0;
  /// Frees a texture; 0 and unknown handles are ignored.
  virtual void destroyTexture(TextureHandle texture) = 0;

  /// Sets the size of the picture in pixels (the window's drawable size), 1..8192 each.
  virtual void setTargetSize(glm::ivec2 pixels) = 0;
  /// The size set with setTargetSize.
  virtual glm::ivec2 targetSize() const = 0;
  /// Draws one frame and shows it (the window still has to swap buffers).
  virtual void render(const RenderFrame& frame) = 0;

  /// The last frame drawn, RGBA8, rows top to bottom; false when there is no picture.
  virtual bool readPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size) = 0;
  /// Writes the last frame as a PNG file; false (and a log line) on failure.
  virtual bool saveScreenshot(const std::string& path) = 0;

  /// Size in reference pixels of `text` as UiText would lay it out on one line per '\n'
  /// (no wrapping), at `fontSize` reference pixels.
  virtual glm::vec2 measureText(const std::string& text, float fontSize, bool bold) = 0;
};

}  // namespace engine
