/*
 * Builds primitive meshes by appending vertices and indices to a MeshData. Round shapes sweep a
 * profile with addLathe, close flat ends with addDisc, and are stretched from a normalised size by
 * scaled; box and plane use addQuad at their final size. The append helpers offset indices by the
 * vertex count they find, so pieces can share one mesh. makePrimitive picks the generator and
 * gives round shapes a second, coarser build.
 */
#include "engine/services/MeshData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// A ring of a surface of revolution: radius and height of its points, and the
// normal of the profile there as (outward, up).
struct ProfilePoint {
  float radius;
  float y;
  glm::vec2 normal;
  float v;
};

// Sweeps a profile (listed top to bottom) around +Y. The seam is duplicated so
// that u runs 0..1 without wrapping.
void addLathe(MeshData& m, const std::vector<ProfilePoint>& profile, int segments) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  const auto cols = static_cast<std::uint32_t>(segments + 1);
  for (const ProfilePoint& p : profile) {
    for (int j = 0; j <= segments; ++j) {
      const float t = kTau * static_cast<float>(j) / static_cast<float>(segments);
      const float s = std::sin(t), c = std::cos(t);
      m.vertices.push_back({{s * p.radius, p.y, c * p.radius},
                            glm::normalize(glm::vec3(s * p.normal.x, p.normal.y, c * p.normal.x)),
                            {static_cast<float>(j) / static_cast<float>(segments), p.v}});
    }
  }
  // The triangles are counter-clockwise from outside only while the profile runs downward, with a
  // above b. Testing i + 1 keeps an empty profile from wrapping the unsigned size. Beside a ring
  // of radius 0, one triangle of each pair has no area.
  for (std::uint32_t i = 0; i + 1 < profile.size(); ++i) {
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
      const std::uint32_t a = base + i * cols + j, b = a + cols, c = b + 1, d = a + 1;
      m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
    }
  }
}

// A flat disc at height y facing up (+Y) or down.
void addDisc(MeshData& m, float y, float radius, bool up, int segments) {
  const auto centre = static_cast<std::uint32_t>(m.vertices.size());
  const glm::vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
  // The disc has its own rim vertices even where they coincide with a lathe ring: the hard edge
  // needs two normals.
  m.vertices.push_back({{0.0f, y, 0.0f}, n, {0.5f, 0.5f}});
  for (int j = 0; j <= segments; ++j) {
    const float t = kTau * static_cast<float>(j) / static_cast<float>(segments);
    const float s = std::sin(t), c = std::cos(t);
    m.vertices.push_back({{s * radius, y, c * radius}, n, {0.5f + 0.5f * s, 0.5f + 0.5f * c}});
  }
  for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
    const std::uint32_t p = centre + 1 + j;
    // Angles run from +Z towards +X, so centre, p, p + 1 is counter-clockwise from above; the
    // downward disc swaps the last two.
    if (up) {
      m.indices.insert(m.indices.end(), {centre, p, p + 1});
    } else {
      m.indices.insert(m.indices.end(), {centre, p + 1, p});
    }
  }
}

// Non-uniform scaling of a unit shape; normals take the inverse scale so that
// they stay perpendicular to the stretched surface.
MeshData scaled(MeshData m, glm::vec3 scale) {
  // The lower bound avoids dividing by a zero scale. With scale (2, 1, 1), a normal of (0.71,
  // 0.71, 0) becomes (0.35, 0.71, 0), then about (0.45, 0.89, 0) once normalised.
  const glm::vec3 inv = 1.0f / glm::max(glm::abs(scale), glm::vec3(1e-6f));
  for (MeshVertex& v : m.vertices) {
    v.position *= scale;
    v.normal = glm::normalize(v.normal * inv);
  }
  return m;
}

// u and v are half-edges, so the quad measures 2|u| by 2|v|. It faces u x v, and swapping them
// turns it over. They must be non-zero and not parallel for the normal to have a direction.
void addQuad(MeshData& m, glm::vec3 centre, glm::vec3 u, glm::vec3 v) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  const glm::vec3 n = glm::normalize(glm::cross(u, v));
  m.vertices.push_back({centre - u - v, n, {0.0f, 0.0f}});
  m.vertices.push_back({centre + u - v, n, {1.0f, 0.0f}});
  m.vertices.push_back({centre + u + v, n, {1.0f, 1.0f}});
  m.vertices.push_back({centre - u + v, n, {0.0f, 1.0f}});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

std::string_view primitiveName(Primitive p) {
  switch (p) {
    case Primitive::Box:
      return "box";
    case Primitive::Sphere:
      return "sphere";
    case Primitive::Capsule:
      return "capsule";
    case Primitive::Cylinder:
      return "cylinder";
    case Primitive::Plane:
      return "plane";
    case Primitive::Cone:
      return "cone";
  }
  return "box";
}

// Searches through primitiveName, so spellings live in one place; a new shape must also join this
// list to be found. The match is exact: "Box" gives nothing.
std::optional<Primitive> primitiveFromName(std::string_view name) {
  for (Primitive p : {Primitive::Box, Primitive::Sphere, Primitive::Capsule, Primitive::Cylinder,
                      Primitive::Plane, Primitive::Cone}) {
    if (primitiveName(p) == name) return p;
  }
  return std::nullopt;
}

MeshData makeBox(glm::vec3 size) {
  MeshData m;
  // Each pair of half-edges below is ordered so that its cross product points outward: for +X, (0,
  // 0, -h.z) x (0, h.y, 0) is (h.z * h.y, 0, 0).
  const glm::vec3 h = size * 0.5f;
  addQuad(m, {h.x, 0, 0}, {0, 0, -h.z}, {0, h.y, 0});
  addQuad(m, {-h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0});
  addQuad(m, {0, h.y, 0}, {h.x, 0, 0}, {0, 0, -h.z});
  addQuad(m, {0, -h.y, 0}, {h.x, 0, 0}, {0, 0, h.z});
  addQuad(m, {0, 0, h.z}, {h.x, 0, 0}, {0, h.y, 0});
  addQuad(m, {0, 0, -h.z}, {-h.x, 0, 0}, {0, h.y, 0});
  return m;
}

MeshData makePlane(glm::vec3 size) {
  MeshData m;
  addQuad(m, {0, 0, 0}, {size.x * 0.5f, 0, 0}, {0, 0, -size.z * 0.5f});
  return m;
}

MeshData makeSphere(glm::vec3 size, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= rings; ++i) {
    // The angle runs from 0 at the top pole to pi at the bottom. The unit direction n gives both
    // the position and the normal.
    const float a = std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(rings);
    const glm::vec2 n(std::sin(a), std::cos(a));
    profile.push_back({0.5f * n.x, 0.5f * n.y, n, 1.0f - static_cast<float>(i) / rings});
  }
  MeshData m;
  addLathe(m, profile, segments);
  return scaled(std::move(m), size);
}

MeshData makeCapsule(glm::vec3 size, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 1);
  const float diameter = std::max(size.x, 1e-6f);
  // Built with a radius of 0.5 and the height measured in diameters, then scaled
  // uniformly, so that the caps stay round.
  const float height = std::max(size.y / diameter, 1.0f);
  // Distance from the origin to each cap's centre. Size (0.5, 2, 0.5) gives height 4 and half 1.5,
  // so the top is at 2 and lands on 1 m after scaling by 0.5.
  const float half = 0.5f * height - 0.5f;
  std::vector<ProfilePoint> profile;
  auto capRing = [&](float a, float yOffset) {
    const glm::vec2 n(std::sin(a), std::cos(a));
    const float y = 0.5f * n.y + yOffset;
    profile.push_back({0.5f * n.x, y, n, 0.5f + y / height});
  };
  for (int i = 0; i <= rings; ++i) {
    capRing(0.5f * std::numbers::pi_v<float> * static_cast<float>(i) / rings, half);
  }
  // Both loops emit the equator ring, at +half and at -half; the lathe strip between them is the
  // straight wall, which vanishes when half is 0.
  for (int i = 0; i <= rings; ++i) {
    capRing(0.5f * std::numbers::pi_v<float> * (1.0f + static_cast<float>(i) / rings), -half);
  }
  MeshData m;
  addLathe(m, profile, segments);
  return scaled(std::move(m), {diameter, diameter, size.z});
}

MeshData makeCylinder(glm::vec3 size, int segments) {
  segments = std::max(segments, 3);
  MeshData m;
  addLathe(m, {{0.5f, 0.5f, {1, 0}, 1.0f}, {0.5f, -0.5f, {1, 0}, 0.0f}}, segments);
  addDisc(m, 0.5f, 0.5f, true, segments);
  addDisc(m, -0.5f, 0.5f, false, segments);
  return scaled(std::move(m), size);
}

MeshData makeCone(glm::vec3 size, int segments) {
  segments = std::max(segments, 3);
  // Slope normal of a cone of radius 0.5 and height 1: (1, 0.5) normalised.
  const glm::vec2 n = glm::normalize(glm::vec2(1.0f, 0.5f));
  MeshData m;
  // The apex is a whole ring of radius 0, so that each column keeps its own slope normal there.
  addLathe(m, {{0.0f, 0.5f, n, 1.0f}, {0.5f, -0.5f, n, 0.0f}}, segments);
  addDisc(m, -0.5f, 0.5f, false, segments);
  return scaled(std::move(m), size);
}

namespace {

MeshData withCoarse(MeshData mesh, MeshData coarse) {
  mesh.coarseVertices = std::move(coarse.vertices);
  mesh.coarseIndices = std::move(coarse.indices);
  return mesh;
}

}  // namespace

MeshData makePrimitive(Primitive p, glm::vec3 size) {
  switch (p) {
    case Primitive::Box:
      return makeBox(size);
    case Primitive::Sphere:
      return withCoarse(makeSphere(size), makeSphere(size, 12, 8));
    case Primitive::Capsule:
      return withCoarse(makeCapsule(size), makeCapsule(size, 12, 4));
    case Primitive::Cylinder:
      return withCoarse(makeCylinder(size), makeCylinder(size, 12));
    case Primitive::Plane:
      return makePlane(size);
    case Primitive::Cone:
      return withCoarse(makeCone(size), makeCone(size, 12));
  }
  return makeBox(size);
}

}  // namespace engine
