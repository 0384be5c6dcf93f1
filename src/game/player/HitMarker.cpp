/*
 * Detects landed shots by watching the gun's impact counter change, then looks for health on the
 * object last hit or its parents. A hit starts one countdown and a kill a second one, and the
 * marks are switched on and off from what is left of them. The countdowns run down before the
 * check, so a new hit gets its full time.
 */
#include "game/player/HitMarker.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"
#include "platform/kit/HealthController.h"
#include "platform/kit/ShooterManager.h"
#include "platform/kit/ShooterWeapon.h"

#include <algorithm>

namespace game {

void HitMarker::Describe(engine::TypeDescription<HitMarker>& d) {
  d.Field("hitMark", &HitMarker::hitMark);
  d.Field("killMark", &HitMarker::killMark);
  d.Field("weapon", &HitMarker::weapon);
  d.Field("hitTime", &HitMarker::hitTime);
  d.Field("killTime", &HitMarker::killTime);
  d.Field("soldierTag", &HitMarker::soldierTag);
}
REGISTER_COMPONENT(HitMarker);

void HitMarker::OnStart() {
  for (engine::GameObject* mark : {hitMark.Get(), killMark.Get()}) {
    if (mark != nullptr) {
      mark->SetActive(false);
    }
  }
}

// A weapon set in scene data wins; otherwise the tagged soldier is found again when needed and
// asked for the gun in hand. Null when there is no soldier, manager or gun.
kit::ShooterWeapon* HitMarker::Watched() {
  if (kit::ShooterWeapon* set = weapon.Get()) {
    return set;
  }
  if (!soldier || !soldier->ActiveInHierarchy()) {
    soldier = engine::FindWithTag(soldierTag);
  }
  const kit::ShooterManager* manager = soldier ? soldier->GetComponent<kit::ShooterManager>() : nullptr;
  return manager != nullptr ? manager->CurrentWeapon() : nullptr;
}

void HitMarker::OnLateUpdate() {
  const float dt = static_cast<float>(engine::Time::DeltaTime());
  hitLeft = std::max(0.0f, hitLeft - dt);
  killLeft = std::max(0.0f, killLeft - dt);
  const kit::ShooterWeapon* gun = Watched();
  // `watched` is only compared, never dereferenced, so it may outlive the gun it pointed to.
  if (gun != watched) {
    // A gun newly in the hand: only its shots from now on count.
    watched = gun;
    seenImpacts = gun != nullptr ? gun->Impacts() : 0;
  } else if (gun != nullptr && gun->Impacts() != seenImpacts) {
    // Catches up with the counter in one step: several impacts since the last frame count as one
    // hit, judged by the last object hit.
    seenImpacts = gun->Impacts();
    const engine::GameObject* target = gun->LastHit();
    const kit::HealthController* health =
        target != nullptr ? target->GetComponentInParent<kit::HealthController>() : nullptr;
    if (health != nullptr) {
      ++hits;
      hitLeft = hitTime;
      if (health->IsDead()) {
        ++kills;
        killLeft = killTime;
      }
    }
  }
  if (engine::GameObject* mark = hitMark.Get()) {
    // The kill mark takes the place of the hit mark. With the default times, 0.25 against 0.6, the
    // hit mark does not come back after a kill.
    mark->SetActive(hitLeft > 0.0f && killLeft <= 0.0f);
  }
  if (engine::GameObject* mark = killMark.Get()) {
    mark->SetActive(killLeft > 0.0f);
  }
}

} // namespace game
