#pragma once

#include "platform/nav/NavMesh.h"

#include <glm/glm.hpp>
#include <memory>
#include <vector>

class dtCrowd;
struct dtCrowdAgent;

namespace nav {

// The walkers of one mesh, moved together so that they steer around each other.
// Slots are numbered from 0 up to the capacity; a full crowd refuses new walkers
// (its owner then makes a larger one).
class NavCrowd {
public:
  struct AgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;
    float acceleration = 8.0f;
    bool operator==(const AgentParams&) const = default;
  };

  NavCrowd(std::shared_ptr<NavMesh> mesh, int capacity, float maxAgentRadius);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  NavMesh& Mesh() const { return *mesh; }
  const std::shared_ptr<NavMesh>& SharedMesh() const { return mesh; }
  int Capacity() const { return capacity; }
  float MaxAgentRadius() const { return maxAgentRadius; }

  // A walker standing at `position` (a point of the mesh); -1 when the crowd is full.
  int Add(const glm::vec3& position, const AgentParams& params);
  void Remove(int slot);
  void SetParams(int slot, const AgentParams& params);

  // Walk to a place of the mesh.
  void MoveTo(int slot, const NavMesh::Place& target);
  // Brake to a stop and stay (other walkers may still push it aside).
  void Hold(int slot);

  void Update(float dt);

  glm::vec3 Position(int slot) const;
  glm::vec3 Velocity(int slot) const;
  dtPolyRef Polygon(int slot) const;
  // A walk was asked for and its path is still being worked out.
  bool IsPending(int slot) const;
  // How far the walker still has to go to `goal`: along its current path, then
  // straight from the end of that path to the goal.
  float DistanceTo(int slot, const glm::vec3& goal) const;

private:
  const dtCrowdAgent& Agent(int slot) const;
  // Whether the walker in the slot is held on the spot, and its steering with it.
  void SetHeld(int slot, bool still);

  std::shared_ptr<NavMesh> mesh;
  std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd;
  int capacity;
  float maxAgentRadius;
  std::vector<bool> held; // by slot: Hold asked for no speed, and no move came since
};

} // namespace nav
