#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {
class Terrain;
}

namespace desktop {

// Triangles ready for the GPU: position, normal and texture coordinate per vertex.
struct MeshData {
  struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
  };
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;

  // Unit shapes centred on the origin (size 1 along each axis): the renderer scales
  // them by the renderer's size and the object's transform.
  static MeshData Box();
  static MeshData Sphere(int rings = 16, int segments = 24);
  // Along y: radius 0.5, height 2 (two hemispheres on a cylinder of height 1).
  static MeshData Capsule(int rings = 8, int segments = 24);
  static MeshData Cylinder(int segments = 24);
  // In the xz plane, facing up, 10 x 10 units as a ground plane is.
  static MeshData Plane();
  // 1 x 1 in the xy plane, facing -z (towards a camera looking along +z).
  static MeshData Quad();
  // The height field in the terrain's own space (x and z from 0 to its size).
  static MeshData FromTerrain(const engine::Terrain& terrain, int maxSamplesPerSide = 257);
};

} // namespace desktop
