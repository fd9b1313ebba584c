#pragma once
// Triangle meshes as plain data, and the primitive shapes the game is built from.
//
// Index:
//   MeshVertex, MeshData   the data a renderer uploads
//   Primitive              the shape kinds a model part can be
//   makeBox ... makeCone   generators; every shape is centred on the origin
//
// Conventions: metres, +Y up, counter-clockwise front faces, unit normals, uv 0..1.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

/// One vertex: position (metres), unit normal, texture coordinate (0..1).
struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec2 uv{0.0f};
};

/// An indexed triangle list. indices.size() is a multiple of 3; every index < vertices.size().
/// A round shape may carry a coarser tessellation of itself (the same rules; empty: none),
/// drawn where the finer one's facets would not show: for its shadow, whose map's texels
/// are far coarser than the curve's facets, and where it is small on the screen.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<MeshVertex> coarseVertices;
  std::vector<std::uint32_t> coarseIndices;
};

/// The primitive shapes. Each is generated to fill a box of the given size.
enum class Primitive { Box, Sphere, Capsule, Cylinder, Plane, Cone };

/// The lower-case name of a primitive ("box", "sphere", ...), as written in model files.
std::string_view primitiveName(Primitive p);
/// The primitive named `name` (lower case), or nothing for an unknown name.
std::optional<Primitive> primitiveFromName(std::string_view name);

/// A box of `size` metres (x, y, z); 24 vertices so that faces stay flat-shaded.
MeshData makeBox(glm::vec3 size);
/// An ellipsoid filling `size`; `segments` around (>= 3) and `rings` top to bottom (>= 2).
MeshData makeSphere(glm::vec3 size, int segments = 24, int rings = 16);
/// A capsule along Y: diameter size.x (and size.z), total height size.y (>= diameter;
/// a smaller height gives a sphere). `segments` >= 3, `rings` per cap >= 1.
MeshData makeCapsule(glm::vec3 size, int segments = 24, int rings = 8);
/// A closed cylinder along Y filling `size`; `segments` >= 3.
MeshData makeCylinder(glm::vec3 size, int segments = 24);
/// A flat rectangle in the XZ plane, facing +Y, size.x by size.z (size.y ignored).
MeshData makePlane(glm::vec3 size);
/// A closed cone along Y, base at -size.y/2, apex at +size.y/2; `segments` >= 3.
MeshData makeCone(glm::vec3 size, int segments = 24);
/// The generator for `p`, with its default tessellation; round shapes carry a coarser one
/// (half the segments and rings).
MeshData makePrimitive(Primitive p, glm::vec3 size);

}  // namespace engine
