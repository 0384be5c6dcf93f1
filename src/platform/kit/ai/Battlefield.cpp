/*
 * Keeps the soldiers that can hear shots and alarms, and one set of cover points for the scene. A
 * reported shot becomes a segment that is measured against each listener's body centre; a near one
 * goes to ShooterAI::ShotAt, which may call back into RaiseAlarm to warn the comrades around. The
 * soldier references can turn empty, so they are tested before use and cleared out as soldiers
 * come and go.
 */
#include "platform/kit/ai/Battlefield.h"

#include "platform/engine/Engine.h"
#include "platform/engine/EngineService.h"
#include "platform/engine/GameObject.h"
#include "platform/kit/KitCasts.h"
#include "platform/kit/ai/ShooterAI.h"

#include <algorithm>

namespace kit {
namespace {

// The nearest point of the segment from `a` to `b` to `p`.
glm::vec3 NearestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
  const glm::vec3 ab = b - a;
  const float lengthSquared = glm::dot(ab, ab);
  // The share of the way from a to b, held to 0..1 so that a point beyond an end is measured to
  // that end. From x = 0 to x = 10 with p at x = 12, 1.2 is cut to 1 and gives b. A segment of
  // almost no length gives a, which avoids dividing by zero.
  const float t = lengthSquared > 1e-8f ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  return a + ab * t;
}

} // namespace

REGISTER_ENGINE_SERVICE(Battlefield, engine::service_order::kPhysics + 5);

Battlefield& Battlefield::Current() {
  return engine::Engine::Current().Service<Battlefield>();
}

void Battlefield::Join(ShooterAI& soldier) {
  std::erase_if(soldiers, [](const engine::Ref<ShooterAI>& s) { return !s; });
  // Joining twice leaves one entry, so a soldier does not hear the same shot twice.
  if (std::none_of(soldiers.begin(), soldiers.end(), [&](const auto& s) { return s.Get() == &soldier; })) {
    soldiers.emplace_back(&soldier);
  }
}

void Battlefield::Leave(const ShooterAI& soldier) {
  std::erase_if(soldiers, [&](const engine::Ref<ShooterAI>& s) { return !s || s.Get() == &soldier; });
  cover.Release(soldier);
}

std::size_t Battlefield::SoldiersInPlay() const {
  return static_cast<std::size_t>(
      std::count_if(soldiers.begin(), soldiers.end(), [](const engine::Ref<ShooterAI>& s) { return bool(s); }));
}

void Battlefield::ShotFired(const glm::vec3& from, const glm::vec3& direction, float length,
                            const engine::GameObject* shooter) {
  // Written as a negation so that a length that is not a number is refused too.
  if (shooter == nullptr || !(length > 0.0f)) {
    return;
  }
  const glm::vec3 to = from + direction * length;
  // A soldier's reaction may alert others, who join no one: the list stays as it is.
  const std::vector<engine::Ref<ShooterAI>> listening = soldiers;
  for (const engine::Ref<ShooterAI>& ref : listening) {
    ShooterAI* soldier = ref.Get();
    if (soldier == nullptr || soldier->IsDead() || !soldier->IsActiveAndEnabled() ||
        KitCasts::IsOwnedBy(shooter, &soldier->Owner())) {
      continue;
    }
    const engine::GameObject* enemy = soldier->Target();
    if (enemy == nullptr || !KitCasts::IsOwnedBy(shooter, enemy)) {
      continue; // a comrade's shot
    }
    const glm::vec3 body = soldier->BodyCentre();
    if (glm::distance(NearestOnSegment(from, to, body), body) <= soldier->nearMissRadius) {
      // The soldier is told where the shooter stands, which need not be where the segment began.
      soldier->ShotAt(shooter->transform.Position());
    }
  }
}

void Battlefield::RaiseAlarm(const ShooterAI& caller, float radius, const glm::vec3& threat) {
  const glm::vec3 at = caller.Owner().transform.Position();
  const std::vector<engine::Ref<ShooterAI>> listening = soldiers;
  for (const engine::Ref<ShooterAI>& ref : listening) {
    ShooterAI* soldier = ref.Get();
    if (soldier == nullptr || soldier == &caller || soldier->IsDead() || !soldier->IsActiveAndEnabled()) {
      continue;
    }
    if (glm::distance(soldier->Owner().transform.Position(), at) <= radius) {
      soldier->Alert(threat);
    }
  }
}

CoverPoints& Battlefield::Cover(const nav::NavMesh& mesh) {
  // Points belong to one mesh. Asking with another builds them anew, which also forgets who held
  // which.
  if (!coverBuilt || cover.Mesh() != &mesh) {
    cover.Build(mesh);
    coverBuilt = true;
  }
  return cover;
}

void Battlefield::OnSceneChanged() {
  std::erase_if(soldiers, [](const engine::Ref<ShooterAI>& s) { return !s; });
  cover = CoverPoints();
  coverBuilt = false;
}

} // namespace kit
