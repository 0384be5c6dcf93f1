#include "platform/physics/TriangleWriter.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

namespace physics {
namespace {

// A proper turn that puts the shape's y axis on axis 0 (x), 1 (y) or 2 (z).
glm::vec3 OntoAxis(const glm::vec3& p, int axis) {
  switch (axis) {
  case 0:
    return glm::vec3(p.y, -p.x, p.z);
  case 2:
    return glm::vec3(p.x, -p.z, p.y);
  default:
    return p;
  }
}

constexpr int kSegments = 12; // around the length
constexpr int kRings = 8;     // pole to pole, even

} // namespace

int TriangleWriter::Vertex(const glm::vec3& local) {
  out.vertices.push_back(pose.TransformPoint(local));
  return static_cast<int>(out.vertices.size()) - 1;
}

void TriangleWriter::Triangle(int a, int b, int c) {
  out.triangles.push_back(a);
  out.triangles.push_back(b);
  out.triangles.push_back(c);
}

void TriangleWriter::Box(const glm::vec3& h) {
  // Corner k has x from bit 0, y from bit 1, z from bit 2 (set: the + side).
  int corner[8];
  for (int k = 0; k < 8; ++k) {
    corner[k] = Vertex(glm::vec3((k & 1) ? h.x : -h.x, (k & 2) ? h.y : -h.y, (k & 4) ? h.z : -h.z));
  }
  // Each face counter-clockwise seen from outside.
  static constexpr int kFaces[6][4] = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3},
                                       {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};
  for (const auto& f : kFaces) {
    Triangle(corner[f[0]], corner[f[1]], corner[f[2]]);
    Triangle(corner[f[0]], corner[f[2]], corner[f[3]]);
  }
}

void TriangleWriter::Capsule(float radius, float halfLength, int axis) {
  // Rings from the top pole down; the equator is doubled when there is a length between
  // the two halves.
  struct Ring {
    float y, r;
  };
  std::vector<Ring> rings;
  for (int i = 0; i <= kRings; ++i) {
    const float latitude = glm::half_pi<float>() - glm::pi<float>() * static_cast<float>(i) / kRings;
    const float y = radius * std::sin(latitude);
    const float r = radius * std::cos(latitude);
    if (2 * i < kRings) {
      rings.push_back({y + halfLength, r});
    } else if (2 * i == kRings) {
      rings.push_back({halfLength, radius});
      if (halfLength > 0.0f) {
        rings.push_back({-halfLength, radius});
      }
    } else {
      rings.push_back({y - halfLength, r});
    }
  }
  const int top = Vertex(OntoAxis(glm::vec3(0, rings.front().y, 0), axis));
  const int bottom = Vertex(OntoAxis(glm::vec3(0, rings.back().y, 0), axis));
  // Vertices of the rings between the poles.
  std::vector<int> first;
  for (std::size_t j = 1; j + 1 < rings.size(); ++j) {
    first.push_back(static_cast<int>(out.vertices.size()));
    for (int s = 0; s < kSegments; ++s) {
      const float angle = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
      Vertex(OntoAxis(glm::vec3(rings[j].r * std::cos(angle), rings[j].y, rings[j].r * std::sin(angle)), axis));
    }
  }
  auto at = [&](std::size_t ring, int s) { return first[ring] + (s % kSegments); };
  for (int s = 0; s < kSegments; ++s) {
    Triangle(top, at(0, s + 1), at(0, s));
    for (std::size_t j = 0; j + 1 < first.size(); ++j) {
      Triangle(at(j, s), at(j + 1, s + 1), at(j + 1, s));
      Triangle(at(j, s), at(j, s + 1), at(j + 1, s + 1));
    }
    Triangle(bottom, at(first.size() - 1, s), at(first.size() - 1, s + 1));
  }
}

} // namespace physics
