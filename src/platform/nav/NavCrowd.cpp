#include "platform/nav/NavCrowd.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace nav {
namespace {

constexpr int kDistanceCorners = 32;
constexpr unsigned char kSteering =
    DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;

// A walker held on the spot asks for no speed at all. Steering round the others picks
// among velocities no faster than the one asked for, so for it the only answer is to
// stand; it is left out while the walker is held (the others still steer round it, and
// a walker pushed into it is still pushed apart).
unsigned char SteeringFlags(bool held) {
  return held ? kSteering & ~DT_CROWD_OBSTACLE_AVOIDANCE : kSteering;
}

dtCrowdAgentParams ToDetour(const NavCrowd::AgentParams& p, bool held) {
  dtCrowdAgentParams d{};
  d.radius = p.radius;
  d.height = p.height;
  d.maxAcceleration = p.acceleration;
  d.maxSpeed = p.speed;
  d.collisionQueryRange = p.radius * 12.0f;
  d.pathOptimizationRange = p.radius * 30.0f;
  // Walkers steer round each other by choosing among nearby velocities; no standing
  // push apart, which would keep an agent from ever standing at its goal beside another.
  d.separationWeight = 0.0f;
  d.updateFlags = SteeringFlags(held);
  d.obstacleAvoidanceType = 0;
  d.queryFilterType = 0;
  d.userData = nullptr;
  return d;
}

glm::vec3 V(const float* f) {
  return {f[0], f[1], f[2]};
}

} // namespace

NavCrowd::NavCrowd(std::shared_ptr<NavMesh> navMesh, int capacity, float maxAgentRadius)
    : mesh(std::move(navMesh)), crowd(dtAllocCrowd(), &dtFreeCrowd), capacity(capacity), maxAgentRadius(maxAgentRadius),
      held(static_cast<std::size_t>(std::max(capacity, 0)), false) {
  if (!crowd || !crowd->init(capacity, maxAgentRadius, &mesh->Detour())) {
    throw std::runtime_error("navigation: could not set up a crowd of " + std::to_string(capacity) + " agents");
  }
}

NavCrowd::~NavCrowd() = default;

const dtCrowdAgent& NavCrowd::Agent(int slot) const {
  return *crowd->getAgent(slot);
}

int NavCrowd::Add(const glm::vec3& position, const AgentParams& params) {
  const dtCrowdAgentParams p = ToDetour(params, false);
  const int slot = crowd->addAgent(&position.x, &p);
  if (slot >= 0) {
    held.at(static_cast<std::size_t>(slot)) = false;
  }
  return slot;
}

void NavCrowd::Remove(int slot) {
  crowd->removeAgent(slot);
}

void NavCrowd::SetParams(int slot, const AgentParams& params) {
  const dtCrowdAgentParams p = ToDetour(params, held.at(static_cast<std::size_t>(slot)));
  crowd->updateAgentParameters(slot, &p);
}

void NavCrowd::SetHeld(int slot, bool still) {
  std::vector<bool>::reference now = held.at(static_cast<std::size_t>(slot));
  if (now != still) {
    now = still;
    crowd->getEditableAgent(slot)->params.updateFlags = SteeringFlags(still);
  }
}

void NavCrowd::MoveTo(int slot, const NavMesh::Place& target) {
  crowd->requestMoveTarget(slot, target.polygon, &target.position.x);
  SetHeld(slot, false);
}

void NavCrowd::Hold(int slot) {
  const float still[3] = {0, 0, 0};
  crowd->requestMoveVelocity(slot, still);
  SetHeld(slot, true);
}

void NavCrowd::Update(float dt) {
  crowd->update(dt, nullptr);
}

glm::vec3 NavCrowd::Position(int slot) const {
  return V(Agent(slot).npos);
}

glm::vec3 NavCrowd::Velocity(int slot) const {
  return V(Agent(slot).vel);
}

dtPolyRef NavCrowd::Polygon(int slot) const {
  return Agent(slot).corridor.getFirstPoly();
}

bool NavCrowd::IsPending(int slot) const {
  const unsigned char state = Agent(slot).targetState;
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavCrowd::DistanceTo(int slot, const glm::vec3& goal) const {
  const dtCrowdAgent& agent = Agent(slot);
  const glm::vec3 position = V(agent.npos);
  if (agent.targetState != DT_CROWDAGENT_TARGET_VALID && agent.targetState != DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE &&
      agent.targetState != DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) {
    return glm::distance(position, goal);
  }
  const dtPathCorridor& corridor = agent.corridor;
  const glm::vec3 end = V(corridor.getTarget());
  float corners[kDistanceCorners * 3];
  int count = 0;
  float along = 0.0f;
  if (corridor.getPathCount() > 0 &&
      dtStatusSucceed(crowd->getNavMeshQuery()->findStraightPath(agent.npos, corridor.getTarget(), corridor.getPath(),
                                                                 corridor.getPathCount(), corners, nullptr, nullptr,
                                                                 &count, kDistanceCorners)) &&
      count > 0) {
    glm::vec3 previous = position;
    for (int i = 0; i < count; ++i) {
      const glm::vec3 corner = V(&corners[i * 3]);
      along += glm::distance(previous, corner);
      previous = corner;
    }
    along += glm::distance(previous, end); // more corners than were asked for
  } else {
    along = glm::distance(position, end);
  }
  return along + glm::distance(end, goal);
}

} // namespace nav
