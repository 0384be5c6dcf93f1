#pragma once

#include "platform/engine/Ref.h"

#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

namespace nav {
class NavMesh;
}

namespace kit {

class ShooterAI;

// A place to hide beside one of the scene's props, on the navigation mesh.
struct CoverPoint {
  glm::vec3 position{0.0f};      // on the mesh
  glm::vec3 facing{0.0f};        // across the ground, from the point to the prop's face
  float propHeight = 0.0f;       // how high the prop stands above the point
  engine::Ref<ShooterAI> holder; // the soldier hiding there (empty: free)
};

// A spot a soldier fights from: `position` (a cover point) hides it crouched; it shoots
// from `peek`: the same place behind a low prop, a step aside at the corner of a high one.
struct CoverSpot {
  std::size_t point = 0; // its index among the scene's cover points
  glm::vec3 position{0.0f};
  glm::vec3 peek{0.0f};
};

// Where soldiers can hide in a scene: points beside its solid props (crates, sandbag
// walls, rocks, barrels, vehicles, buildings), found from their colliders. Each side of
// a prop's footprint is sampled every `kSpacing` metres, `kStandOff` out from its face;
// a sample counts where the mesh has ground right there and the prop stands at least
// `kMinHeight` above it. Static boxes and upright capsules count; triggers, moving
// bodies, soldiers (anything with health) and the level's bounds and floors (wider than
// `kMaxSpan`) do not. Whether a point hides from a given threat is asked when a soldier
// looks for cover (ShooterAI::FindCover): these points only say where to look.
class CoverPoints {
public:
  static constexpr float kSpacing = 1.2f;
  static constexpr float kStandOff = 0.75f;
  static constexpr float kMinHeight = 0.9f;
  static constexpr float kMaxSpan = 100.0f;

  // The points around the static colliders of the running scenes, on `mesh`.
  void Build(const nav::NavMesh& mesh);
  const nav::NavMesh* Mesh() const { return mesh; }
  std::size_t Count() const { return points.size(); }
  const CoverPoint& At(std::size_t index) const { return points.at(index); }

  // The indices of the points within `radius` of `around`, nearest first, that `who`
  // may take: not held by another living soldier, nor within kSpacing of one that is.
  std::vector<std::size_t> Near(const glm::vec3& around, float radius, const ShooterAI& who) const;
  // `who` takes the point, letting go of any other it held.
  void Take(std::size_t index, ShooterAI& who);
  void Release(const ShooterAI& who);
  // The index of the point `who` holds, or Count() when none.
  std::size_t HeldBy(const ShooterAI& who) const;

private:
  // An upright prop: its footprint a rectangle about `center` with the half sides
  // `halfX` along `axisX` and `halfZ` along `axisZ` (across the ground), from `bottom`
  // to `top` in height.
  void AddProp(const glm::vec3& center, const glm::vec3& axisX, const glm::vec3& axisZ, float halfX, float halfZ,
               float bottom, float top);

  const nav::NavMesh* mesh = nullptr;
  std::vector<CoverPoint> points;
};

} // namespace kit
