/*
 * Builds vertex and index lists for simple shapes and for terrain on the CPU. Flat faces go
 * through AddQuad and round ones through AddRevolution; both append to the mesh and offset their
 * indices by the vertices already there, so a shape can be put together from several calls.
 * Terrain is sampled on a square grid of its own. Triangles are wound anticlockwise seen from the
 * side their normals face, which new shapes must keep if back faces are culled.
 */
#include "platform/desktop/MeshData.h"

#include "platform/engine/render/Terrain.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace desktop {
namespace {

// Corners must run anticlockwise seen from the side n points to. They get texture coordinates
// (0,0), (1,0), (1,1), (0,1) in order, and the quad is cut along a to c. Vertices are not shared
// between quads, so edges stay sharp.
void AddQuad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.push_back({a, n, {0, 0}});
  m.vertices.push_back({b, n, {1, 0}});
  m.vertices.push_back({c, n, {1, 1}});
  m.vertices.push_back({d, n, {0, 1}});
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
    m.indices.push_back(base + i);
  }
}

// Rings of a surface of revolution about y: profile(t) gives (radius, y) for t in 0..1.
template <class Profile> void AddRevolution(MeshData& m, int rings, int segments, Profile profile) {
  // The profile gives a third value, the y part of the unit normal. Its y must rise with t, or the
  // triangles would face inwards.
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (int r = 0; r <= rings; ++r) {
    const float t = static_cast<float>(r) / rings;
    const auto [radius, y, normalY] = profile(t);
    // One vertex more than there are segments: the last lies on the first but has u = 1 instead of
    // 0, so the texture does not run backwards across the seam. With 16 rings and 24 segments that
    // makes 17 x 25 = 425 vertices.
    for (int s = 0; s <= segments; ++s) {
      const float a = glm::two_pi<float>() * s / segments;
      const glm::vec3 out(std::sin(a), 0.0f, std::cos(a));
      // The sideways part has length sqrt(1 - normalY²), which makes the normal a unit vector; max
      // keeps rounding from putting a negative number under the root.
      glm::vec3 normal = glm::vec3(out.x * std::sqrt(std::max(0.0f, 1 - normalY * normalY)), normalY,
                                   out.z * std::sqrt(std::max(0.0f, 1 - normalY * normalY)));
      m.vertices.push_back({glm::vec3(out.x * radius, y, out.z * radius),
                            glm::normalize(normal),
                            {static_cast<float>(s) / segments, t}});
    }
  }
  const auto row = static_cast<std::uint32_t>(segments + 1);
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const std::uint32_t i = base + static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
      // i + 1 is the next vertex round the ring and i + row the one above. At a pole one ring
      // shrinks to a point, so one triangle of each pair has no area.
      for (std::uint32_t k : {i, i + 1, i + row, i + 1, i + row + 1, i + row}) {
        m.indices.push_back(k);
      }
    }
  }
}

} // namespace

MeshData MeshData::Box() {
  MeshData m;
  const float h = 0.5f;
  AddQuad(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
  AddQuad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
  AddQuad(m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
  AddQuad(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
  AddQuad(m, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
  AddQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
  return m;
}

MeshData MeshData::Sphere(int rings, int segments) {
  MeshData m;
  AddRevolution(m, rings, segments, [](float t) {
    // The angle from +y runs from pi down to 0, so y climbs from -0.5 to 0.5 as AddRevolution's
    // winding needs.
    const float polar = glm::pi<float>() * (1.0f - t); // bottom to top
    return std::tuple{0.5f * std::sin(polar), 0.5f * std::cos(polar), std::cos(polar)};
  });
  return m;
}

// Three surfaces stacked upwards: a cap from y -1 to -0.5, the side to 0.5, and a cap to 1. The
// rings where they meet are doubled with matching normals, so the shading is smooth, but the
// texture's v starts again from 0 in each.
MeshData MeshData::Capsule(int rings, int segments) {
  MeshData m;
  AddRevolution(m, rings, segments, [](float t) {
    const float polar = glm::half_pi<float>() * (1.0f - t) + glm::half_pi<float>(); // bottom cap
    return std::tuple{0.5f * std::sin(polar), -0.5f + 0.5f * std::cos(polar), std::cos(polar)};
  });
  AddRevolution(m, 1, segments, [](float t) { return std::tuple{0.5f, -0.5f + t, 0.0f}; });
  AddRevolution(m, rings, segments, [](float t) {
    const float polar = glm::half_pi<float>() * (1.0f - t); // top cap
    return std::tuple{0.5f * std::sin(polar), 0.5f + 0.5f * std::cos(polar), std::cos(polar)};
  });
  return m;
}

MeshData MeshData::Cylinder(int segments) {
  MeshData m;
  AddRevolution(m, 1, segments, [](float t) { return std::tuple{0.5f, -0.5f + t, 0.0f}; });
  // The caps have vertices of their own, since their normals point along y while the side's point
  // outwards.
  for (const float y : {-0.5f, 0.5f}) {
    const auto centre = static_cast<std::uint32_t>(m.vertices.size());
    const glm::vec3 n(0, y > 0 ? 1.0f : -1.0f, 0);
    m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
      const float a = glm::two_pi<float>() * s / segments;
      m.vertices.push_back(
          {{0.5f * std::sin(a), y, 0.5f * std::cos(a)}, n, {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)}});
    }
    for (int s = 0; s < segments; ++s) {
      const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(s), b = a + 1;
      // Rising angles run anticlockwise seen from above, so the bottom cap swaps two corners to
      // face down.
      if (y > 0) {
        m.indices.insert(m.indices.end(), {centre, a, b});
      } else {
        m.indices.insert(m.indices.end(), {centre, b, a});
      }
    }
  }
  return m;
}

MeshData MeshData::Plane() {
  MeshData m;
  AddQuad(m, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {-5, 0, -5}, {0, 1, 0});
  return m;
}

MeshData MeshData::Quad() {
  MeshData m;
  // Starts at +x and goes to -x, so that the corners are anticlockwise seen from -z.
  AddQuad(m, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0, 0, -1});
  return m;
}

MeshData MeshData::FromTerrain(const engine::Terrain& terrain, int maxSamplesPerSide) {
  MeshData m;
  const int samples = terrain.Resolution();
  // A coarse field is cut finer, each cell into sub x sub squares on the planes of its
  // two triangles (split from (i+1, j) to (i, j+1), as the ground's collider splits
  // them), so that the drawn ground is exactly the one walked on and the ground's blend
  // of sand, rock and grass has vertices enough to follow the dunes.
  const int sub = samples > 1 && samples < 97 ? std::max(1, 96 / (samples - 1)) : 1;
  const int fine = (samples - 1) * sub + 1;
  // When the cap cuts the grid, height falls back to nearest samples: 513 samples capped at 257
  // takes every second one. A single sample also ends there, as a flat 2 x 2 grid.
  const int side = std::clamp(fine, 2, std::max(2, maxSamplesPerSide));
  const glm::vec3 size = terrain.size;
  auto height = [&](float u, float v) {
    if (side != fine) {
      // Nearest sample of the full field at (u, v) in 0..1.
      const int i = static_cast<int>(std::lround(u * (samples - 1)));
      const int j = static_cast<int>(std::lround(v * (samples - 1)));
      return terrain.Sample(i, j) * size.y;
    }
    const float x = std::clamp(u, 0.0f, 1.0f) * (samples - 1), z = std::clamp(v, 0.0f, 1.0f) * (samples - 1);
    // At the far edge x equals samples - 1; holding i to samples - 2 gives the last cell with fu =
    // 1 instead of reading past the field.
    const int i = std::min(static_cast<int>(x), samples - 2), j = std::min(static_cast<int>(z), samples - 2);
    const float fu = x - i, fv = z - j;
    const float a = terrain.Sample(i, j), b = terrain.Sample(i + 1, j), c = terrain.Sample(i, j + 1),
                d = terrain.Sample(i + 1, j + 1);
    // Each triangle's plane is measured from its own right-angled corner, a or d. On the diagonal,
    // where fu + fv = 1, both give the same height, so there is no step.
    const float h =
        fu + fv <= 1.0f ? a + (b - a) * fu + (c - a) * fv : d + (c - d) * (1.0f - fu) + (b - d) * (1.0f - fv);
    return h * size.y;
  };
  const float du = 1.0f / (side - 1);
  for (int j = 0; j < side; ++j) {
    for (int i = 0; i < side; ++i) {
      const float u = i * du, v = j * du;
      const float hl = height(std::max(0.0f, u - du), v), hr = height(std::min(1.0f, u + du), v);
      const float hd = height(u, std::max(0.0f, v - du)), hu = height(u, std::min(1.0f, v + du));
      // The normal is (-slope in x, 1, -slope in z), normalised. With heights 1 and 3 at
      // neighbours two units apart, x is (1 - 3) / 2 = -1, leaning away from the rise.
      const glm::vec3 normal =
          glm::normalize(glm::vec3((hl - hr) / (2 * du * size.x), 1.0f, (hd - hu) / (2 * du * size.z)));
      m.vertices.push_back(
          {{u * size.x, height(u, v), v * size.z},
           normal,
           {u * size.x / std::max(0.001f, terrain.tiling), v * size.z / std::max(0.001f, terrain.tiling)}});
    }
  }
  for (int j = 0; j + 1 < side; ++j) {
    for (int i = 0; i + 1 < side; ++i) {
      const auto a = static_cast<std::uint32_t>(j * side + i), b = a + 1, c = a + static_cast<std::uint32_t>(side),
                 d = c + 1;
      // Cut from b to c, the same diagonal that height uses; the other one would take the drawn
      // ground off those planes.
      m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
  }
  return m;
}

} // namespace desktop
