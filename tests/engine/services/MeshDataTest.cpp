// Primitive meshes: well-formed triangle lists with unit normals that face outward.

#include <gtest/gtest.h>

#include "engine/services/MeshData.h"

namespace engine {
namespace {

struct ShapeCase {
  Primitive shape;
  glm::vec3 size;
  std::size_t indexCount;  // 0: not checked (depends on tessellation only loosely)
};

class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

// Every index within the vertices, unit normals, the box of `size` filled, and counter-
// clockwise winding: each face's geometric normal agrees with its vertex normals.
void expectWellFormed(const std::vector<MeshVertex>& vertices,
                      const std::vector<std::uint32_t>& indices, Primitive shape, glm::vec3 size) {
  ASSERT_FALSE(vertices.empty());
  ASSERT_EQ(indices.size() % 3, 0u);
  for (std::uint32_t i : indices) ASSERT_LT(i, vertices.size());
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const MeshVertex& v : vertices) {
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  EXPECT_NEAR(hi.x - lo.x, size.x, 1e-3f);
  EXPECT_NEAR(hi.z - lo.z, size.z, 1e-3f);
  if (shape != Primitive::Plane) {
    EXPECT_NEAR(hi.y - lo.y, size.y, 1e-3f);
  }
  for (std::size_t t = 0; t < indices.size(); t += 3) {
    const MeshVertex &a = vertices[indices[t]], &b = vertices[indices[t + 1]],
                     &c = vertices[indices[t + 2]];
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(face) < 1e-7f) continue;  // the degenerate slivers at a pole
    EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << t / 3;
  }
}

TEST_P(MeshShapes, TrianglesAreIndexedAndNormalsAreUnitAndOutward) {
  const auto [shape, size, indexCount] = GetParam();
  const MeshData m = makePrimitive(shape, size);
  if (indexCount != 0) {
    EXPECT_EQ(m.indices.size(), indexCount);
  }
  expectWellFormed(m.vertices, m.indices, shape, size);
  // Round shapes carry a coarser tessellation of the same shape.
  const bool round = shape != Primitive::Box && shape != Primitive::Plane;
  EXPECT_EQ(!m.coarseIndices.empty(), round);
  if (round) {
    SCOPED_TRACE("the coarser tessellation");
    EXPECT_LE(m.coarseIndices.size() * 2, m.indices.size());
    expectWellFormed(m.coarseVertices, m.coarseIndices, shape, size);
  }
}

INSTANTIATE_TEST_SUITE_P(
    All, MeshShapes,
    ::testing::Values(ShapeCase{Primitive::Box, {1, 2, 3}, 36},
                      ShapeCase{Primitive::Plane, {4, 0, 2}, 6},
                      ShapeCase{Primitive::Sphere, {1, 1, 1}, 24 * 16 * 6},
                      ShapeCase{Primitive::Sphere, {2, 0.5f, 1}, 0},
                      ShapeCase{Primitive::Capsule, {0.5f, 1.8f, 0.5f}, 0},
                      ShapeCase{Primitive::Cylinder, {0.7f, 0.3f, 0.7f}, 24 * 6 + 2 * 24 * 3},
                      ShapeCase{Primitive::Cone, {1, 2, 1}, 24 * 6 + 24 * 3}));

TEST(MeshNames, EveryPrimitiveRoundTripsThroughItsName) {
  for (Primitive p : {Primitive::Box, Primitive::Sphere, Primitive::Capsule, Primitive::Cylinder,
                      Primitive::Plane, Primitive::Cone}) {
    EXPECT_EQ(primitiveFromName(primitiveName(p)), p);
  }
  EXPECT_FALSE(primitiveFromName("cube").has_value());
}

}  // namespace
}  // namespace engine
