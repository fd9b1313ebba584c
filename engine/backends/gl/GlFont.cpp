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

GlFont::Atlas* GlFont::atlasFor(int px) {
  auto it = atlases_.find(px);
  if (it != atlases_.end()) return &it->second;
  Atlas a;
  a.chars.resize(kCharCount);
  // Start near the area the glyphs need and grow until they fit.
  a.side = 128;
  while (a.side < 4096 && a.side * a.side < kCharCount * px * px) a.side *= 2;
  std::vector<unsigned char> pixels;
  for (;; a.side *= 2) {
    pixels.assign(static_cast<std::size_t>(a.side) * a.side, 0);
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, pixels.data(), a.side, a.side, 0, 1, nullptr)) return nullptr;
    const int ok = stbtt_PackFontRange(&pc, data_.data(), 0, static_cast<float>(px), kFirstChar,
                                       kCharCount, a.chars.data());
    stbtt_PackEnd(&pc);
    if (ok) break;
    if (a.side >= 4096) return nullptr;
  }
  glGenTextures(1, &a.texture);
  glBindTexture(GL_TEXTURE_2D, a.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, a.side, a.side, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return &atlases_.emplace(px, std::move(a)).first->second;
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
  Atlas* atlas = atlasFor(px);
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
      stbtt_GetPackedQuad(atlas->chars.data(), atlas->side, atlas->side, line[i] - kFirstChar, &x,
                          &y, &q, 0);
      if (line[i] != ' ') out.push_back({{q.x0, q.y0}, {q.x1, q.y1}, {q.s0, q.t0}, {q.s1, q.t1}});
      if (i + 1 < line.size()) {
        x += static_cast<float>(kern(line[i], line[i + 1])) * s;
      }
    }
    baseline += lineHeight;
  }
  return atlas->texture;
}

}  // namespace engine
