/*
 * Walks one crowd slot toward a destination and copies the outcome to the object's transform.
 * NavSystem hands over the slot in OnPlaced and takes it back in OnLifted; Replan, Steer and
 * AfterStep use the crowd without a null check, so they may run only between the two. A new
 * destination leads to Replan, which either starts the walk or holds the agent, and after each
 * crowd step AfterStep refreshes the remaining distance before Steer decides whether to brake or
 * walk on.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeDescription.h"
#include "platform/nav/NavSystem.h"

#include <algorithm>
#include <cmath>

namespace nav {
namespace {

// An agent told to stop on the spot still brakes to within this of its end.
constexpr float kArrivalTolerance = 0.05f;
// Below this speed an agent counts as standing: it keeps its heading rather than turn
// after every nudge.
constexpr float kSlow = 0.1f;

} // namespace

void NavMeshAgent::Describe(engine::TypeDescription<NavMeshAgent>& d) {
  d.Field("speed", &NavMeshAgent::speed);
  d.Field("angularSpeed", &NavMeshAgent::angularSpeed);
  d.Field("acceleration", &NavMeshAgent::acceleration);
  d.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
  d.Field("radius", &NavMeshAgent::radius);
  d.Field("height", &NavMeshAgent::height);
  d.Field("updateRotation", &NavMeshAgent::updateRotation);
  d.Operation("ResetPath", &NavMeshAgent::ResetPath);
  d.Operation("SetStopped", &NavMeshAgent::SetStopped);
}
REGISTER_COMPONENT(NavMeshAgent);

// The fields are public and can hold any number, so sizes are kept at 0.01 or more, and speed and
// acceleration at 0 or more, on the way to the crowd.
NavCrowd::AgentParams NavMeshAgent::CrowdParams() const {
  NavCrowd::AgentParams p;
  p.radius = std::max(0.01f, radius);
  p.height = std::max(0.01f, height);
  p.speed = std::max(0.0f, speed);
  p.acceleration = std::max(0.0f, acceleration);
  return p;
}

float NavMeshAgent::ArrivalDistance() const {
  return std::max(stoppingDistance, kArrivalTolerance);
}

void NavMeshAgent::OnEnable() {
  registered = true;
  GetEngine().Service<NavSystem>().AddAgent(*this);
}

// The registered flag lets OnDestroy call this again after a disable without removing the agent
// twice. The stopped flag is left alone, so an agent that was stopped is still stopped when
// enabled again.
void NavMeshAgent::OnDisable() {
  if (registered) {
    registered = false;
    GetEngine().Service<NavSystem>().RemoveAgent(*this);
  }
  hasPath = false;
  holding = false;
  status = NavMeshPathStatus::None;
  remaining = 0.0f;
}

void NavMeshAgent::OnDestroy() {
  OnDisable();
}

void NavMeshAgent::WriteTransform(const glm::vec3& position) {
  engine::Transform& t = GetTransform();
  t.SetPosition(position);
  // Read back from the transform rather than copied from the argument, so that it matches exactly
  // what the transform reports later.
  written = t.Position();
}

void NavMeshAgent::OnPlaced(NavMeshSurface& on, NavCrowd& onCrowd, int onSlot, const glm::vec3& position) {
  surface = &on;
  crowd = &onCrowd;
  slot = onSlot;
  pushed = CrowdParams();
  WriteTransform(position);
  holding = false;
  if (hasPath) {
    Replan();
  }
}

// The path flag and destination are kept, which lets OnPlaced plan the walk again from the new
// slot.
void NavMeshAgent::OnLifted() {
  surface = nullptr;
  crowd = nullptr;
  slot = -1;
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
  if (!IsActiveAndEnabled()) {
    return false;
  }
  destination = target;
  if (!IsOnNavMesh()) {
    // Cleared before placing, or OnPlaced would plan the route once and the call below would plan
    // it a second time.
    hasPath = false;
    if (!GetEngine().Service<NavSystem>().Place(*this, true)) {
      status = NavMeshPathStatus::Invalid;
      return false;
    }
  }
  hasPath = true;
  return Replan();
}

bool NavMeshAgent::Replan() {
  NavMesh& mesh = crowd->Mesh();
  const NavMesh::Place start{crowd->Polygon(slot), crowd->Position(slot)};
  const NavMesh::Route route = mesh.Plan(start, mesh.Nearest(destination, NavMesh::GoalExtents()));
  status = route.status;
  if (route.status == NavMeshPathStatus::Invalid) {
    hasPath = false;
    remaining = 0.0f;
    holding = false;
    crowd->Hold(slot);
    return false;
  }
  goal = route.end;
  remaining = route.length;
  holding = false;
  // A route shorter than the arrival distance is accepted but not walked: with a stopping distance
  // of 2, a route of 1.5 holds at once and still counts as having a path.
  if (stopped || remaining <= ArrivalDistance()) {
    crowd->Hold(slot);
    holding = true;
  } else {
    crowd->MoveTo(slot, goal);
  }
  return true;
}

void NavMeshAgent::ResetPath() {
  hasPath = false;
  holding = false;
  status = NavMeshPathStatus::None;
  remaining = 0.0f;
  if (crowd != nullptr) {
    crowd->Hold(slot);
  }
}

void NavMeshAgent::SetStopped(bool stop) {
  stopped = stop;
  if (crowd == nullptr || !hasPath) {
    return;
  }
  if (stop) {
    crowd->Hold(slot);
    // Marks the walk as suspended, so that letting go can send it to the same goal without
    // planning again.
    holding = true;
  } else if (holding && remaining > ArrivalDistance()) {
    crowd->MoveTo(slot, goal);
    holding = false;
  }
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
  // Must come first: it needs the old slot to be valid, and with the path gone OnPlaced has
  // nothing to replan.
  ResetPath();
  if (!IsActiveAndEnabled()) {
    GetTransform().SetPosition(position);
    return false;
  }
  NavSystem& system = GetEngine().Service<NavSystem>();
  system.Lift(*this);
  // Place is given no position, so the transform has to hold the new one before it is called.
  WriteTransform(position);
  return system.Place(*this, true);
}

glm::vec3 NavMeshAgent::Velocity() const {
  return crowd != nullptr ? crowd->Velocity(slot) : glm::vec3(0.0f);
}

bool NavMeshAgent::PathPending() const {
  return crowd != nullptr && hasPath && !holding && crowd->IsPending(slot);
}

// An agent pushed off its end walks back only once it is slow and clearly out of range. With
// radius 0.5 and no stopping distance that means more than 0.55 left, which keeps it from
// switching between holding and walking at the edge of arrival.
void NavMeshAgent::Steer() {
  if (!hasPath || stopped) {
    return;
  }
  const float arrival = ArrivalDistance();
  const float speedNow = glm::length(crowd->Velocity(slot));
  if (!holding && !crowd->IsPending(slot)) {
    // Short of a stopping distance, start braking in time to stand at it.
    const float braking = stoppingDistance > kArrivalTolerance && acceleration > 0.0f
                              ? speedNow * speedNow / (2.0f * acceleration)
                              : 0.0f;
    // The braking distance is v²/2a: at speed 3.5 and acceleration 8 it is about 0.77, so a
    // stopping distance of 2 starts the brakes with 2.77 left.
    if (remaining <= arrival + braking) {
      crowd->Hold(slot);
      holding = true;
    }
  } else if (holding && speedNow < kSlow && remaining > arrival + std::max(radius, 0.1f)) {
    // Pushed away from its end by others: walk back.
    crowd->MoveTo(slot, goal);
    holding = false;
  }
}

void NavMeshAgent::AfterStep(double dt) {
  const glm::vec3 position = crowd->Position(slot);
  WriteTransform(position);
  if (updateRotation) {
    glm::vec3 heading = crowd->Velocity(slot);
    // Climbing or falling should not count as a heading, so only movement across the ground is
    // looked at.
    heading.y = 0.0f;
    if (glm::length(heading) > kSlow) {
      engine::Transform& t = GetTransform();
      const glm::vec3 forward = t.Forward();
      const float current = glm::degrees(std::atan2(forward.x, forward.z));
      const float wanted = glm::degrees(std::atan2(heading.x, heading.z));
      // Takes the shorter way round: from 170 to -170 degrees the raw difference is -340, which
      // becomes a turn of 20. At 120 degrees a second and a step of 0.02 s, 2.4 of those are
      // turned now.
      float turn = std::remainder(wanted - current, 360.0f);
      const float most = std::max(0.0f, angularSpeed) * static_cast<float>(dt);
      turn = std::clamp(turn, -most, most);
      t.SetRotation(glm::angleAxis(glm::radians(current + turn), glm::vec3(0, 1, 0)));
    }
  }
  if (hasPath) {
    // Has to be up to date before Steer runs, since Steer compares it with the arrival distance.
    remaining = holding ? glm::distance(position, goal.position) : crowd->DistanceTo(slot, goal.position);
  }
  Steer();
}

} // namespace nav
