#include "engine/backends/gl/GlFont.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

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
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail("render: font " + path + " cannot be read (install fonts-dejavu-core)");
  struct stat st {};
  const bool sized = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= (off_t{64} << 20);
  // Mapped, not read: only the tables and the outlines of the letters baked are ever
  // touched, a small part of a font with thousands of glyphs.
  void* map = sized && st.st_size >= 12 ? mmap(nullptr, static_cast<std::size_t>(st.st_size),
                                               PROT_READ, MAP_PRIVATE, fd, 0)
                                        : MAP_FAILED;
  ::close(fd);
  if (!sized) return fail("render: font " + path + " cannot be read (no size, or over 64 MB)");
  // Shorter than a font's table directory: no offset for font 0, and nothing to map.
  if (st.st_size < 12) return fail("render: font " + path + " is not a TrueType font");
  if (map == MAP_FAILED) return fail("render: font " + path + " cannot be read");
  std::unique_ptr<GlFont> font(new GlFont());
  font->data_ = static_cast<const unsigned char*>(map);
  font->size_ = static_cast<std::size_t>(st.st_size);
  // A file that is no font has no offset for font 0: stbtt would read from before its start.
  const int offset = stbtt_GetFontOffsetForIndex(font->data_, 0);
  if (offset < 0 || !stbtt_InitFont(&font->info_, font->data_, offset))
    return fail("render: font " + path + " is not a TrueType font");
  stbtt_GetFontVMetrics(&font->info_, &font->ascent_, &font->descent_, &font->lineGap_);
  return font;
}

GlFont::~GlFont() {
  for (auto& [size, atlas] : atlases_) glDeleteTextures(1, &atlas.texture);
  if (data_) munmap(const_cast<unsigned char*>(data_), size_);
}

namespace {

struct OutlinePoint {
  std::ptrdiff_t shift;  // of the top-left texel around it, from the texel's own
  std::int16_t w00, w01, w10, w11;
};

// most[x] = the larger of itself and the coverage at point `p` of texel x of a row, eight
// texels at a time. The weights sum to 128, so that the sums fit a signed 16 bits, whose
// max every x86-64 has among its vector instructions.
void mostOfPoint(const std::int16_t* top, std::ptrdiff_t stride, OutlinePoint p, std::int16_t* most,
                 int width) {
  using V8 = std::int16_t __attribute__((vector_size(16)));
  const std::int16_t* bottom = top + stride;
  int x = 0;
  for (; x + 8 <= width; x += 8) {
    V8 a, b, c, d, m;
    std::memcpy(&a, top + x, sizeof a);
    std::memcpy(&b, top + x + 1, sizeof b);
    std::memcpy(&c, bottom + x, sizeof c);
    std::memcpy(&d, bottom + x + 1, sizeof d);
    std::memcpy(&m, most + x, sizeof m);
    const V8 v = a * p.w00 + b * p.w01 + c * p.w10 + d * p.w11;
    m = m > v ? m : v;
    std::memcpy(most + x, &m, sizeof m);
  }
  for (; x < width; ++x) {
    const auto v = static_cast<std::int16_t>(top[x] * p.w00 + top[x + 1] * p.w01 +
                                             bottom[x] * p.w10 + bottom[x + 1] * p.w11);
    most[x] = std::max(most[x], v);
  }
}

// The outline's coverage at each texel: the most of the letters' coverage at the eight
// points `w` pixels around it (as the outline drawn eight times, shifted, would cover). A
// point's fraction of a texel is the same for every texel, so each point is four fixed
// weights (7 bits of fraction) over a row at a time.
void bakeOutline(const std::vector<unsigned char>& fill, int width, int height, float w,
                 std::vector<unsigned char>& rg) {
  const int margin = static_cast<int>(std::ceil(w)) + 2;
  const std::ptrdiff_t stride = width + 2 * margin;
  std::vector<std::int16_t> padded(static_cast<std::size_t>(stride * (height + 2 * margin)), 0);
  for (int y = 0; y < height; ++y)
    std::copy_n(fill.begin() + static_cast<std::ptrdiff_t>(y) * width, width,
                padded.begin() + (y + margin) * stride + margin);
  const float d = w * 0.7f;
  const glm::vec2 offsets[8] = {{-w, 0},  {w, 0},  {0, -w}, {0, w},
                                {-d, -d}, {d, -d}, {-d, d}, {d, d}};
  std::vector<OutlinePoint> points;
  for (const glm::vec2& o : offsets) {
    const glm::vec2 at = -o, whole = glm::floor(at), part = at - whole;
    const auto weight = [](float f) { return static_cast<int>(std::lround(f * 128.0f)); };
    const int w11 = weight(part.x * part.y), w01 = weight(part.x) - w11;
    const int w10 = weight(part.y) - w11, w00 = 128 - w01 - w10 - w11;
    points.push_back({static_cast<std::ptrdiff_t>(whole.y) * stride + static_cast<int>(whole.x),
                      static_cast<std::int16_t>(w00), static_cast<std::int16_t>(w01),
                      static_cast<std::int16_t>(w10), static_cast<std::int16_t>(w11)});
  }
  rg.resize(fill.size() * 2);
  std::vector<std::int16_t> most(static_cast<std::size_t>(width));
  for (int y = 0; y < height; ++y) {
    std::fill(most.begin(), most.end(), std::int16_t{0});
    const std::int16_t* row = padded.data() + (y + margin) * stride + margin;
    for (const OutlinePoint& p : points) mostOfPoint(row + p.shift, stride, p, most.data(), width);
    unsigned char* out = rg.data() + static_cast<std::ptrdiff_t>(y) * width * 2;
    const unsigned char* letters = fill.data() + static_cast<std::ptrdiff_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      out[x * 2] = letters[x];
      out[x * 2 + 1] = static_cast<unsigned char>((most[static_cast<std::size_t>(x)] + 64) >> 7);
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
    const int ok = stbtt_PackFontRange(&pc, data_, 0, static_cast<float>(px), kFirstChar,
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
  // The packer fills rows from the top and keeps a padding's margin below the last: the
  // atlas keeps only the rows down to that margin, often a third of what it was packed in.
  int rows = 0;
  for (const stbtt_packedchar& c : a.chars) rows = std::max(rows, c.y1 + padding);
  a.height = std::clamp(rows, 1, a.height);
  pixels.resize(static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height));
  glGenTextures(1, &a.texture);
  glBindTexture(GL_TEXTURE_2D, a.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (outline > 0) {
    std::vector<unsigned char> rg;
    bakeOutline(pixels, a.width, a.height, static_cast<float>(outline), rg);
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
  // Quads grow by the outline, on screen and in the atlas alike (one texel a pixel).
  const glm::vec2 grow(static_cast<float>(outline));
  const glm::vec2 growUv = grow / glm::vec2(atlas->width, atlas->height);
  for (const auto& line : lines) {
    float x = origin.x + place(t.horizontal, box.x - lineWidth(line, s, atlas));
    float y = std::round(baseline);
    for (std::size_t i = 0; i < line.size(); ++i) {
      stbtt_aligned_quad q;
      stbtt_GetPackedQuad(atlas->chars.data(), atlas->width, atlas->height, line[i] - kFirstChar,
                          &x, &y, &q, 0);
      if (line[i] != ' ') {
        out.push_back({glm::vec2(q.x0, q.y0) - grow, glm::vec2(q.x1, q.y1) + grow,
                       glm::vec2(q.s0, q.t0) - growUv, glm::vec2(q.s1, q.t1) + growUv});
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
