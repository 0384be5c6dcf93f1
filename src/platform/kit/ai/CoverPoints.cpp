/*
 * Finds standing places beside still props by laying samples along the four sides of each
 * footprint and keeping those with mesh ground close by. Build brings boxes and capsules to the
 * same upright rectangle for AddProp. Near then offers the free points to one soldier, Take and
 * Release move the holder mark, and HeldBy reads it back. The indices count into the present list
 * of points, so they hold only until the next Build.
 */
#include "platform/kit/ai/CoverPoints.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/kit/HealthController.h"
#include "platform/kit/ai/ShooterAI.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace kit {
namespace {

// A sample is on the mesh when the mesh's nearest ground lies this close across.
constexpr float kOnGround = 0.35f;
// How far up and down from the prop's foot the ground is looked for.
constexpr float kGroundReach = 1.0f;
// Props leaning further than this from upright (the cosine of the lean) are passed over.
constexpr float kUpright = 0.9f;

glm::vec3 Flat(const glm::vec3& v) {
  return {v.x, 0.0f, v.z};
}

// A prop is something that stands still and has no life of its own.
bool IsProp(const physics::Collider& collider) {
  return collider.InWorld() && !collider.isTrigger && collider.AttachedRigidbody() == nullptr &&
         collider.Owner().GetComponentInParent<HealthController>() == nullptr;
}

} // namespace

void CoverPoints::Build(const nav::NavMesh& on) {
  // AddProp samples through this pointer, so it is set before the first prop is added.
  mesh = &on;
  points.clear();
  for (const physics::BoxCollider* box : engine::FindObjectsOfType<physics::BoxCollider>()) {
    if (!IsProp(*box)) {
      continue;
    }
    const physics::Pose pose = box->ShapePose();
    const glm::vec3 half = box->size * box->ShapeScale() * 0.5f;
    const glm::vec3 ax = pose.rotation * glm::vec3(1, 0, 0);
    const glm::vec3 ay = pose.rotation * glm::vec3(0, 1, 0);
    const glm::vec3 az = pose.rotation * glm::vec3(0, 0, 1);
    // A lean of up to about 25 degrees passes, upside down included. The limit also keeps the two
    // side axes near enough level that flattening and normalizing them below cannot meet a zero
    // vector.
    if (std::abs(ay.y) < kUpright) {
      continue;
    }
    // Half the height the tilted box takes up in the world. Half sizes (1, 0.5, 1) with y parts of
    // 0.2, 0.98 and 0 give 0.2 + 0.49 + 0 = 0.69.
    const float up =
        std::abs(ax.y) * std::abs(half.x) + std::abs(ay.y) * std::abs(half.y) + std::abs(az.y) * std::abs(half.z);
    AddProp(pose.position, glm::normalize(Flat(ax)), glm::normalize(Flat(az)), std::abs(half.x), std::abs(half.z),
            pose.position.y - up, pose.position.y + up);
  }
  for (const physics::CapsuleCollider* capsule : engine::FindObjectsOfType<physics::CapsuleCollider>()) {
    if (!IsProp(*capsule)) {
      continue;
    }
    const physics::Pose pose = capsule->ShapePose();
    const glm::vec3 along =
        pose.rotation * glm::vec3(capsule->axis == 0 ? 1 : 0, capsule->axis == 1 ? 1 : 0, capsule->axis == 2 ? 1 : 0);
    if (std::abs(along.y) < kUpright) {
      continue;
    }
    const float r = capsule->WorldRadius();
    // A capsule is at least as tall as its two round ends: radius 0.5 and height 0.6 give a half
    // height of 0.5, not 0.3.
    const float h = std::max(capsule->WorldHeight(), 2.0f * r) * 0.5f;
    // A round footprint has no sides of its own, so a square along the world axes stands in for
    // it.
    AddProp(pose.position, {1, 0, 0}, {0, 0, 1}, r, r, pose.position.y - h, pose.position.y + h);
  }
}

void CoverPoints::AddProp(const glm::vec3& center, const glm::vec3& axisX, const glm::vec3& axisZ, float halfX,
                          float halfZ, float bottom, float top) {
  if (2.0f * std::max(halfX, halfZ) > kMaxSpan || top - bottom < kMinHeight) {
    return;
  }
  struct Side {
    glm::vec3 out, along;
    float depth, length;
  };
  const Side sides[4] = {{axisX, axisZ, halfX, halfZ},
                         {-axisX, axisZ, halfX, halfZ},
                         {axisZ, axisX, halfZ, halfX},
                         {-axisZ, axisX, halfZ, halfX}};
  const glm::vec3 foot(center.x, bottom, center.z);
  for (const Side& side : sides) {
    // Evenly along the side, a sample for each kSpacing of it (one at least).
    const int count = std::max(1, static_cast<int>(std::floor(2.0f * side.length / kSpacing)));
    const float step = 2.0f * side.length / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
      // Samples sit in the middle of their steps, away from the corners. A side 4 m long (length
      // 2) gets 3 samples, a step of 1.33 and offsets of -1.33, 0 and 1.33.
      const float offset = -side.length + step * (static_cast<float>(i) + 0.5f);
      const glm::vec3 sample = foot + side.out * (side.depth + kStandOff) + side.along * offset;
      const nav::NavMeshHit ground = mesh->SamplePosition(sample, kGroundReach);
      // Height counts from the ground found, not from the prop's foot: a top at 1.2 over ground at
      // 0.5 leaves 0.7, below kMinHeight, and the sample is dropped.
      if (!ground.hit || glm::length(Flat(ground.position - sample)) > kOnGround ||
          top - ground.position.y < kMinHeight) {
        continue;
      }
      CoverPoint point;
      point.position = ground.position;
      point.facing = -side.out;
      point.propHeight = top - ground.position.y;
      points.push_back(std::move(point));
    }
  }
}

std::vector<std::size_t> CoverPoints::Near(const glm::vec3& around, float radius, const ShooterAI& who) const {
  std::vector<std::pair<float, std::size_t>> found;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const float d = glm::length(Flat(points[i].position - around));
    if (d <= radius) {
      found.emplace_back(d, i);
    }
  }
  // Pairs sort by distance, then by index, so equal distances still come out in a fixed order.
  std::sort(found.begin(), found.end());
  std::vector<glm::vec3> held;
  for (const CoverPoint& point : points) {
    const ShooterAI* holder = point.holder.Get();
    // The asker's own point does not stand in its way, and a dead holder no longer blocks anyone.
    if (holder != nullptr && holder != &who && !holder->IsDead()) {
      held.push_back(point.position);
    }
  }
  std::vector<std::size_t> free;
  for (const auto& [d, i] : found) {
    const bool taken = std::any_of(held.begin(), held.end(), [&](const glm::vec3& other) {
      return glm::length(Flat(other - points[i].position)) < kSpacing;
    });
    if (!taken) {
      free.push_back(i);
    }
  }
  return free;
}

void CoverPoints::Take(std::size_t index, ShooterAI& who) {
  // Letting go first keeps a soldier to one point at a time. An index out of range throws from
  // at() after the old point has been given up.
  Release(who);
  points.at(index).holder = &who;
}

void CoverPoints::Release(const ShooterAI& who) {
  for (CoverPoint& point : points) {
    if (point.holder.Get() == &who) {
      point.holder.Reset();
    }
  }
}

std::size_t CoverPoints::HeldBy(const ShooterAI& who) const {
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (points[i].holder.Get() == &who) {
      return i;
    }
  }
  return points.size();
}

} // namespace kit
