// Navigation bake time: a 60 x 60 m floor plan with 40 obstacle boxes, and a small yard
// (floor, walls, a ramp up to a deck, a few crates). Median of several bakes each, as
//   FIGURE NAV.bake60x60.ms <v> ms
//   FIGURE NAV.bake_yard.ms <v> ms

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/backends/recast/RecastNavigationService.h"
#include "engine/core/Log.h"
#include "engine/services/NavigationService.h"

namespace {

using engine::NavObstacle;

struct Level {
  const char* name;
  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices;
  std::vector<NavObstacle> obstacles;

  // A flat rectangle split into square tiles, as a level's floor mesh would be.
  void addFloor(float x0, float z0, float x1, float z1, float y, float tile) {
    const int nx = std::max(1, static_cast<int>((x1 - x0) / tile));
    const int nz = std::max(1, static_cast<int>((z1 - z0) / tile));
    const auto base = static_cast<uint32_t>(vertices.size());
    for (int j = 0; j <= nz; ++j)
      for (int i = 0; i <= nx; ++i)
        vertices.push_back({x0 + (x1 - x0) * i / nx, y, z0 + (z1 - z0) * j / nz});
    auto at = [&](int i, int j) { return base + static_cast<uint32_t>(j * (nx + 1) + i); };
    for (int j = 0; j < nz; ++j)
      for (int i = 0; i < nx; ++i)
        indices.insert(indices.end(), {at(i, j), at(i + 1, j + 1), at(i + 1, j), at(i, j),
                                       at(i, j + 1), at(i + 1, j + 1)});
  }

  void addQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }

  void addBox(glm::vec3 centre, glm::vec3 half, float yawDegrees = 0.0f) {
    obstacles.push_back(
        {centre, half, glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0))});
  }
};

// A fixed generator, so every run bakes the same level.
struct Lcg {
  uint32_t state = 12345;
  float next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1 << 24);
  }
  float range(float lo, float hi) { return lo + (hi - lo) * next(); }
};

Level floorPlan() {
  Level l{"floor plan 60 x 60 m"};
  l.addFloor(-30, -30, 30, 30, 0.0f, 2.0f);
  Lcg rng;
  for (int i = 0; i < 10; ++i)  // interior walls
    l.addBox({rng.range(-25, 25), 1.5f, rng.range(-25, 25)}, {rng.range(3, 8), 1.5f, 0.1f},
             i % 2 ? 90.0f : 0.0f);
  for (int i = 0; i < 30; ++i)  // furniture, turned every which way
    l.addBox({rng.range(-28, 28), 0.5f, rng.range(-28, 28)},
             {rng.range(0.3f, 1.2f), rng.range(0.3f, 1.0f), rng.range(0.3f, 1.2f)},
             rng.range(0, 180));
  return l;
}

Level yard() {
  Level l{"yard"};
  l.addFloor(-10, -10, 10, 10, 0.0f, 2.0f);
  // A ramp along +x up to a 4 x 4 m deck 1.5 m high (about 20 degrees).
  l.addQuad({2, 0, -2}, {6, 1.5f, -2}, {6, 1.5f, 2}, {2, 0, 2});
  l.addQuad({6, 1.5f, -2}, {10, 1.5f, -2}, {10, 1.5f, 2}, {6, 1.5f, 2});
  l.addBox({0, 1, -10}, {10, 1, 0.15f});  // walls round the yard
  l.addBox({0, 1, 10}, {10, 1, 0.15f});
  l.addBox({-10, 1, 0}, {0.15f, 1, 10});
  l.addBox({8, 0.75f, 0}, {2, 0.75f, 2});  // the deck's body under its top
  l.addBox({-5, 0.4f, -5}, {0.4f, 0.4f, 0.4f}, 20);
  l.addBox({-6, 0.4f, 4}, {0.6f, 0.4f, 0.4f}, 45);
  l.addBox({-2, 0.5f, 6}, {1.0f, 0.5f, 0.5f});
  return l;
}

double medianBakeMs(const Level& level, int runs, int& polygons) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    auto nav = engine::makeRecastNavigation();
    engine::NavBakeDef def;
    def.name = level.name;
    def.vertices = level.vertices;
    def.indices = level.indices;
    def.obstacles = level.obstacles;
    const auto t0 = std::chrono::steady_clock::now();
    const engine::NavBakeResult r = nav->bake(def);
    const auto t1 = std::chrono::steady_clock::now();
    if (r.status != engine::NavBakeStatus::Ok) {
      std::printf("bake of %s failed: %s\n", level.name, r.message.c_str());
      return -1.0;
    }
    polygons = r.polygons;
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

}  // namespace

int main() {
  int polys = 0;
  const Level plan = floorPlan();
  const double planMs = medianBakeMs(plan, 7, polys);
  std::printf("# %s: %zu triangles, %zu obstacles, %d polygons, cell 0.15 m\n", plan.name,
              plan.indices.size() / 3, plan.obstacles.size(), polys);
  std::printf("FIGURE NAV.bake60x60.ms %.2f ms\n", planMs);
  const Level y = yard();
  const double yardMs = medianBakeMs(y, 9, polys);
  std::printf("# %s: %zu triangles, %zu obstacles, %d polygons\n", y.name, y.indices.size() / 3,
              y.obstacles.size(), polys);
  std::printf("FIGURE NAV.bake_yard.ms %.2f ms\n", yardMs);
  return planMs < 0 || yardMs < 0 ? 1 : 0;
}
