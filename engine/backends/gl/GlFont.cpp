#include "engine/backends/gl/GlFont.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace engine {
namespace {

// The atlases hold Latin-1: printable ASCII and the accented letters after it.
constexpr int kFirstChar = 32;
constexpr int kCharCount = 224;

// Decodes UTF-8 into indices of the atlas range; anything outside Latin-1 becomes '?'.
std::vector<int> decode(std::string_view s) {
  std::vector<int> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    int cp = '?';
    std::size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) {
      cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
      len = 2;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
    }
    if (cp == '\n') {
      out.push_back(-1);
    } else {
      if (cp < kFirstChar || cp >= kFirstChar + kCharCount) cp = '?';
      out.push_back(cp);
    }
    i += len;
  }
  return out;
}

}  // namespace

Result<std::unique_ptr<GlFont>> GlFont::open(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return fail("render: font " + path + " cannot be read (install fonts-dejavu-core)");
  // Read whole at its known size: one allocation of the file's size, in one read.
  const std::streamoff size = in.tellg();
  if (size < 0 || size > (std::streamoff{64} << 20))
    return fail("render: font " + path + " cannot be read (no size, or over 64 MB)");
  std::unique_ptr<GlFont> font(new GlFont());
  std::vector<unsigned char>& data = font->data_;
  data.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(data.data()), size))
    return fail("render: font " + path + " cannot be read");
  // A file that is no font has no offset for font 0: stbtt would read from before its start.
  const int offset = data.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&font->info_, data.data(), offset))
    return fail("render: font " + path + " is not a TrueType font");
  stbtt_GetFontVMetrics(&font->info_, &font->ascent_, &font->descent_, &font->lineGap_);
  return font;
}

GlFont::~GlFont() {
  for (auto& [size, atlas] : atlases_) glDeleteTextures(1, &atlas.texture);
}

namespace {

// The outline's coverage at each texel: the most of the letters' coverage at the eight
// points `w` pixels around it (as the outline drawn eight times, shifted, would cover),
// worked out inside each glyph's box grown by the outline.
void bakeOutline(const std::vector<unsigned char>& fill, int width, int height, float w,
                 const std::vector<stbtt_packedchar>& chars, std::vector<unsigned char>& rg) {
  rg.assign(fill.size() * 2, 0);
  for (std::size_t i = 0; i < fill.size(); ++i) rg[i * 2] = fill[i];
  const auto at = [&](int x, int y) -> float {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
    return fill[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)];
  };
  const auto sample = [&](float x, float y) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const float tx = x - fx, ty = y - fy;
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
    return top + (bottom - top) * ty;
  };
  const float d = w * 0.7f;
  const glm::vec2 offsets[8] = {{-w, 0},  {w, 0},  {0, -w}, {0, w},
                                {-d, -d}, {d, -d}, {-d, d}, {d, d}};
  const int reach = static_cast<int>(std::ceil(w)) + 1;
  for (const stbtt_packedchar& c : chars) {
    const int x0 = std::max(c.x0 - reach, 0), x1 = std::min(c.x1 + reach, width);
    const int y0 = std::max(c.y0 - reach, 0), y1 = std::min(c.y1 + reach, height);
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        float most = 0.0f;
        for (const glm::vec2& o : offsets)
          most = std::max(most, sample(static_cast<float>(x) - o.x, static_cast<float>(y) - o.y));
        const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(x);
        rg[i * 2 + 1] = static_cast<unsigned char>(std::lround(most));
      }
    }
  }
}

}  // namespace

GlFont::Atlas* GlFont::atlasFor(int px, int outline) {
  auto it = atlases_.find({px, outline});
  if (it != atlases_.end()) return &it->second;
  Atlas a;
  a.chars.resize(kCharCount);
  // Each glyph keeps a margin for the filter and, with an outline, room for its own and its
  // neighbour's outline; so does the atlas's edge. The atlas starts near the area the
  // glyphs need and grows, half a square at a time, until they fit.
  const int padding = 1 + 2 * outline + (outline > 0 ? 1 : 0);
  const int edge = outline > 0 ? outline + 1 : 0;
  const int cell = px + padding;
  a.width = 128;
  while (a.width < 4096 && a.width * a.width < kCharCount * cell * cell) a.width *= 2;
  a.height = a.width / 2;
  std::vector<unsigned char> pixels;
  for (;;) {
    pixels.assign(static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height), 0);
    stbtt_pack_context pc;
    unsigned char* origin = pixels.data() + static_cast<std::size_t>(edge) * a.width + edge;
    if (!stbtt_PackBegin(&pc, origin, a.width - edge, a.height - edge, a.width, padding, nullptr))
      return nullptr;
    const int ok = stbtt_PackFontRange(&pc, data_.data(), 0, static_cast<float>(px), kFirstChar,
                                       kCharCount, a.chars.data());
    stbtt_PackEnd(&pc);
    if (ok) break;
    if (a.height >= 4096) return nullptr;
    if (a.height < a.width) {
      a.height = a.width;
    } else {
      a.width *= 2;
      a.height = a.width / 2;
    }
  }
  for (stbtt_packedchar& c : a.chars) {  // to the whole atlas's corner
    c.x0 = static_cast<unsigned short>(c.x0 + edge);
    c.x1 = static_cast<unsigned short>(c.x1 + edge);
    c.y0 = static_cast<unsigned short>(c.y0 + edge);
    c.y1 = static_cast<unsigned short>(c.y1 + edge);
  }
  glGenTextures(1, &a.texture);
  glBindTexture(GL_TEXTURE_2D, a.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (outline > 0) {
    std::vector<unsigned char> rg;
    bakeOutline(pixels, a.width, a.height, static_cast<float>(outline), a.chars, rg);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, a.width, a.height, 0, GL_RG, GL_UNSIGNED_BYTE,
                 rg.data());
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, a.width, a.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 pixels.data());
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return &atlases_.emplace(std::make_pair(px, outline), std::move(a)).first->second;
}

int GlFont::kern(int first, int second) const {
  const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(first)) << 32) |
                            static_cast<std::uint32_t>(second);
  if (auto it = kerning_.find(key); it != kerning_.end()) return it->second;
  const int k = stbtt_GetCodepointKernAdvance(&info_, first, second);
  kerning_.emplace(key, k);
  return k;
}

float GlFont::lineWidth(const std::vector<int>& glyphs, float scale, const Atlas* atlas) const {
  float w = 0.0f;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    if (atlas != nullptr) {
      w += atlas->chars[static_cast<std::size_t>(glyphs[i] - kFirstChar)].xadvance;
    } else {
      int advance = 0, bearing = 0;
      stbtt_GetCodepointHMetrics(&info_, glyphs[i], &advance, &bearing);
      w += static_cast<float>(advance) * scale;
    }
    if (i + 1 < glyphs.size()) {
      w += static_cast<float>(kern(glyphs[i], glyphs[i + 1])) * scale;
    }
  }
  return w;
}

std::vector<std::vector<int>> GlFont::wrapLines(const std::string& text, float maxWidth,
                                                float pixelHeight, const Atlas* atlas) const {
  const float scale = stbtt_ScaleForPixelHeight(&info_, pixelHeight);
  std::vector<std::vector<int>> lines(1);
  std::vector<int> word;
  auto flushWord = [&] {
    std::vector<int> candidate = lines.back();
    candidate.insert(candidate.end(), word.begin(), word.end());
    if (!lines.back().empty() && maxWidth > 0.0f && lineWidth(candidate, scale, atlas) > maxWidth) {
      while (!lines.back().empty() && lines.back().back() == ' ') lines.back().pop_back();
      lines.push_back(word);
    } else {
      lines.back() = std::move(candidate);
    }
    word.clear();
  };
  for (int g : decode(text)) {
    if (g == -1) {
      flushWord();
      lines.emplace_back();
    } else {
      word.push_back(g);
      if (g == ' ') flushWord();
    }
  }
  flushWord();
  return lines;
}

glm::vec2 GlFont::measure(const std::string& text, float fontSize) const {
  const float scale = stbtt_ScaleForPixelHeight(&info_, fontSize);
  const auto lines = wrapLines(text, 0.0f, fontSize, nullptr);
  float w = 0.0f;
  for (const auto& line : lines) w = std::max(w, lineWidth(line, scale, nullptr));
  const float lineHeight = static_cast<float>(ascent_ - descent_ + lineGap_) * scale;
  return {w, lineHeight * static_cast<float>(lines.size())};
}

GLuint GlFont::layout(const UiText& t, float scale, std::vector<GlyphQuad>& out) {
  if (t.text.empty()) return 0;
  const int px = std::clamp(static_cast<int>(std::lround(t.fontSize * scale)), 4, 256);
  // The outline in whole pixels, at least one where there is one at all.
  const int outline =
      t.outline > 0.0f ? std::clamp(static_cast<int>(std::lround(t.outline * scale)), 1, 32) : 0;
  Atlas* atlas = atlasFor(px, outline);
  if (atlas == nullptr) return 0;
  const float s = stbtt_ScaleForPixelHeight(&info_, static_cast<float>(px));
  const glm::vec2 origin = t.position * scale, box = t.size * scale;
  const auto lines = wrapLines(t.text, box.x, static_cast<float>(px), atlas);
  const float lineHeight = static_cast<float>(ascent_ - descent_ + lineGap_) * s;
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  auto place = [](TextAlign a, float room) {
    return a == TextAlign::Start ? 0.0f : (a == TextAlign::Centre ? room * 0.5f : room);
  };
  float baseline =
      origin.y + place(t.vertical, box.y - blockHeight) + static_cast<float>(ascent_) * s;
  for (const auto& line : lines) {
    float x = origin.x + place(t.horizontal, box.x - lineWidth(line, s, atlas));
    float y = std::round(baseline);
    for (std::size_t i = 0; i < line.size(); ++i) {
      stbtt_aligned_quad q;
      stbtt_GetPackedQuad(atlas->chars.data(), atlas->width, atlas->height, line[i] - kFirstChar,
                          &x, &y, &q, 0);
      if (line[i] != ' ') {
        // Grown by the outline, on screen and in the atlas alike (one texel a pixel).
        const glm::vec2 o(static_cast<float>(outline));
        const glm::vec2 uv = o / glm::vec2(atlas->width, atlas->height);
        out.push_back({glm::vec2(q.x0, q.y0) - o, glm::vec2(q.x1, q.y1) + o,
                       glm::vec2(q.s0, q.t0) - uv, glm::vec2(q.s1, q.t1) + uv});
      }
      if (i + 1 < line.size()) {
        x += static_cast<float>(kern(line[i], line[i + 1])) * s;
      }
    }
    baseline += lineHeight;
  }
  return atlas->texture;
}

}  // namespace engine
