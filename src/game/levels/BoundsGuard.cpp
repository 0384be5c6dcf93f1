#include "game/levels/BoundsGuard.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"
#include "platform/engine/render/Terrain.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cstdio>

namespace game {
namespace {

std::string Where(const glm::vec3& p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
  return text;
}

} // namespace

void BoundsGuard::Describe(engine::TypeDescription<BoundsGuard>& d) {
  d.Field("terrain", &BoundsGuard::terrain);
  d.Field("surface", &BoundsGuard::surface);
  d.Field("soldierTags", &BoundsGuard::soldierTags);
  d.Field("fallDepth", &BoundsGuard::fallDepth);
  d.Field("edgeMargin", &BoundsGuard::edgeMargin);
  d.Field("searchDistance", &BoundsGuard::searchDistance);
  d.Field("rescanInterval", &BoundsGuard::rescanInterval);
  d.Operation("CheckSoldiers", &BoundsGuard::CheckSoldiers);
}
REGISTER_COMPONENT(BoundsGuard);

engine::Terrain* BoundsGuard::Ground() const {
  if (engine::Terrain* t = terrain.Get()) {
    return t;
  }
  return Owner().GetComponentInChildren<engine::Terrain>();
}

bool BoundsGuard::IsInside(const glm::vec3& point) const {
  const engine::Terrain* ground = Ground();
  if (ground == nullptr) {
    return true;
  }
  const glm::vec3 corner = ground->Owner().transform.Position();
  const glm::vec3 far = corner + ground->size;
  const bool over = point.x >= corner.x - edgeMargin && point.x <= far.x + edgeMargin &&
                    point.z >= corner.z - edgeMargin && point.z <= far.z + edgeMargin;
  return over && point.y >= ground->HeightAt(point) - fallDepth;
}

glm::vec3 BoundsGuard::OnTheGround(const glm::vec3& point) const {
  const engine::Terrain* ground = Ground();
  if (ground == nullptr) {
    return point;
  }
  const glm::vec3 corner = ground->Owner().transform.Position();
  const glm::vec3 far = corner + ground->size;
  glm::vec3 p(std::clamp(point.x, corner.x, far.x), 0.0f, std::clamp(point.z, corner.z, far.z));
  p.y = ground->HeightAt(p);
  return p;
}

void BoundsGuard::OnStart() {
  Rescan();
}

void BoundsGuard::Rescan() {
  sinceRescan = 0.0;
  std::erase_if(watched, [](const Watched& w) { return !w.object; });
  for (const std::string& tag : soldierTags) {
    for (engine::GameObject* found : engine::FindObjectsWithTag(tag)) {
      const bool known =
          std::any_of(watched.begin(), watched.end(), [found](const Watched& w) { return w.object.Get() == found; });
      if (!known) {
        watched.push_back(Watched{engine::Ref<engine::GameObject>(found)});
      }
    }
  }
}

void BoundsGuard::OnLateUpdate() {
  sinceRescan += engine::Time::RealDeltaTime();
  if (sinceRescan >= rescanInterval) {
    Rescan();
  }
  CheckSoldiers();
}

int BoundsGuard::CheckSoldiers() {
  int putBack = 0;
  for (Watched& soldier : watched) {
    const engine::GameObject* object = soldier.object.Get();
    if (object == nullptr || !object->ActiveInHierarchy()) {
      continue;
    }
    const glm::vec3 at = object->transform.Position();
    if (IsInside(at)) {
      soldier.lastInside = at;
      soldier.seenInside = true;
      continue;
    }
    PutBack(soldier);
    ++putBack;
  }
  return putBack;
}

void BoundsGuard::PutBack(Watched& soldier) {
  engine::GameObject& object = *soldier.object.Get();
  const glm::vec3 at = object.transform.Position();
  const glm::vec3 left = soldier.seenInside ? soldier.lastInside : OnTheGround(at);
  nav::NavMeshSurface* ground = surface ? surface.Get() : Owner().GetComponentInParent<nav::NavMeshSurface>();
  const nav::NavMesh* mesh = ground != nullptr ? ground->Mesh() : nullptr;
  glm::vec3 to = left;
  bool onMesh = false;
  if (mesh != nullptr) {
    const nav::NavMeshHit hit = mesh->SamplePosition(left, searchDistance);
    if (hit.hit) {
      to = hit.position;
      onMesh = true;
    }
  }

  nav::NavMeshAgent* agent = object.GetComponent<nav::NavMeshAgent>();
  kit::ThirdPersonController* legs = object.GetComponent<kit::ThirdPersonController>();
  if (agent != nullptr && agent->IsActiveAndEnabled() && agent->IsOnNavMesh()) {
    agent->Warp(to);
  } else if (legs != nullptr) {
    legs->Warp(to);
  } else {
    object.transform.SetPosition(to);
  }
  if (physics::Rigidbody* body = object.GetComponent<physics::Rigidbody>()) {
    body->SetVelocity(glm::vec3(0.0f));
  }
  soldier.lastInside = to;
  soldier.seenInside = true;
  engine::Log::Warning(object.Path() + " left the world at " + Where(at) + "; put back " +
                       (onMesh ? "on the navigation mesh" : "on the ground (no navigation mesh near)") + " at " +
                       Where(to));
}

} // namespace game
