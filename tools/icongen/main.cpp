// icongen: draws the game's application icon as PNG files at the desktop's icon sizes.
//
//   icongen OUTPUT_DIR SIZE...
//
// writes OUTPUT_DIR/SIZE.png for each size: a rounded tile of sky over a lawn with the
// family's house on it, in the game's pastel colours. Each pixel is 4 x 4 supersampled,
// so small sizes stay smooth and the output is the same on every machine.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

struct Rgba {
  float r, g, b, a;
};

Rgba mix(Rgba under, Rgba over) {
  float a = over.a + under.a * (1 - over.a);
  if (a <= 0) return {0, 0, 0, 0};
  auto ch = [&](float u, float o) { return (o * over.a + u * under.a * (1 - over.a)) / a; };
  return {ch(under.r, over.r), ch(under.g, over.g), ch(under.b, over.b), a};
}

constexpr Rgba rgb(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f, 1}; }

bool inRoundedSquare(float x, float y, float radius) {
  float dx = std::max({radius - x, x - (1 - radius), 0.f});
  float dy = std::max({radius - y, y - (1 - radius), 0.f});
  return dx * dx + dy * dy <= radius * radius;
}

bool inTriangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy) {
  auto side = [](float px, float py, float qx, float qy, float rx, float ry) {
    return (qx - px) * (ry - py) - (qy - py) * (rx - px);
  };
  float d1 = side(ax, ay, bx, by, x, y), d2 = side(bx, by, cx, cy, x, y),
        d3 = side(cx, cy, ax, ay, x, y);
  bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

bool inBox(float x, float y, float x0, float y0, float x1, float y1) {
  return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

// The colour of the icon at (x, y) in 0..1, y down.
Rgba sample(float x, float y) {
  if (!inRoundedSquare(x, y, 0.18f)) return {0, 0, 0, 0};
  Rgba c = mix(rgb(158, 214, 245), {1, 1, 1, 0.35f * y});  // sky, lighter toward the ground
  float sx = x - 0.76f, sy = y - 0.24f;
  if (sx * sx + sy * sy < 0.011f) c = rgb(255, 214, 102);                                  // sun
  if (y > 0.74f) c = rgb(134, 201, 120);                                                   // lawn
  if (inBox(x, y, 0.25f, 0.47f, 0.71f, 0.80f)) c = rgb(255, 243, 224);                     // walls
  if (inTriangle(x, y, 0.18f, 0.50f, 0.48f, 0.22f, 0.78f, 0.50f)) c = rgb(239, 124, 110);  // roof
  if (inBox(x, y, 0.42f, 0.60f, 0.54f, 0.80f)) c = rgb(150, 105, 80);                      // door
  if (inBox(x, y, 0.29f, 0.55f, 0.38f, 0.64f) || inBox(x, y, 0.58f, 0.55f, 0.67f, 0.64f))
    c = rgb(120, 180, 230);  // windows
  return c;
}

std::vector<std::uint8_t> draw(int size) {
  constexpr int kSub = 4;
  std::vector<std::uint8_t> px(static_cast<size_t>(size) * size * 4);
  for (int py = 0; py < size; ++py)
    for (int pxl = 0; pxl < size; ++pxl) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx) {
          Rgba c = sample((pxl + (sx + 0.5f) / kSub) / size, (py + (sy + 0.5f) / kSub) / size);
          r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
        }
      std::uint8_t* o = &px[(static_cast<size_t>(py) * size + pxl) * 4];
      auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f);
      };
      o[0] = byte(a > 0 ? r / a : 0), o[1] = byte(a > 0 ? g / a : 0),
      o[2] = byte(a > 0 ? b / a : 0);
      o[3] = byte(a / (kSub * kSub));
    }
  return px;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: icongen OUTPUT_DIR SIZE...\n");
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    int size = std::atoi(argv[i]);
    if (size < 8 || size > 1024) {
      std::fprintf(stderr, "icongen: size %s is outside 8..1024\n", argv[i]);
      return 2;
    }
    std::string path = std::string(argv[1]) + "/" + argv[i] + ".png";
    std::vector<std::uint8_t> px = draw(size);
    if (!stbi_write_png(path.c_str(), size, size, 4, px.data(), size * 4)) {
      std::fprintf(stderr, "icongen: could not write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
