#pragma once

#include "platform/engine/EngineService.h"
#include "platform/engine/FrameSystem.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMeshCache.h"

#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace nav {

class NavMeshAgent;
class NavMeshSurface;

namespace service_order {
// At the start of the frame, after the input services: updates and routines see
// where the agents have walked to in this frame.
constexpr int kNavigation = 35;
} // namespace service_order

// The engine's navigation: the surfaces of the running scenes, the agents that walk
// on them, and one crowd per surface that moves its agents together. Once a frame,
// before the fixed steps, it builds surfaces that are waiting for their mesh, puts
// agents that are not yet on a mesh onto one, and moves the crowds by the frame's
// game duration (so a time scale of 0 holds every agent where it is).
class NavSystem : public engine::FrameSystem {
public:
  NavSystem();
  ~NavSystem() override;

  // The current engine's navigation.
  static NavSystem& Current();

  void OnInput() override;
  // One navigation step of `dt` game seconds.
  void Advance(double dt);

  void AddSurface(NavMeshSurface& surface);
  void RemoveSurface(NavMeshSurface& surface);
  // The surface's mesh was replaced: its agents move onto the new one.
  void SurfaceRebuilt(NavMeshSurface& surface);

  void AddAgent(NavMeshAgent& agent);
  void RemoveAgent(NavMeshAgent& agent);
  // Puts an agent onto the mesh of the first surface that has ground near its
  // object's position; `buildSurfaces` lets it build surfaces still waiting.
  bool Place(NavMeshAgent& agent, bool buildSurfaces);
  // Takes an agent off its mesh; it keeps its destination.
  void Lift(NavMeshAgent& agent);

  // The meshes this engine built, kept for the levels that come back.
  NavMeshCache& MeshCache() { return meshCache; }

  std::size_t SurfaceCount() const { return lanes.size(); }
  std::size_t AgentCount() const { return agents.size(); }

private:
  // A surface and the crowd of the agents on it.
  struct Lane {
    NavMeshSurface* surface = nullptr;
    std::unique_ptr<NavCrowd> crowd;
  };

  Lane* LaneOf(const NavMeshSurface& surface);
  bool PlaceOn(Lane& lane, NavMeshAgent& agent, const glm::vec3& at);
  // Makes the lane's crowd anew (larger, or for wider agents) with its agents in it.
  void Regroup(Lane& lane, int capacity, float maxRadius);
  void LiftAll(Lane& lane, std::vector<NavMeshAgent*>& lifted);

  NavMeshCache meshCache;
  std::vector<std::unique_ptr<Lane>> lanes;
  std::vector<NavMeshAgent*> agents;
};

} // namespace nav
