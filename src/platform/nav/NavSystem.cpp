/*
 * Keeps one lane per registered surface and moves the agents standing on it with that lane's
 * crowd, which is made when the first agent is placed there. An agent counts as on a mesh while
 * its crowd pointer is set: placing goes through PlaceOn to OnPlaced, and lifting ends in
 * OnLifted. Advance fixes the order of a step: build the surfaces, bring agents and crowds into
 * agreement, update the crowds, then let the agents take up the result. Surfaces and agents are
 * held as raw pointers, so they must be removed here before they die.
 */
#include "platform/nav/NavSystem.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"

#include <algorithm>
#include <cmath>

namespace nav {
namespace {

// Slots in a new crowd. PlaceOn doubles the number when a crowd is full: 32, 64, 128.
constexpr int kFirstCapacity = 32;
// Long frames are walked in steps no longer than this, so that steering keeps up.
constexpr double kLongestStep = 0.05;
// How far an object may drift from where its agent put it before it counts as moved
// by someone else.
constexpr float kMovedAway = 1e-3f;

} // namespace

REGISTER_ENGINE_SERVICE(NavSystem, service_order::kNavigation);

NavSystem::NavSystem() = default;

// No slot is given back one by one, since the lanes and their crowds go right after this body.
NavSystem::~NavSystem() {
  for (NavMeshAgent* agent : agents) {
    agent->OnLifted();
  }
}

NavSystem& NavSystem::Current() {
  return engine::Engine::Current().Service<NavSystem>();
}

void NavSystem::OnInput() {
  Advance(engine::Engine::Current().clock.gameDelta);
}

NavSystem::Lane* NavSystem::LaneOf(const NavMeshSurface& surface) {
  for (auto& lane : lanes) {
    if (lane->surface == &surface) {
      return lane.get();
    }
  }
  return nullptr;
}

void NavSystem::AddSurface(NavMeshSurface& surface) {
  if (LaneOf(surface) == nullptr) {
    auto lane = std::make_unique<Lane>();
    lane->surface = &surface;
    lanes.push_back(std::move(lane));
  }
}

// Leaves the slots in the crowd taken, because both callers throw the whole crowd away afterwards.
void NavSystem::LiftAll(Lane& lane, std::vector<NavMeshAgent*>& lifted) {
  for (NavMeshAgent* agent : agents) {
    if (agent->surface == lane.surface && agent->crowd != nullptr) {
      lifted.push_back(agent);
      agent->OnLifted();
    }
  }
}

void NavSystem::RemoveSurface(NavMeshSurface& surface) {
  auto it = std::find_if(lanes.begin(), lanes.end(), [&](const auto& l) { return l->surface == &surface; });
  if (it == lanes.end()) {
    return;
  }
  // The lane leaves the list first, so Place cannot pick this surface again, yet its crowd lives
  // until the function returns.
  std::unique_ptr<Lane> lane = std::move(*it);
  lanes.erase(it);
  std::vector<NavMeshAgent*> lifted;
  LiftAll(*lane, lifted);
  // They look for other ground at once; those that find none wait for some.
  for (NavMeshAgent* agent : lifted) {
    Place(*agent, false);
  }
}

void NavSystem::SurfaceRebuilt(NavMeshSurface& surface) {
  Lane* lane = LaneOf(surface);
  if (lane == nullptr) {
    return;
  }
  std::vector<NavMeshAgent*> lifted;
  LiftAll(*lane, lifted);
  // Dropped before the agents are placed: PlaceOn would otherwise add them to the crowd that still
  // walks the old mesh.
  lane->crowd.reset();
  for (NavMeshAgent* agent : lifted) {
    Place(*agent, false);
  }
}

void NavSystem::AddAgent(NavMeshAgent& agent) {
  if (std::find(agents.begin(), agents.end(), &agent) == agents.end()) {
    agents.push_back(&agent);
  }
  // Ground that is already built takes the agent at once; otherwise the next step
  // places it, once the scene it came with is all in place.
  Place(agent, false);
}

void NavSystem::RemoveAgent(NavMeshAgent& agent) {
  Lift(agent);
  agents.erase(std::remove(agents.begin(), agents.end(), &agent), agents.end());
}

void NavSystem::Lift(NavMeshAgent& agent) {
  // The crowd and slot are needed for Remove, so OnLifted comes second. Place does nothing while
  // the crowd pointer is set, so a move to other ground has to lift first.
  if (agent.crowd != nullptr) {
    agent.crowd->Remove(agent.slot);
    agent.OnLifted();
  }
}

// Lanes are tried in the order their surfaces were added, and the first with ground in reach wins,
// even if a later one is nearer. On false the agent stays listed and Advance tries again at each
// step.
bool NavSystem::Place(NavMeshAgent& agent, bool buildSurfaces) {
  if (agent.crowd != nullptr) {
    return true;
  }
  const glm::vec3 at = agent.GetTransform().Position();
  for (std::size_t i = 0; i < lanes.size(); ++i) {
    if (buildSurfaces) {
      lanes[i]->surface->EnsureBuilt(); // moves its waiting agents on, adds or drops no lane
    }
    if (PlaceOn(*lanes[i], agent, at)) {
      return true;
    }
  }
  return false;
}

bool NavSystem::PlaceOn(Lane& lane, NavMeshAgent& agent, const glm::vec3& at) {
  const std::shared_ptr<NavMesh>& mesh = lane.surface->SharedMesh();
  if (!lane.surface->IsBuilt() || !mesh || mesh->IsEmpty()) {
    return false;
  }
  const NavMesh::Place place = mesh->Nearest(at, mesh->StandExtents());
  if (!place) {
    return false;
  }
  const NavCrowd::AgentParams params = agent.CrowdParams();
  // The crowd's widest radius is at least the mesh's own. With a mesh radius of 0.5, a first agent
  // of 0.3 gives a crowd for 0.5; a later agent of 0.8 has it made again for 0.8.
  if (!lane.crowd) {
    lane.crowd =
        std::make_unique<NavCrowd>(mesh, kFirstCapacity, std::max(params.radius, mesh->Settings().agentRadius));
  } else if (params.radius > lane.crowd->MaxAgentRadius()) {
    Regroup(lane, lane.crowd->Capacity(), params.radius);
  }
  int slot = lane.crowd->Add(place.position, params);
  // A negative slot means the crowd did not take the agent. One retry follows at twice the
  // capacity.
  if (slot < 0) {
    Regroup(lane, lane.crowd->Capacity() * 2, lane.crowd->MaxAgentRadius());
    slot = lane.crowd->Add(place.position, params);
    if (slot < 0) {
      return false;
    }
  }
  agent.OnPlaced(*lane.surface, *lane.crowd, slot, place.position);
  return true;
}

// Slots and crowd pointers read before this call are stale after it. A member the new crowd does
// not take stays lifted, and Advance looks for ground for it again.
void NavSystem::Regroup(Lane& lane, int capacity, float maxRadius) {
  std::vector<NavMeshAgent*> members;
  std::vector<glm::vec3> positions;
  for (NavMeshAgent* agent : agents) {
    if (agent->crowd == lane.crowd.get() && agent->crowd != nullptr) {
      members.push_back(agent);
      positions.push_back(agent->crowd->Position(agent->slot));
    }
  }
  auto crowd = std::make_unique<NavCrowd>(lane.crowd->SharedMesh(), capacity, maxRadius);
  for (NavMeshAgent* agent : members) {
    // Lifted while the old crowd still exists; the assignment below frees it.
    agent->OnLifted();
  }
  lane.crowd = std::move(crowd);
  for (std::size_t i = 0; i < members.size(); ++i) {
    const int slot = lane.crowd->Add(positions[i], members[i]->CrowdParams());
    if (slot >= 0) {
      members[i]->OnPlaced(*lane.surface, *lane.crowd, slot, positions[i]);
    }
  }
}

void NavSystem::Advance(double dt) {
  for (std::size_t i = 0; i < lanes.size(); ++i) {
    lanes[i]->surface->EnsureBuilt();
  }
  for (std::size_t i = 0; i < agents.size(); ++i) {
    NavMeshAgent& agent = *agents[i];
    if (agent.crowd == nullptr) {
      Place(agent, false);
      continue;
    }
    if (glm::distance(agent.GetTransform().Position(), agent.written) > kMovedAway) {
      // Its object was moved by other code: the agent goes where the object went.
      Lift(agent);
      Place(agent, false);
      continue;
    }
    const NavCrowd::AgentParams params = agent.CrowdParams();
    if (!(params == agent.pushed)) {
      // A crowd's widest radius is set when it is made, so a wider agent needs a new one. Regroup
      // reads each member's parameters afresh, which makes SetParams unnecessary in that case.
      if (params.radius > agent.crowd->MaxAgentRadius()) {
        for (auto& lane : lanes) {
          if (lane->crowd.get() == agent.crowd) {
            Regroup(*lane, lane->crowd->Capacity(), params.radius);
            break;
          }
        }
      } else {
        agent.crowd->SetParams(agent.slot, params);
        agent.pushed = params;
      }
    }
  }
  // Building and placing have been done even when no time passes. Written this way round, the test
  // also stops a NaN.
  if (!(dt > 0.0)) {
    return;
  }
  // A frame of 0.12 s gives ceil(2.4) = 3 steps of 0.04 s; one of 0.016 s stays a single step.
  const int steps = std::max(1, static_cast<int>(std::ceil(dt / kLongestStep)));
  const float step = static_cast<float>(dt / steps);
  for (auto& lane : lanes) {
    if (lane->crowd) {
      for (int s = 0; s < steps; ++s) {
        lane->crowd->Update(step);
      }
    }
  }
  for (NavMeshAgent* agent : agents) {
    if (agent->crowd != nullptr) {
      // Called once with the whole duration, not once per partial step.
      agent->AfterStep(dt);
    }
  }
}

} // namespace nav
