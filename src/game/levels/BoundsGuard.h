#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Terrain;
} // namespace engine

namespace nav {
class NavMeshSurface;
}

namespace game {

// The last line behind a base's walls: on the base's environment, it watches the
// soldiers (objects tagged with one of `soldierTags`) and, when one is found outside the
// walls (the boxes under `walls`), more than `fallDepth` metres below the ground or more
// than `edgeMargin` metres past the terrain's edge, writes it to the debug log and puts
// it back on the navigation mesh inside the walls, at the point of the mesh nearest to
// where it last stood inside the world. A walker of the mesh is warped there, the
// player's soldier is stood there at rest.
//
// The base's walls keep soldiers in; this guard is for what gets through anyway (a
// spawn under the ground, a gap in the walls, a push through a collider).
class BoundsGuard : public engine::Component {
public:
  static void Describe(engine::TypeDescription<BoundsGuard>& d);

  // Empty: the first terrain under this object.
  engine::Ref<engine::Terrain> terrain;
  // Empty: the navigation surface on this object or above it.
  engine::Ref<nav::NavMeshSurface> surface;
  // The base's walls, a ring of boxes; empty: the child named "Bounds". Inside is
  // between their inner faces. Without walls only the terrain's edge counts.
  engine::Ref<engine::GameObject> walls;
  std::vector<std::string> soldierTags{"Player", "Enemy"};
  float fallDepth = 2.0f;
  float edgeMargin = 5.0f;
  // How far from where the soldier left the mesh is looked for.
  float searchDistance = 30.0f;
  // Real seconds between looks for soldiers that came into the scene.
  float rescanInterval = 0.5f;

  // Whether a point lies inside the world: within the walls, over the terrain (within
  // the margin) and not too far below its ground. Without a terrain or walls, those
  // tests pass.
  bool IsInside(const glm::vec3& point) const;
  // Checks every watched soldier now; the number put back.
  int CheckSoldiers();

protected:
  void OnStart() override;
  void OnLateUpdate() override;

private:
  struct Watched {
    engine::Ref<engine::GameObject> object;
    glm::vec3 lastInside{0.0f};
    bool seenInside = false;
  };

  engine::Terrain* Ground() const;
  // The ground plan between the walls' inner faces: min x, min z, max x, max z.
  struct Area {
    float minX, minZ, maxX, maxZ;
    bool Contains(const glm::vec3& p) const { return p.x >= minX && p.x <= maxX && p.z >= minZ && p.z <= maxZ; }
  };
  void FindWalls();
  void Rescan();
  void PutBack(Watched& soldier);
  // The ground under a point, brought over the terrain.
  glm::vec3 OnTheGround(const glm::vec3& point) const;

  std::vector<Watched> watched;
  double sinceRescan = 0.0;
  bool hasWalls = false;
  Area inside{0.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace game
