#include "engine/backends/gl/GlRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <span>

#include <glm/gtc/matrix_transform.hpp>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/backends/gl/GlFont.h"
#include "engine/backends/gl/GlProgram.h"
#include "engine/backends/gl/GlShaders.h"
#include "engine/core/Log.h"
#include "engine/services/UiScale.h"

namespace engine {
namespace {

glm::mat4 viewMatrix(const Camera& c) {
  return glm::inverse(glm::translate(glm::mat4(1.0f), c.position) *
                      glm::mat4_cast(glm::normalize(c.rotation)));
}

glm::mat4 projectionMatrix(const Camera& c, glm::ivec2 size) {
  const float aspect = static_cast<float>(size.x) / static_cast<float>(std::max(size.y, 1));
  const float fov = glm::radians(std::clamp(c.fovYDegrees, 1.0f, 179.0f));
  const float nearClip = std::max(c.nearClip, 1e-4f);
  const glm::mat4 p = glm::perspective(fov, aspect, nearClip, std::max(c.farClip, nearClip * 2.0f));
  return c.mirrorX ? glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f)) * p : p;
}

// Below this opacity a see-through surface reads no shadow map: behind it the picture
// shows through, and the shadow on it would hardly show.
constexpr float kFaintOpacity = 0.5f;

// The slot of a mesh program variant: bit 0 textured, bit 1 lit, bit 2 shadowed (lit only).
int meshProgramIndex(bool textured, bool lit, bool shadows) {
  return (textured ? 1 : 0) | (lit ? 2 : 0) | (lit && shadows ? 4 : 0);
}

std::string meshDefines(int index) {
  std::string d;
  if (index & 1) d += "#define TEXTURE\n";
  if (index & 2) d += "#define LIT\n";
  if (index & 4) d += "#define SHADOWS\n";
  return d;
}

// True when the box lo..hi, taken to clip space by `toClip`, lies wholly beyond one of
// the clip volume's planes: drawing it would leave no fragment.
bool outsideClip(const glm::mat4& toClip, glm::vec3 lo, glm::vec3 hi) {
  glm::vec4 c[8];
  for (int i = 0; i < 8; ++i)
    c[i] = toClip * glm::vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.0f);
  for (int axis = 0; axis < 3; ++axis) {
    bool below = true, above = true;
    for (const glm::vec4& v : c) {
      below = below && v[axis] < -v.w;
      above = above && v[axis] > v.w;
    }
    if (below || above) return true;
  }
  return false;
}

// Whether the window's framebuffer (bound) has a depth buffer.
bool defaultFramebufferHasDepth() {
  GLint type = GL_NONE;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                        GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
  GLint bits = 0;
  if (type != GL_NONE)
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                          GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
  while (glGetError() != GL_NO_ERROR) {}
  return bits > 0;
}

// Whether a mesh draws into the shadow map (see-through ones cast none).
bool castsShadow(const MeshDraw& d) { return d.castsShadow && !d.material.transparent; }

// The smallest rect (x, y, width, height) holding both; an empty one adds nothing.
glm::ivec4 bounds(const glm::ivec4& a, const glm::ivec4& b) {
  const auto empty = [](const glm::ivec4& r) { return r.z <= 0 || r.w <= 0; };
  if (empty(a)) return b;
  if (empty(b)) return a;
  const glm::ivec2 lo = glm::min(glm::ivec2(a), glm::ivec2(b));
  const glm::ivec2 hi =
      glm::max(glm::ivec2(a) + glm::ivec2(a.z, a.w), glm::ivec2(b) + glm::ivec2(b.z, b.w));
  return {lo, hi - lo};
}

bool framebufferComplete(const char* name) {
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
  log(std::string("render: framebuffer '") + name + "' is incomplete");
  return false;
}

// A font that cannot be opened leaves its text undrawn, after one line.
std::unique_ptr<GlFont> openFont(const std::string& path) {
  Result<std::unique_ptr<GlFont>> font = GlFont::open(path);
  if (!font) {
    log(font.error().message);
    return nullptr;
  }
  return *std::move(font);
}

}  // namespace

GlRenderer::GlRenderer(const GlRendererDef& def) : def_(def) {
  // Every frame draws the sky and may draw UI: those programs (the plain rect's) are made
  // now. The other variants and the shadow pass's program are made when a frame first
  // needs them, or by the warm-up, so that the first picture waits only for what it draws.
  skyProgram_ =
      std::make_unique<GlProgram>("sky", glsl::kSkyVertex, glsl::kSkyFragment,
                                  "#define COLUMNS " + std::to_string(glsl::kSkyColumns) +
                                      "\n#define ROWS " + std::to_string(glsl::kSkyRows) + "\n");
  plainUiProgram_ = std::make_unique<GlProgram>("ui", glsl::kUiVertex, glsl::kUiFragment);
  textProgram_ = std::make_unique<GlProgram>("text", glsl::kTextVertex, glsl::kTextFragment);
  outlinedTextProgram_ = std::make_unique<GlProgram>("outlined text", glsl::kTextVertex,
                                                     glsl::kTextFragment, "#define OUTLINE\n");
  font_ = openFont(def.fontPath);
  boldFont_ = openFont(def.boldFontPath);
  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &textVao_);
  glGenBuffers(1, &textVbo_);
  glBindVertexArray(textVao_);
  glBindBuffer(GL_ARRAY_BUFFER, textVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                        reinterpret_cast<void*>(2 * sizeof(float)));
  glBindVertexArray(0);
  createShadowMap();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  windowDepth_ = defaultFramebufferHasDepth();
  size_ = glm::clamp(def.size, glm::ivec2(1), glm::ivec2(8192));
  createTargets();
  ok_ = skyProgram_->valid() && plainUiProgram_->valid() && textProgram_->valid() &&
        outlinedTextProgram_->valid();
  warm_.begun = !ok_;
}

bool GlRenderer::preparePrograms(const RenderFrame& frame) {
  if (warm_.begun && warm_.frames.empty()) return ok_;  // the warm-up made every variant
  // The variants this frame's draws will use (materialProgram, with drawFrame's shadows).
  const bool shadows = drawsShadows(frame);
  if (shadows && !depthProgram_) {
    depthProgram_ = std::make_unique<GlProgram>("depth", glsl::kDepthVertex, glsl::kDepthFragment);
    ok_ = ok_ && depthProgram_->valid();
  }
  for (const MeshDraw& d : frame.meshes) ok_ = materialProgram(d.material, shadows).valid() && ok_;
  for (const UiItem& item : frame.ui)
    if (const auto* r = std::get_if<UiRect>(&item)) ok_ = rectProgram(*r).valid() && ok_;
  return ok_;
}

void GlRenderer::prepareWarmUp() {
  // Made with the first step: the first mipmaps compile a shader too.
  warm_.mesh = createMesh(makeBox({0.1f, 0.1f, 0.1f}));
  // Texture sampling is compiled per kind of texture: sides of a power of two and not.
  warm_.pot = createTexture(2, 2, std::vector<std::uint8_t>(2 * 2 * 4, 255));
  warm_.npot = createTexture(3, 3, std::vector<std::uint8_t>(3 * 3 * 4, 255));
  // One draw each, so that each compiles one or two variants: the sky alone; a mesh
  // lit with and without shadows, in a plain and a mirrored picture, with each kind
  // of texture (none, a power of two, not), lit or not, opaque or see-through; a UI rect
  // with each kind of texture, plain and with an outline; plain and bold text, with and
  // without an outline.
  RenderFrame base;
  base.camera.position = {0.0f, 0.0f, 1.0f};
  warm_.frames.assign(1, base);
  const std::array textures{TextureHandle{0}, warm_.pot, warm_.npot};
  for (const bool shadows : {true, false})
    for (const bool mirror : {false, true})
      for (const TextureHandle texture : textures)
        for (const bool lit : {false, true})
          for (const bool transparent : {false, true}) {
            RenderFrame& f = warm_.frames.emplace_back(base);
            f.light.shadows = shadows;
            f.camera.mirrorX = mirror;
            f.meshes.push_back({.mesh = warm_.mesh,
                                .material = {.colour = {1.0f, 1.0f, 1.0f, 0.5f},
                                             .texture = texture,
                                             .transparent = transparent,
                                             .lit = lit}});
          }
  for (const float outline : {0.0f, 1.0f})
    for (const TextureHandle texture : textures)
      warm_.frames.emplace_back(base).ui.push_back(UiRect{.size = {8.0f, 8.0f},
                                                          .cornerRadius = 2.0f,
                                                          .texture = texture,
                                                          .opacity = 0.5f,
                                                          .outlineWidth = outline});
  for (const bool bold : {false, true}) {
    for (const float outline : {0.0f, 3.0f}) {
      UiText t("Ag", {0.0f, 0.0f}, {64.0f, 32.0f}, 24.0f);
      t.bold = bold;
      t.outline = outline;
      warm_.frames.emplace_back(base).ui.push_back(t);
    }
  }
}

void GlRenderer::warmUpStep() {
  // Draws until the budget is spent (at least one draw): a software renderer compiles a
  // variant in 5-30 ms, so a frame takes one or two of them at most.
  const auto start = std::chrono::steady_clock::now();
  if (!warm_.begun) {
    warm_.begun = true;
    prepareWarmUp();
  }
  // Small: the programs and states are what counts, not the pixels.
  const glm::ivec2 full = size_;
  size_ = glm::min(size_, glm::ivec2(64));
  do {
    warmUpDraw(warm_.frames[warm_.next++]);
  } while (warm_.next < warm_.frames.size() &&
           std::chrono::steady_clock::now() - start < std::chrono::milliseconds(4));
  size_ = full;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindVertexArray(0);
  if (warm_.next < warm_.frames.size()) return;
  destroyMesh(warm_.mesh);
  destroyTexture(warm_.pot);
  destroyTexture(warm_.npot);
  warm_.frames = {};
}

void GlRenderer::warmUpDraw(const RenderFrame& f) {
  // Drawn as frames are; the own framebuffer is left out: only a screenshot draws there.
  if (preparePrograms(f)) drawToWindow(f);
  shadowSource_.drawn = false;  // its shadow pass drew the map
}

GLuint GlRenderer::frameTarget() const {
  if (targets_.msFbo != 0) return targets_.msFbo;
  return windowDepth_ ? 0 : targets_.fbo;
}

void GlRenderer::drawToWindow(const RenderFrame& frame) {
  const GLuint target = frameTarget();
  if (target == 0) {
    drawFrame(frame, 0, true);
    return;
  }
  // The UI smooths its own edges: with multisampling it is drawn after the resolve, at
  // one sample a pixel (a software renderer blends each sample on its own).
  const bool multisampled = target == targets_.msFbo;
  drawFrame(frame, target, !multisampled);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  if (multisampled) drawUiInto(frame, 0);
}

GlRenderer::~GlRenderer() {
  for (auto& [h, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [h, t] : textures_) glDeleteTextures(1, &t);
  destroyTargets();
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowMap_);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteVertexArrays(1, &textVao_);
  glDeleteBuffers(1, &textVbo_);
}

void GlRenderer::createTargets() {
  Targets& t = targets_;
  const int samples = def_.samples > 1 ? def_.samples : 0;
  if (samples > 0) {
    glGenFramebuffers(1, &t.msFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.msFbo);
    glGenRenderbuffers(1, &t.msColour);
    glBindRenderbuffer(GL_RENDERBUFFER, t.msColour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size_.x, size_.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.msColour);
    glGenRenderbuffers(1, &t.msDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.msDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size_.x,
                                     size_.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.msDepth);
    if (!framebufferComplete("multisampled")) destroyTargets();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Without multisampling, a window without depth gets its frames through the own one.
  if (t.msFbo == 0 && !windowDepth_) ownFramebuffer();
  hasFrame_ = false;
}

bool GlRenderer::ownFramebuffer() {
  // Made when the pixels are first asked for (most runs never take a screenshot), or with
  // the targets when frames are drawn here.
  Targets& t = targets_;
  if (t.fbo != 0) return true;
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glGenRenderbuffers(1, &t.colour);
  glBindRenderbuffer(GL_RENDERBUFFER, t.colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size_.x, size_.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.colour);
  // With multisampling the own framebuffer only takes resolved colour: no depth.
  if (t.msFbo == 0) {
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size_.x, size_.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  }
  const bool complete = framebufferComplete("frame");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (complete) return true;
  glDeleteFramebuffers(1, &t.fbo);
  t.fbo = 0;
  for (GLuint* rb : {&t.colour, &t.depth}) {
    if (*rb != 0) glDeleteRenderbuffers(1, rb);
    *rb = 0;
  }
  return false;
}

void GlRenderer::destroyTargets() {
  Targets& t = targets_;
  for (GLuint* fb : {&t.msFbo, &t.fbo}) {
    if (*fb != 0) glDeleteFramebuffers(1, fb);
    *fb = 0;
  }
  for (GLuint* rb : {&t.msColour, &t.msDepth, &t.colour, &t.depth}) {
    if (*rb != 0) glDeleteRenderbuffers(1, rb);
    *rb = 0;
  }
}

void GlRenderer::createShadowMap() {
  if (def_.shadowMapSize <= 0) return;
  glGenTextures(1, &shadowMap_);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  // 16 bits over the light's depth range (about 180 m) step by 3 mm, well inside the bias.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, def_.shadowMapSize, def_.shadowMapSize, 0,
               GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Beyond the map's edge the border compares as lit.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  const float border[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  shadowClear_.texels = epoxy_has_gl_extension("GL_ARB_clear_texture");
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  if (!framebufferComplete("shadow")) {
    glDeleteFramebuffers(1, &shadowFbo_);
    shadowFbo_ = 0;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

MeshHandle GlRenderer::createMesh(const MeshData& data) {
  if (data.vertices.empty() || data.indices.empty() || data.indices.size() % 3 != 0) {
    log("render: mesh rejected: it has no triangles");
    return 0;
  }
  const auto pointsPast = [](const std::vector<std::uint32_t>& indices, std::size_t n) {
    return std::any_of(indices.begin(), indices.end(), [n](std::uint32_t i) { return i >= n; });
  };
  if (pointsPast(data.indices, data.vertices.size())) {
    log("render: mesh rejected: an index points past its " + std::to_string(data.vertices.size()) +
        " vertices");
    return 0;
  }
  // The coarser tessellation goes after the mesh's in the same buffers; one that is not
  // whole triangles within its vertices is left out (the mesh is drawn as it is).
  const bool hasCoarse = !data.coarseIndices.empty() && data.coarseIndices.size() % 3 == 0 &&
                         !pointsPast(data.coarseIndices, data.coarseVertices.size());
  if (!data.coarseIndices.empty() && !hasCoarse)
    log("render: a mesh's coarser tessellation is not whole triangles within its vertices; "
        "the mesh is drawn as it is");
  Mesh m;
  m.count = static_cast<GLsizei>(data.indices.size());
  m.lo = m.hi = data.vertices.front().position;
  for (const MeshVertex& v : data.vertices) {
    m.lo = glm::min(m.lo, v.position);
    m.hi = glm::max(m.hi, v.position);
  }
  // The coarser tessellation's vertices follow the mesh's, so its indices move past them.
  std::vector<std::uint32_t> coarseIndices;
  if (hasCoarse) {
    const auto base = static_cast<std::uint32_t>(data.vertices.size());
    for (std::uint32_t i : data.coarseIndices) coarseIndices.push_back(base + i);
    m.coarseFirst = m.count;
    m.coarseCount = static_cast<GLsizei>(coarseIndices.size());
  }
  // One buffer holding `first`, then `second`.
  const auto fill = []<typename T>(GLenum target, std::span<const T> first,
                                   std::span<const T> second) {
    const auto a = static_cast<GLsizeiptr>(first.size_bytes());
    const auto b = static_cast<GLsizeiptr>(second.size_bytes());
    glBufferData(target, a + b, nullptr, GL_STATIC_DRAW);
    glBufferSubData(target, 0, a, first.data());
    if (b > 0) glBufferSubData(target, a, b, second.data());
  };
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  fill(
      GL_ARRAY_BUFFER, std::span<const MeshVertex>(data.vertices),
      hasCoarse ? std::span<const MeshVertex>(data.coarseVertices) : std::span<const MeshVertex>());
  glGenBuffers(1, &m.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  fill(GL_ELEMENT_ARRAY_BUFFER, std::span<const std::uint32_t>(data.indices),
       std::span<const std::uint32_t>(coarseIndices));
  constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  glBindVertexArray(0);
  const MeshHandle h = nextMesh_++;
  meshes_.emplace(h, m);
  return h;
}

void GlRenderer::destroyMesh(MeshHandle mesh) {
  auto it = meshes_.find(mesh);
  if (it == meshes_.end()) return;
  glDeleteVertexArrays(1, &it->second.vao);
  glDeleteBuffers(1, &it->second.vbo);
  glDeleteBuffers(1, &it->second.ibo);
  meshes_.erase(it);
}

TextureHandle GlRenderer::createTexture(int width, int height, std::span<const std::uint8_t> rgba) {
  if (width < 1 || height < 1 || width > 8192 || height > 8192 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    log("render: texture rejected: " + std::to_string(width) + "x" + std::to_string(height) +
        " with " + std::to_string(rgba.size()) + " bytes of RGBA8");
    return 0;
  }
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               rgba.data());
  uploadMipmaps(width, height, rgba);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  const TextureHandle h = nextTexture_++;
  textures_.emplace(h, t);
  return h;
}

void GlRenderer::uploadMipmaps(int width, int height, std::span<const std::uint8_t> rgba) {
  // Each level is the mean of 2 x 2 texels of the one above (the last row or column
  // of an odd side counted twice), as glGenerateMipmap does; made here, because a
  // software renderer compiles a shader for its first glGenerateMipmap, and the first
  // textures come with the first frame.
  std::vector<std::uint8_t> kept, level;  // the level above (after the first), this one
  std::span<const std::uint8_t> above = rgba;
  for (int lv = 1; width > 1 || height > 1; ++lv) {
    const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
    level.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
      const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
      for (int x = 0; x < w; ++x) {
        const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
        for (int c = 0; c < 4; ++c) {
          const auto at = [&](int px, int py) {
            return static_cast<unsigned>(
                above[(static_cast<std::size_t>(py) * width + px) * 4 + c]);
          };
          level[(static_cast<std::size_t>(y) * w + x) * 4 + c] = static_cast<std::uint8_t>(
              (at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
        }
      }
    }
    glTexImage2D(GL_TEXTURE_2D, lv, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    kept.swap(level);
    above = kept;
    width = w;
    height = h;
  }
}

void GlRenderer::destroyTexture(TextureHandle texture) {
  auto it = textures_.find(texture);
  if (it == textures_.end()) return;
  glDeleteTextures(1, &it->second);
  textures_.erase(it);
}

void GlRenderer::setTargetSize(glm::ivec2 pixels) {
  pixels = glm::clamp(pixels, glm::ivec2(1), glm::ivec2(8192));
  if (pixels == size_) return;
  size_ = pixels;
  destroyTargets();
  createTargets();
}

GlRenderer::ShadowView GlRenderer::shadowView(const RenderFrame& frame, float farthest,
                                              glm::vec2 heights) const {
  glm::vec3 dir = frame.light.direction;
  dir = glm::length(dir) > 1e-6f ? glm::normalize(dir) : glm::vec3(0.0f, -1.0f, 0.0f);
  const glm::quat rotation = glm::normalize(frame.camera.rotation);
  const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, -1.0f);
  const float r = def_.shadowRadius;
  glm::vec3 focus = frame.camera.position + forward * (r * 0.5f);
  const glm::vec3 up =
      std::abs(dir.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
  glm::mat4 view = glm::lookAt(focus - dir * (r * 3.0f), focus, up);
  // Snapping the centre to whole texels keeps shadow edges from crawling as the camera moves.
  const int side = std::max(def_.shadowMapSize, 1);
  const float texel = 2.0f * r / static_cast<float>(side);
  glm::vec4 origin = view * glm::vec4(focus, 1.0f);
  const glm::vec2 snapped = glm::floor(glm::vec2(origin) / texel) * texel;
  view = glm::translate(glm::mat4(1.0f), glm::vec3(snapped - glm::vec2(origin), 0.0f)) * view;
  ShadowView out;
  out.viewProjection = glm::ortho(-r, r, -r, r, 0.1f, r * 6.0f) * view;
  // Only the part of the map under the view's volume, out to the farthest mesh that reads
  // the map, is ever looked up: the pass draws that part alone (in whole texels, one more
  // round it for the filter's neighbours) and the rest stays cleared.
  const Camera& c = frame.camera;
  const float nearClip = std::max(c.nearClip, 1e-4f);
  const float far = std::clamp(farthest, nearClip, std::max(c.farClip, nearClip * 2.0f));
  const float ty = std::tan(glm::radians(std::clamp(c.fovYDegrees, 1.0f, 179.0f)) * 0.5f);
  const float tx = ty * static_cast<float>(size_.x) / static_cast<float>(std::max(size_.y, 1));
  // The view's volume to `far`, cut to the heights between which those meshes lie.
  const glm::mat4 cameraToWorld =
      glm::translate(glm::mat4(1.0f), c.position) * glm::mat4_cast(rotation);
  glm::vec3 corner[8];
  for (int i = 0; i < 8; ++i) {
    const float d = i & 4 ? far : nearClip;
    corner[i] = glm::vec3(cameraToWorld *
                          glm::vec4((i & 1 ? tx : -tx) * d, (i & 2 ? ty : -ty) * d, -d, 1.0f));
  }
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  const auto add = [&](const glm::vec3& p) {
    const glm::vec2 q(view * glm::vec4(p, 1.0f));
    lo = glm::min(lo, q);
    hi = glm::max(hi, q);
  };
  for (const glm::vec3& p : corner)
    if (p.y >= heights.x && p.y <= heights.y) add(p);
  // The volume's twelve edges: corners differing in one bit.
  for (int i = 0; i < 8; ++i) {
    for (const int bit : {1, 2, 4}) {
      if (i & bit) continue;
      const glm::vec3 p = corner[i], q = corner[i | bit];
      for (const float h : {heights.x, heights.y})
        if ((p.y - h) * (q.y - h) < 0.0f) add(glm::mix(p, q, (h - p.y) / (q.y - p.y)));
    }
  }
  if (lo.x > hi.x) return out;  // nothing lit in view: the map is not looked up
  const glm::ivec2 a = glm::clamp(glm::ivec2(glm::floor((lo + r) / texel)) - 1, 0, side);
  const glm::ivec2 b = glm::clamp(glm::ivec2(glm::ceil((hi + r) / texel)) + 1, 0, side);
  out.texels = glm::ivec4(a, glm::max(b - a, 0));
  const glm::vec2 x0 = glm::vec2(a) * texel - r, x1 = glm::vec2(b) * texel - r;
  out.cull = glm::ortho(x0.x, std::max(x1.x, x0.x + texel), x0.y, std::max(x1.y, x0.y + texel),
                        0.1f, r * 6.0f) *
             view;
  return out;
}

bool GlRenderer::shadowMapCurrent(const RenderFrame& frame, const ShadowView& light) {
  ShadowMapSource& src = shadowSource_;
  src.next.clear();
  for (const MeshDraw& d : frame.meshes)
    if (castsShadow(d)) src.next.push_back({d.mesh, d.world});
  const bool same = src.drawn && light.viewProjection == src.viewProjection &&
                    light.texels == src.texels && src.next == src.casters;
  if (same) return true;
  src.casters.swap(src.next);
  src.viewProjection = light.viewProjection;
  src.texels = light.texels;
  src.drawn = true;
  return false;
}

void GlRenderer::drawShadows(const RenderFrame& frame, const ShadowView& light) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, def_.shadowMapSize, def_.shadowMapSize);
  // Only the part drawn last time and this time's need clearing, not the whole map (a
  // 2048 map is 8 MB to write each frame); the first pass clears it whole. A part is
  // cleared as texels where the driver can: a scissored clear is a draw of its own.
  ShadowMapClear& c = shadowClear_;
  const glm::ivec4 box = c.whole ? bounds(c.drawn, light.texels)
                                 : glm::ivec4(0, 0, def_.shadowMapSize, def_.shadowMapSize);
  glEnable(GL_SCISSOR_TEST);
  if (box.z > 0 && box.w > 0) {
    if (c.texels) {
      const float far = 1.0f;
      glClearTexSubImage(shadowMap_, 0, box.x, box.y, 0, box.z, box.w, 1, GL_DEPTH_COMPONENT,
                         GL_FLOAT, &far);
    } else {
      glScissor(box.x, box.y, box.z, box.w);
      glClear(GL_DEPTH_BUFFER_BIT);
    }
  }
  c.whole = true;
  c.drawn = light.texels;
  if (light.texels.z <= 0 || light.texels.w <= 0) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glScissor(light.texels.x, light.texels.y, light.texels.z, light.texels.w);
  glEnable(GL_DEPTH_TEST);
  // Only the faces toward the light: the nearest surface of a closed mesh faces it.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  depthProgram_->use();
  depthProgram_->set("uLightViewProjection", light.viewProjection);
  for (const MeshDraw& d : frame.meshes) {
    auto it = meshes_.find(d.mesh);
    if (!castsShadow(d) || it == meshes_.end()) continue;
    // Casters beyond the light's box (the drawn part of the map and its depth range) draw
    // nothing.
    if (outsideClip(light.cull * d.world, it->second.lo, it->second.hi)) continue;
    depthProgram_->set("uWorld", d.world);
    drawTriangles(it->second, true);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::drawSky(const RenderFrame& frame, const glm::mat4& viewProjection) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  skyProgram_->use();
  skyProgram_->set("uInverseViewProjection", glm::inverse(viewProjection));
  skyProgram_->set("uTop", frame.sky.top);
  skyProgram_->set("uHorizon", frame.sky.horizon);
  skyProgram_->set("uGround", frame.sky.ground);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, glsl::kSkyColumns * glsl::kSkyRows * 6);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

GlProgram& GlRenderer::meshProgram(bool textured, bool lit, bool shadows) {
  const int index = meshProgramIndex(textured, lit, shadows);
  std::unique_ptr<GlProgram>& p = meshPrograms_[static_cast<std::size_t>(index)];
  if (!p)
    p = std::make_unique<GlProgram>("mesh", glsl::kMeshVertex, glsl::kMeshFragment,
                                    meshDefines(index));
  return *p;
}

bool GlRenderer::plainRect(const UiRect& r) const {
  return r.fill == FillMethod::None && r.outlineWidth <= 0.0f && !textures_.contains(r.texture);
}

GlProgram& GlRenderer::rectProgram(const UiRect& r) {
  if (plainRect(r)) return *plainUiProgram_;
  if (!effectsUiProgram_)
    effectsUiProgram_ =
        std::make_unique<GlProgram>("ui", glsl::kUiVertex, glsl::kUiFragment, "#define EFFECTS\n");
  return *effectsUiProgram_;
}

GlProgram& GlRenderer::materialProgram(const Material& m, bool shadows) {
  const bool faint = m.transparent && m.colour.w < kFaintOpacity;
  return meshProgram(textures_.contains(m.texture), m.lit, shadows && !faint);
}

bool GlRenderer::drawsShadows(const RenderFrame& frame) const {
  return frame.light.shadows && shadowFbo_ != 0 && !frame.meshes.empty();
}

void GlRenderer::setFrameUniforms(GlProgram& p, const RenderFrame& frame,
                                  const glm::mat4& viewProjection, const glm::mat4& lightVp) {
  p.use();
  p.set("uViewProjection", viewProjection);
  p.set("uLightViewProjection", lightVp);
  glm::vec3 toLight = -frame.light.direction;
  toLight = glm::length(toLight) > 1e-6f ? glm::normalize(toLight) : glm::vec3(0.0f, 1.0f, 0.0f);
  p.set("uToLight", toLight);
  p.set("uLightColour", frame.light.colour);
  p.set("uAmbient", frame.light.ambient);
  p.set("uFogColour", frame.sky.horizon);
  const float fogSpan = frame.sky.fogEnd - frame.sky.fogStart;
  p.set("uFog", glm::vec2(frame.sky.fogStart, fogSpan > 0.0f ? 1.0f / fogSpan : 0.0f));
  p.set("uTexture", 0);
  p.set("uShadowMap", 1);
}

void GlRenderer::drawMesh(const MeshDraw& d, bool shadows) {
  auto it = meshes_.find(d.mesh);
  if (it == meshes_.end()) return;
  const Material& m = d.material;
  auto tex = textures_.find(m.texture);
  GlProgram& p = materialProgram(m, shadows);
  p.use();
  p.set("uWorld", d.world);
  if (m.lit) p.set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(d.world))));
  glm::vec4 colour = m.colour;
  if (!m.transparent) colour.w = 1.0f;
  p.set("uColour", colour);
  p.set("uEmissive", m.emissive * m.emissiveStrength);
  if (tex != textures_.end()) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex->second);
  }
  const Mesh& mesh = it->second;
  drawTriangles(mesh, mesh.coarseCount > 0 && smallOnScreen(mesh, d.world));
}

void GlRenderer::drawTriangles(const Mesh& mesh, bool coarse) {
  glBindVertexArray(mesh.vao);
  if (!coarse || mesh.coarseCount == 0) {
    glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
    return;
  }
  const std::uintptr_t offset =
      static_cast<std::uintptr_t>(mesh.coarseFirst) * sizeof(std::uint32_t);
  glDrawElements(GL_TRIANGLES, mesh.coarseCount, GL_UNSIGNED_INT, reinterpret_cast<void*>(offset));
}

bool GlRenderer::smallOnScreen(const Mesh& mesh, const glm::mat4& world) const {
  // The bounding sphere's radius in pixels, seen from the camera; half the segments of a
  // round shape move its outline by 3.4% of its radius, under half a pixel below this.
  constexpr float kSmallRadiusPixels = 12.0f;
  const glm::vec3 centre(world * glm::vec4((mesh.lo + mesh.hi) * 0.5f, 1.0f));
  const float scale = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                                glm::length(glm::vec3(world[2]))});
  const float radius = 0.5f * glm::length(mesh.hi - mesh.lo) * scale;
  const float distance = glm::length(centre - cameraPosition_) - radius;
  return distance > 0.0f && radius * pixelsPerMetreAtOne_ < kSmallRadiusPixels * distance;
}

float GlRenderer::collectVisible(const RenderFrame& frame, const glm::mat4& view,
                                 const glm::mat4& viewProjection, glm::vec2& heights) {
  opaque_.clear();
  transparent_.clear();
  float farthest = 0.0f;
  heights = glm::vec2(std::numeric_limits<float>::max(), -std::numeric_limits<float>::max());
  for (const MeshDraw& d : frame.meshes) {
    // A see-through mesh with no opacity left (a wall faded away at the lens) would change
    // no pixel, and it casts no shadow: it is left out.
    if (d.material.transparent && d.material.colour.w <= 0.0f) continue;
    // Meshes wholly outside the view are left out before the GL sees them.
    auto it = meshes_.find(d.mesh);
    if (it == meshes_.end() || outsideClip(viewProjection * d.world, it->second.lo, it->second.hi))
      continue;
    const glm::vec3 lo = it->second.lo, hi = it->second.hi;
    float reach = 0.0f;  // to the farthest corner of the mesh's box
    for (int i = 0; i < 8; ++i) {
      const glm::vec4 p =
          d.world * glm::vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.0f);
      reach = std::max(reach, glm::distance(glm::vec3(p), frame.camera.position));
      if (!d.material.lit) continue;  // reads no shadow map
      farthest = std::max(farthest, -(view * p).z);
      heights = glm::vec2(std::min(heights.x, p.y), std::max(heights.y, p.y));
    }
    // Opaque meshes by the farthest corner: a large floor or wall, which small meshes stand
    // in front of, comes after them. See-through ones by their centre.
    if (d.material.transparent)
      transparent_.emplace_back(glm::distance(glm::vec3(d.world[3]), frame.camera.position), &d);
    else opaque_.emplace_back(reach, &d);
  }
  // Opaque meshes near to far, so that the depth test spares the shading of what is hidden;
  // then the sky where no mesh is; then the transparent meshes far to near over both.
  const auto nearer = [](const auto& a, const auto& b) { return a.first < b.first; };
  std::stable_sort(opaque_.begin(), opaque_.end(), nearer);
  std::stable_sort(transparent_.begin(), transparent_.end(),
                   [&](const auto& a, const auto& b) { return nearer(b, a); });
  return farthest;
}

void GlRenderer::drawMeshes(const RenderFrame& frame, const glm::mat4& viewProjection,
                            const glm::mat4& lightVp, bool shadows) {
  for (auto& p : meshPrograms_)
    if (p) setFrameUniforms(*p, frame, viewProjection, lightVp);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glActiveTexture(GL_TEXTURE0);
  beginMeshState(frame);
  for (const auto& [distance, d] : opaque_) drawMesh(*d, shadows);
  drawSky(frame, viewProjection);
  beginMeshState(frame);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  for (const auto& [distance, d] : transparent_) drawMesh(*d, shadows);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
}

void GlRenderer::beginMeshState(const RenderFrame& frame) {
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // A mirrored picture turns every triangle's winding round.
  glFrontFace(frame.camera.mirrorX ? GL_CW : GL_CCW);
}

void GlRenderer::drawRect(const UiRect& r, float scale, GlProgram*& bound) {
  GlProgram& program = rectProgram(r);
  if (&program != bound) {
    program.use();
    program.set("uTarget", glm::vec2(size_));
    program.set("uTexture", 0);
    bound = &program;
  }
  const glm::vec2 p = r.position * scale, s = glm::max(r.size * scale, glm::vec2(0.0f));
  program.set("uRect", glm::vec4(p, s));
  program.set("uColour", r.colour);
  program.set("uRadius", std::clamp(r.cornerRadius * scale, 0.0f, 0.5f * std::min(s.x, s.y)));
  program.set("uOpacity", std::clamp(r.opacity, 0.0f, 1.0f));
  if (&program != plainUiProgram_.get()) {
    auto tex = textures_.find(r.texture);
    program.set("uHasTexture", tex != textures_.end() ? 1 : 0);
    if (tex != textures_.end()) glBindTexture(GL_TEXTURE_2D, tex->second);
    program.set("uFill", static_cast<int>(r.fill));
    program.set("uFillAmount", std::clamp(r.fillAmount, 0.0f, 1.0f));
    program.set("uOutline", std::max(r.outlineWidth * scale, 0.0f));
    program.set("uOutlineColour", r.outlineColour);
  }
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void GlRenderer::drawText(const UiText& t, float scale) {
  std::vector<GlyphQuad> quads;
  GlFont* font = t.bold && boldFont_ ? boldFont_.get() : font_.get();
  if (!font) return;
  const GLuint atlas = font->layout(t, scale, quads);
  if (atlas == 0 || quads.empty()) return;
  textVertices_.clear();
  for (const GlyphQuad& q : quads) {
    const float v[6][4] = {{q.p0.x, q.p0.y, q.uv0.x, q.uv0.y}, {q.p1.x, q.p0.y, q.uv1.x, q.uv0.y},
                           {q.p1.x, q.p1.y, q.uv1.x, q.uv1.y}, {q.p0.x, q.p0.y, q.uv0.x, q.uv0.y},
                           {q.p1.x, q.p1.y, q.uv1.x, q.uv1.y}, {q.p0.x, q.p1.y, q.uv0.x, q.uv1.y}};
    for (const auto& row : v) textVertices_.insert(textVertices_.end(), row, row + 4);
  }
  GlProgram& p = t.outline > 0.0f ? *outlinedTextProgram_ : *textProgram_;
  const float opacity = std::clamp(t.opacity, 0.0f, 1.0f);
  p.use();
  p.set("uTarget", glm::vec2(size_));
  p.set("uAtlas", 0);
  p.set("uColour", glm::vec4(glm::vec3(t.colour), t.colour.w * opacity));
  if (t.outline > 0.0f)
    p.set("uOutlineColour", glm::vec4(glm::vec3(t.outlineColour), t.outlineColour.w * opacity));
  glBindTexture(GL_TEXTURE_2D, atlas);
  glBindVertexArray(textVao_);
  glBindBuffer(GL_ARRAY_BUFFER, textVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(textVertices_.size() * sizeof(float)),
               textVertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(textVertices_.size() / 4));
  glBindVertexArray(emptyVao_);
}

void GlRenderer::drawUi(const RenderFrame& frame) {
  if (frame.ui.empty()) return;
  const float scale = UiScale::factor(size_, frame.uiScale);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(emptyVao_);
  GlProgram* bound = nullptr;  // the rect program in use; a text draws with its own
  for (const UiItem& item : frame.ui) {
    if (const auto* r = std::get_if<UiRect>(&item)) {
      drawRect(*r, scale, bound);
    } else {
      drawText(std::get<UiText>(item), scale);
      bound = nullptr;
    }
  }
}

bool GlRenderer::softwareRenderer() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!name) return false;
  const std::string r(name);
  return r.find("llvmpipe") != std::string::npos || r.find("softpipe") != std::string::npos ||
         r.find("swrast") != std::string::npos;
}

void GlRenderer::render(const RenderFrame& frame) {
  if (!ok_) return;
  // The first frame compiles only what it draws, so that it shows at once; each later
  // one first takes a few draws of the warm-up, which the frame then draws over.
  if (hasFrame_ && (!warm_.begun || warm_.next < warm_.frames.size())) warmUpStep();
  if (!preparePrograms(frame)) return;
  // readPixels makes the own framebuffer's picture when someone asks for the pixels: it
  // resolves the multisampled one (which keeps the frame till then, but for its UI) and
  // draws the UI over it or, for a frame drawn straight into the window, draws it again; a
  // frame drawn into the own one is there.
  const GLuint target = frameTarget();
  drawToWindow(frame);
  if (target == 0) {
    lastFrame_ = frame;
  } else if (target == targets_.msFbo) {  // the UI alone: the rest stays in the framebuffer
    lastFrame_.ui = frame.ui;
    lastFrame_.uiScale = frame.uiScale;
  }
  ownFrameStale_ = target == 0 || target == targets_.msFbo;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindVertexArray(0);
  hasFrame_ = true;
}

void GlRenderer::drawFrame(const RenderFrame& frame, GLuint target, bool withUi) {
  const glm::mat4 view = viewMatrix(frame.camera);
  const glm::mat4 viewProjection = projectionMatrix(frame.camera, size_) * view;
  cameraPosition_ = frame.camera.position;
  const float fov = glm::radians(std::clamp(frame.camera.fovYDegrees, 1.0f, 179.0f));
  pixelsPerMetreAtOne_ = static_cast<float>(size_.y) / (2.0f * std::tan(0.5f * fov));
  glm::vec2 heights;
  const float farthest = collectVisible(frame, view, viewProjection, heights);
  const bool shadows = drawsShadows(frame);
  const ShadowView light = shadowView(frame, farthest, heights);
  // A still scene (a menu, a pause, a player standing) keeps the map of its last frame.
  if (shadows && !shadowMapCurrent(frame, light)) drawShadows(frame, light);

  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, size_.x, size_.y);
  // Every pixel gets an opaque mesh or the sky (drawn wherever the depth is still clear):
  // the colour needs no clearing.
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_BLEND);
  // Alpha accumulates toward 1 so the finished picture is opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  drawMeshes(frame, viewProjection, light.viewProjection, shadows);
  if (withUi) drawUi(frame);
  glDisable(GL_BLEND);
}

void GlRenderer::drawUiInto(const RenderFrame& frame, GLuint target) {
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, size_.x, size_.y);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  drawUi(frame);
  glDisable(GL_BLEND);
}

bool GlRenderer::readPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size) {
  if (!hasFrame_) return false;
  if (!ownFramebuffer()) return false;
  if (ownFrameStale_ && targets_.msFbo != 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, targets_.msFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, targets_.fbo);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    drawUiInto(lastFrame_, targets_.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ownFrameStale_ = false;
  } else if (ownFrameStale_) {
    drawFrame(lastFrame_, targets_.fbo, true);
    ownFrameStale_ = false;
  }
  size = size_;
  const std::size_t row = static_cast<std::size_t>(size_.x) * 4;
  std::vector<std::uint8_t> flipped(row * static_cast<std::size_t>(size_.y));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, targets_.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL rows run bottom to top; pictures are stored top to bottom.
  rgba.resize(flipped.size());
  for (int y = 0; y < size_.y; ++y) {
    std::copy_n(flipped.begin() +
                    static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(size_.y - 1 - y)),
                row, rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
  }
  return true;
}

bool GlRenderer::saveScreenshot(const std::string& path) {
  std::vector<std::uint8_t> rgba;
  glm::ivec2 size;
  if (!readPixels(rgba, size)) {
    log("render: screenshot " + path + " not written: no frame drawn yet");
    return false;
  }
  if (!stbi_write_png(path.c_str(), size.x, size.y, 4, rgba.data(), size.x * 4)) {
    log("render: screenshot " + path + " not written: the file cannot be created");
    return false;
  }
  return true;
}

glm::vec2 GlRenderer::measureText(const std::string& text, float fontSize, bool bold) {
  const GlFont* font = bold && boldFont_ ? boldFont_.get() : font_.get();
  return font ? font->measure(text, fontSize) : glm::vec2(0.0f);
}

}  // namespace engine
