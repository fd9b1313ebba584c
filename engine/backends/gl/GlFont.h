#pragma once
// A TrueType font drawn from glyph atlases baked at the sizes the screen asks for.
// Needs a current GL context for layout(); measure() does not.

#include <epoxy/gl.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Result.h"
#include "engine/services/RenderService.h"

namespace engine {

/// One glyph's quad: screen pixels (top-left origin) and atlas coordinates.
struct GlyphQuad {
  glm::vec2 p0, p1;
  glm::vec2 uv0, uv1;
};

class GlFont {
 public:
  /// Opens a .ttf file. Fails with "render: font PATH cannot be read (...)" or
  /// "render: font PATH is not a TrueType font"; does not log.
  static Result<std::unique_ptr<GlFont>> open(const std::string& path);
  ~GlFont();
  GlFont(const GlFont&) = delete;
  GlFont& operator=(const GlFont&) = delete;

  /// Size in units of `fontSize` pixels: widest line and total height of `text`.
  glm::vec2 measure(const std::string& text, float fontSize) const;
  /// Lays out `text` in screen pixels (`scale` pixels per reference pixel) and returns
  /// the atlas texture its quads sample, or 0 when nothing to draw: R8 with the letters'
  /// coverage in red or, for a text with an outline, RG8 with the outline's in green (the
  /// quads then reach as far out as the outline).
  GLuint layout(const UiText& text, float scale, std::vector<GlyphQuad>& out);

 private:
  struct Atlas {
    GLuint texture = 0;
    int width = 0, height = 0;
    std::vector<stbtt_packedchar> chars;
  };
  Atlas* atlasFor(int pixelHeight, int outline);
  float lineWidth(const std::vector<int>& glyphs, float scale, const Atlas* atlas) const;
  std::vector<std::vector<int>> wrapLines(const std::string& text, float maxWidth,
                                          float pixelHeight, const Atlas* atlas) const;

  GlFont() = default;

  // The file, mapped read-only: stbtt reads from here for as long as the font lives.
  const unsigned char* data_ = nullptr;
  std::size_t size_ = 0;
  stbtt_fontinfo info_{};
  int ascent_ = 0, descent_ = 0, lineGap_ = 0;
  std::map<std::pair<int, int>, Atlas> atlases_;  // by pixel height and outline width
  // Kerning of the glyph pairs met so far (at most the atlas range squared): the font's own
  // lookup walks its kerning table on every call, and the screen's texts are laid out again
  // on every frame.
  mutable std::unordered_map<std::uint64_t, int> kerning_;
  int kern(int first, int second) const;
};

}  // namespace engine
