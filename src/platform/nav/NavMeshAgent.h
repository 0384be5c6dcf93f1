#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshPathStatus.h"

#include <glm/glm.hpp>

namespace nav {

class NavMeshSurface;

// A walker on the navigation mesh: the enemies' legs. Given a destination it plans a
// path over the mesh and walks it, steering around the other agents, braking to a
// stop within `stoppingDistance` of the end. Its object follows it: every navigation
// step writes the agent's position on the mesh (and, with updateRotation, its heading)
// to the object's transform. Code that moves the object itself moves the agent there.
//
// A disabled agent, or one on an inactive object, is off the mesh: it does not move,
// and enabling it again puts it back where its object stands, with no path.
class NavMeshAgent : public engine::Component {
public:
  static void Describe(engine::TypeDescription<NavMeshAgent>& d);

  float speed = 3.5f;          // metres a second
  float angularSpeed = 120.0f; // degrees a second
  float acceleration = 8.0f;   // metres a second, each second
  float stoppingDistance = 0.0f;
  float radius = 0.5f;
  float height = 2.0f;
  bool updateRotation = true;

  // Plans a path from where the agent stands to `target` (or the nearest point of
  // the mesh to it) and starts walking. False, with status invalid, when no ground
  // lies near the target or the agent is not on a mesh.
  bool SetDestination(const glm::vec3& target);
  glm::vec3 Destination() const { return destination; }
  // Forgets the path; the agent brakes to a stop.
  void ResetPath();

  // A stopped agent keeps its path but brakes and stands until it is let go.
  bool IsStopped() const { return stopped; }
  void SetStopped(bool stop);

  // Puts the agent at `position` (the nearest point of the mesh to it), with no path.
  // False when no ground lies there.
  bool Warp(const glm::vec3& position);

  bool IsOnNavMesh() const { return crowd != nullptr; }
  NavMeshSurface* Surface() const { return surface; }
  glm::vec3 Velocity() const;
  bool HasPath() const { return hasPath; }
  // The path is still being worked out for the crowd; the status is already known.
  bool PathPending() const;
  NavMeshPathStatus PathStatus() const { return status; }
  // How far the agent still has to walk along its path (0 without one). For a
  // partial path it is the distance to the reachable end.
  float RemainingDistance() const { return hasPath ? remaining : 0.0f; }
  // Where the path ends: the destination, or the nearest reachable point to it.
  glm::vec3 PathEnd() const { return goal.position; }

protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  friend class NavSystem;

  NavCrowd::AgentParams CrowdParams() const;
  float ArrivalDistance() const;
  // Called by NavSystem as it puts the agent on a crowd or takes it off.
  void OnPlaced(NavMeshSurface& on, NavCrowd& onCrowd, int onSlot, const glm::vec3& position);
  void OnLifted();
  // After the crowd moved: follow it with the object, work out what is left to walk.
  void AfterStep(double dt);
  bool Replan();
  void Steer();
  void WriteTransform(const glm::vec3& position);

  // Where it is on the mesh.
  NavMeshSurface* surface = nullptr;
  NavCrowd* crowd = nullptr;
  int slot = -1;
  NavCrowd::AgentParams pushed;
  glm::vec3 written{0.0f}; // the position it last gave its object
  bool registered = false;

  // Where it is going.
  bool hasPath = false;
  glm::vec3 destination{0.0f};
  NavMesh::Place goal;
  NavMeshPathStatus status = NavMeshPathStatus::None;
  bool stopped = false;
  bool holding = false; // braking or standing at the end of its path
  float remaining = 0.0f;
};

} // namespace nav
