#include "platform/kit/ShooterWeapon.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/HealthController.h"
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

namespace kit {

void ShooterWeapon::Describe(engine::TypeDescription<ShooterWeapon>& d) {
  d.Field("minDamage", &ShooterWeapon::minDamage);
  d.Field("maxDamage", &ShooterWeapon::maxDamage);
  d.Field("fireRate", &ShooterWeapon::fireRate);
  d.Field("range", &ShooterWeapon::range);
  d.Field("spread", &ShooterWeapon::spread);
  d.Field("clipSize", &ShooterWeapon::clipSize);
  d.Field("ammoInClip", &ShooterWeapon::ammoInClip);
  d.Field("reserveAmmo", &ShooterWeapon::reserveAmmo);
  d.Field("infiniteAmmo", &ShooterWeapon::infiniteAmmo);
  d.Field("reloadTime", &ShooterWeapon::reloadTime);
  d.Field("hitLayers", &ShooterWeapon::hitLayers);
  d.Field("projectile", &ShooterWeapon::projectile);
  d.Field("muzzle", &ShooterWeapon::muzzle);
  d.Field("mainAudio", &ShooterWeapon::mainAudio);
  d.Field("reloadAudio", &ShooterWeapon::reloadAudio);
  d.Field("projectileAudio", &ShooterWeapon::projectileAudio);
  d.Field("onShot", &ShooterWeapon::onShot);
  d.Operation("Reload", &ShooterWeapon::Reload);
}
REGISTER_COMPONENT(ShooterWeapon);

bool ShooterWeapon::CanShoot() const {
  const double interval = fireRate > 0.0f ? 1.0 / fireRate : 0.0;
  return IsActiveAndEnabled() && !reloading && HasAmmo() &&
         engine::Time::GameTime() - lastShotTime >= interval * (1.0 - 1e-9);
}

bool ShooterWeapon::Shoot(const glm::vec3& direction, engine::GameObject* shooter) {
  const engine::GameObject& from = muzzle ? *muzzle : Owner();
  return Shoot(from.transform.Position(), direction, shooter);
}

bool ShooterWeapon::Shoot(const glm::vec3& origin, const glm::vec3& directionIn, engine::GameObject* shooter) {
  if (!CanShoot() || glm::length(directionIn) < 1e-6f) {
    return false;
  }
  lastShotTime = engine::Time::GameTime();
  if (!infiniteAmmo) {
    --ammoInClip;
  }
  glm::vec3 direction = glm::normalize(directionIn);
  if (spread > 0.0f) {
    auto& random = engine::Random::Game();
    const glm::vec3 e(random.Range(-spread, spread), random.Range(-spread, spread), 0.0f);
    direction = glm::normalize(engine::Transform::FromEuler(e) * direction);
  }
  if (mainAudio) {
    mainAudio->Play();
  }
  lastHit.Reset();
  physics::RaycastHit hit;
  // A shot leaves the shooter: skip its own colliders by stepping past them.
  glm::vec3 start = origin;
  for (int tries = 0; tries < 8; ++tries) {
    if (!physics::Physics::Raycast(start, direction, range, hitLayers, hit)) {
      break;
    }
    engine::GameObject* target = hit.object;
    if (shooter != nullptr && target != nullptr && (target == shooter || target->IsChildOf(*shooter))) {
      start = hit.point + direction * 0.01f;
      continue;
    }
    lastHit = target;
    const int low = std::min(minDamage, maxDamage), high = std::max(minDamage, maxDamage);
    Damage damage;
    damage.amount = static_cast<float>(engine::Random::Game().Range(low, high + 1));
    damage.sender = shooter;
    damage.hitPoint = hit.point;
    damage.direction = direction;
    if (target != nullptr) {
      if (auto* receiver = target->GetComponent<DamageReceiver>()) {
        receiver->TakeDamage(damage);
      } else if (auto* health = target->GetComponentInParent<HealthController>()) {
        health->TakeDamage(damage);
      }
    }
    break;
  }
  onShot.Invoke();
  if (!HasAmmo() && reserveAmmo > 0) {
    Reload();
  }
  return true;
}

void ShooterWeapon::Reload() {
  if (reloading || infiniteAmmo || reserveAmmo <= 0 || ammoInClip >= clipSize) {
    return;
  }
  reloading = true;
  if (reloadAudio) {
    reloadAudio->Play();
  }
  CallLater("reload", reloadTime, [this] {
    const int taken = std::min(reserveAmmo, clipSize - ammoInClip);
    ammoInClip += taken;
    reserveAmmo -= taken;
    reloading = false;
  });
}

} // namespace kit
