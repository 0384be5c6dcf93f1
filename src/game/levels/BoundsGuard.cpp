/*
 * Finds soldiers that have left the playable area and moves them back. OnStart measures the walls
 * once, then lists the tagged objects; the list is refreshed at rescanInterval. Each late update
 * runs CheckSoldiers, which stores a soldier's position while IsInside accepts it and calls
 * PutBack when it does not. The stored position is then the starting point for the search on the
 * navigation mesh.
 */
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
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cstdio>
#include <limits>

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
  d.Field("walls", &BoundsGuard::walls);
  d.Field("soldierTags", &BoundsGuard::soldierTags);
  d.Field("fallDepth", &BoundsGuard::fallDepth);
  d.Field("edgeMargin", &BoundsGuard::edgeMargin);
  d.Field("searchDistance", &BoundsGuard::searchDistance);
  d.Field("rescanInterval", &BoundsGuard::rescanInterval);
  d.Operation("CheckSoldiers", &BoundsGuard::CheckSoldiers);
}
REGISTER_COMPONENT(BoundsGuard);

// Without an authored terrain the children are searched on every call. The result may be null,
// which the callers take as having no terrain to test against.
engine::Terrain* BoundsGuard::Ground() const {
  if (engine::Terrain* t = terrain.Get()) {
    return t;
  }
  return Owner().GetComponentInChildren<engine::Terrain>();
}

// Turns the ring of boxes into one rectangle on the ground. With an outline from -50 to 50 on both
// axes and a thinnest wall of 1, the inside runs from -49 to 49. The walls are measured only here,
// so walls moved later are not noticed.
void BoundsGuard::FindWalls() {
  engine::GameObject* ring = walls ? walls.Get() : Owner().FindByPath("Bounds");
  hasWalls = false;
  if (ring == nullptr) {
    return;
  }
  // The walls' outline on the ground, and the thinnest wall: the outline less that on
  // every side is the ground between the inner faces.
  constexpr float kFar = std::numeric_limits<float>::max();
  glm::vec2 low(kFar), high(-kFar);
  float thinnest = kFar;
  for (const physics::BoxCollider* box : ring->GetComponentsInChildren<physics::BoxCollider>()) {
    glm::vec2 boxLow(kFar), boxHigh(-kFar);
    // The three bits of the corner number pick the side on x, y and z: corner 5 gives (0.5, -0.5,
    // 0.5). Each corner goes through the transform, so rotated and scaled boxes are measured in
    // world space.
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 offset((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
      const glm::vec3 world = box->Owner().transform.TransformPoint(box->center + offset * box->size);
      boxLow = glm::min(boxLow, glm::vec2(world.x, world.z));
      boxHigh = glm::max(boxHigh, glm::vec2(world.x, world.z));
    }
    low = glm::min(low, boxLow);
    high = glm::max(high, boxHigh);
    thinnest = std::min({thinnest, boxHigh.x - boxLow.x, boxHigh.y - boxLow.y});
  }
  // Without boxes `thinnest` is still kFar. An outline no wider than two walls has no ground
  // between them: a single wall of 10 by 1 fails on its short side. In both cases hasWalls stays
  // false.
  if (thinnest == kFar || high.x - low.x <= 2.0f * thinnest || high.y - low.y <= 2.0f * thinnest) {
    return;
  }
  inside = Area{low.x + thinnest, low.y + thinnest, high.x - thinnest, high.y - thinnest};
  hasWalls = true;
}

bool BoundsGuard::IsInside(const glm::vec3& point) const {
  if (hasWalls && !inside.Contains(point)) {
    return false;
  }
  const engine::Terrain* ground = Ground();
  if (ground == nullptr) {
    return true;
  }
  const glm::vec3 corner = ground->Owner().transform.Position();
  const glm::vec3 far = corner + ground->size;
  const bool over = point.x >= corner.x - edgeMargin && point.x <= far.x + edgeMargin &&
                    point.z >= corner.z - edgeMargin && point.z <= far.z + edgeMargin;
  // With ground at height 10 and a fallDepth of 2, a point at 8 is still inside and one at 7.9 is
  // not.
  return over && point.y >= ground->HeightAt(point) - fallDepth;
}

glm::vec3 BoundsGuard::OnTheGround(const glm::vec3& point) const {
  const engine::Terrain* ground = Ground();
  if (ground == nullptr) {
    return point;
  }
  const glm::vec3 corner = ground->Owner().transform.Position();
  const glm::vec3 far = corner + ground->size;
  // The point is brought over the terrain first, so the height is read at a place the terrain
  // covers. The incoming height is dropped.
  glm::vec3 p(std::clamp(point.x, corner.x, far.x), 0.0f, std::clamp(point.z, corner.z, far.z));
  p.y = ground->HeightAt(p);
  return p;
}

void BoundsGuard::OnStart() {
  FindWalls();
  Rescan();
}

// Entries whose object is gone are dropped, and known soldiers keep their entry and so their last
// inside position. The search by object also keeps one from being listed twice.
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
  // The rescan comes before the check, so a soldier found now is tested in the same frame.
  if (sinceRescan >= rescanInterval) {
    Rescan();
  }
  CheckSoldiers();
}

int BoundsGuard::CheckSoldiers() {
  int putBack = 0;
  for (Watched& soldier : watched) {
    const engine::GameObject* object = soldier.object.Get();
    // An inactive soldier is neither moved nor recorded; its last inside position waits until it
    // is active again.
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

// Picks a starting place, looks for the mesh near it, moves the soldier and records the new place.
// The caller must pass an entry whose object still exists.
void BoundsGuard::PutBack(Watched& soldier) {
  engine::GameObject& object = *soldier.object.Get();
  const glm::vec3 at = object.transform.Position();
  glm::vec3 left = soldier.seenInside ? soldier.lastInside : OnTheGround(at);
  // A soldier never seen inside starts from the ground under it, which is held to the terrain but
  // not to the walls. With an inner face at x = 49, an x of 60 becomes 48.5; the height is then
  // read again for the new spot.
  if (hasWalls && !inside.Contains(left)) {
    constexpr float kInFromTheWall = 0.5f;
    left.x = std::clamp(left.x, inside.minX + kInFromTheWall, inside.maxX - kInFromTheWall);
    left.z = std::clamp(left.z, inside.minZ + kInFromTheWall, inside.maxZ - kInFromTheWall);
    left = OnTheGround(left);
  }
  nav::NavMeshSurface* ground = surface ? surface.Get() : Owner().GetComponentInParent<nav::NavMeshSurface>();
  const nav::NavMesh* mesh = ground != nullptr ? ground->Mesh() : nullptr;
  glm::vec3 to = left;
  bool onMesh = false;
  if (mesh != nullptr) {
    const nav::NavMeshHit hit = mesh->SamplePosition(left, searchDistance);
    // The mesh also covers the ground outside the walls: a point there will not do.
    if (hit.hit && (!hasWalls || inside.Contains(hit.position))) {
      to = hit.position;
      onMesh = true;
    }
  }

  nav::NavMeshAgent* agent = object.GetComponent<nav::NavMeshAgent>();
  kit::ThirdPersonController* legs = object.GetComponent<kit::ThirdPersonController>();
  // The agent moves the soldier only while it is enabled and on the mesh. Otherwise the character
  // controller does, and the transform is set directly only when there is no controller.
  if (agent != nullptr && agent->IsActiveAndEnabled() && agent->IsOnNavMesh()) {
    agent->Warp(to);
  } else if (legs != nullptr) {
    legs->Warp(to);
  } else {
    object.transform.SetPosition(to);
  }
  // Without this the speed gathered in a fall would carry on at the new place.
  if (physics::Rigidbody* body = object.GetComponent<physics::Rigidbody>()) {
    body->SetVelocity(glm::vec3(0.0f));
  }
  // The new place counts as inside, so a soldier that gets out again before the next good check
  // starts from here.
  soldier.lastInside = to;
  soldier.seenInside = true;
  engine::Log::Warning(object.Path() + " left the world at " + Where(at) + "; put back " +
                       (onMesh ? "on the navigation mesh" : "on the ground (no navigation mesh near)") + " at " +
                       Where(to));
}

} // namespace game
