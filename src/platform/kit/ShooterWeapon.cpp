/*
 * Fires, feeds and reloads one gun. Shoot checks whether a round may leave, uses it up, bends its
 * direction by the spread, and then either launches a projectile, which deals the damage itself,
 * or settles the hit at once with a ray. Reload only starts a timer; the rounds move in
 * FinishReload, from the ammo manager's pouch when it has this item and otherwise from the gun's
 * own reserve. Times are game time, and the reloading flag blocks both shots and a second reload.
 */
#include "platform/kit/ShooterWeapon.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/kit/AmmoManager.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/HealthController.h"
#include "platform/kit/KitCasts.h"
#include "platform/kit/Projectile.h"
#include "platform/kit/ai/Battlefield.h"

#include <algorithm>
#include <cmath>

namespace kit {
namespace {

// A rotation whose forward axis is `direction`.
glm::quat Facing(const glm::vec3& direction) {
  // The direction must not be zero, or normalising it gives no usable axis. The matrix columns are
  // right, up and forward; for (0, 0, 1) they come out as the plain axes, so the rotation is the
  // identity.
  const glm::vec3 forward = glm::normalize(direction);
  glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), forward);
  // Straight up or down runs along the up axis and the cross product vanishes, so the z axis is
  // used to find a right side.
  if (glm::length(right) < 1e-6f) {
    right = glm::cross(glm::vec3(0, 0, 1), forward);
  }
  right = glm::normalize(right);
  return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

void Sound(const engine::Ref<engine::AudioSource>& source) {
  if (engine::AudioSource* s = source.Get(); s != nullptr && s->clip && s->IsActiveAndEnabled()) {
    s->PlayOneShot(s->clip);
  }
}

} // namespace

void ShooterWeapon::Describe(engine::TypeDescription<ShooterWeapon>& d) {
  d.Field("minDamage", &ShooterWeapon::minDamage, engine::FieldRange::AtLeast(0));
  d.Field("maxDamage", &ShooterWeapon::maxDamage, engine::FieldRange::AtLeast(0));
  d.Field("fireRate", &ShooterWeapon::fireRate, engine::FieldRange::Above(0));
  d.Field("range", &ShooterWeapon::range, engine::FieldRange::Above(0));
  d.Field("spread", &ShooterWeapon::spread, engine::FieldRange::AtLeast(0));
  d.Field("clipSize", &ShooterWeapon::clipSize, engine::FieldRange::AtLeast(1));
  d.Field("ammoInClip", &ShooterWeapon::ammoInClip, engine::FieldRange::AtLeast(0));
  d.Field("reserveAmmo", &ShooterWeapon::reserveAmmo, engine::FieldRange::AtLeast(0));
  d.Field("infiniteAmmo", &ShooterWeapon::infiniteAmmo);
  d.Field("reloadTime", &ShooterWeapon::reloadTime, engine::FieldRange::AtLeast(0));
  d.Field("autoReload", &ShooterWeapon::autoReload);
  d.Field("hitLayers", &ShooterWeapon::hitLayers);
  d.Field("projectile", &ShooterWeapon::projectile);
  d.Field("muzzle", &ShooterWeapon::muzzle);
  d.Field("mainAudio", &ShooterWeapon::mainAudio);
  d.Field("reloadAudio", &ShooterWeapon::reloadAudio);
  d.Field("projectileAudio", &ShooterWeapon::projectileAudio);
  d.Field("dryAudio", &ShooterWeapon::dryAudio);
  d.Field("muzzleFlash", &ShooterWeapon::muzzleFlash);
  d.Field("impactEffect", &ShooterWeapon::impactEffect);
  d.Field("fleshEffect", &ShooterWeapon::fleshEffect);
  d.Field("metalEffect", &ShooterWeapon::metalEffect);
  d.Field("tracerEffect", &ShooterWeapon::tracerEffect);
  // Trace divides by this speed, so zero is ruled out.
  d.Field("tracerSpeed", &ShooterWeapon::tracerSpeed, engine::FieldRange::Above(0));
  d.Field("shellEffect", &ShooterWeapon::shellEffect);
  d.Field("recoil", &ShooterWeapon::recoil, engine::FieldRange::Between(0, 30));
  d.Field("shake", &ShooterWeapon::shake, engine::FieldRange::Between(0, 1));
  d.Field("onShot", &ShooterWeapon::onShot);
  d.Field("onReload", &ShooterWeapon::onReload);
  d.Field("onDryFire", &ShooterWeapon::onDryFire);
  d.Field("itemId", &ShooterWeapon::itemId);
  d.Operation("Reload", &ShooterWeapon::Reload);
}
REGISTER_COMPONENT(ShooterWeapon);

bool ShooterWeapon::PastFireInterval(double since) const {
  // A rate of 10 gives 0.1 s between shots; a rate of zero or less means no wait, and avoids the
  // division.
  const double interval = fireRate > 0.0f ? 1.0 / fireRate : 0.0;
  // The tiny slack lets a frame that falls exactly on the interval count even when rounding leaves
  // the difference a hair short.
  return engine::Time::GameTime() - since >= interval * (1.0 - 1e-9);
}

bool ShooterWeapon::CanShoot() const {
  return IsActiveAndEnabled() && !reloading && HasAmmo() && PastFireInterval(lastShotTime);
}

// A gun that comes into the hand empty (it left the hand empty or in the middle of a
// reload) reloads by itself.
void ShooterWeapon::OnStart() {
  if (autoReload && !HasAmmo()) {
    Reload();
  }
}

void ShooterWeapon::DryFire() {
  // Dry clicks keep the gun's own pace, with a separate clock, so a held trigger does not click
  // every frame and lastShotTime stays that of a real shot.
  if (!PastFireInterval(lastDryTime)) {
    return;
  }
  lastDryTime = engine::Time::GameTime();
  ++dryFires;
  Sound(dryAudio);
  onDryFire.Invoke();
  if (autoReload) {
    Reload();
  }
}

glm::vec3 ShooterWeapon::MuzzlePosition() const {
  const engine::GameObject& from = muzzle ? *muzzle : Owner();
  return from.transform.Position();
}

bool ShooterWeapon::Shoot(const glm::vec3& direction, engine::GameObject* shooter) {
  return Shoot(MuzzlePosition(), direction, shooter);
}

int ShooterWeapon::DrawDamage() const {
  // Limits entered the wrong way round still work: 30 and 20 lead to Range(20, 31).
  const int low = std::min(minDamage, maxDamage), high = std::max(minDamage, maxDamage);
  return engine::Random::Game().Range(low, high + 1);
}

bool ShooterWeapon::Shoot(const glm::vec3& origin, const glm::vec3& directionIn, engine::GameObject* shooter,
                          bool steady) {
  // Tested ahead of CanShoot, which would also refuse an empty gun but without the click or the
  // automatic reload. A gun that is reloading stays silent.
  if (IsActiveAndEnabled() && !reloading && !HasAmmo()) {
    DryFire();
    return false;
  }
  // A direction without length is refused before the clock, the counter and the clip change, so it
  // costs no round.
  if (!CanShoot() || glm::length(directionIn) < 1e-6f) {
    return false;
  }
  lastShotTime = engine::Time::GameTime();
  ++shotsFired;
  if (!infiniteAmmo) {
    --ammoInClip;
  }
  glm::vec3 direction = glm::normalize(directionIn);
  // A steady shot skips the spread; ShooterManager asks for one when the aim check found a target.
  if (spread > 0.0f && !steady) {
    auto& random = engine::Random::Game();
    const glm::vec3 e(random.Range(-spread, spread), random.Range(-spread, spread), 0.0f);
    // The random tilt is made around the plain forward axis and then turned onto the aim, so it
    // spreads alike whichever way the gun points. A spread of 2 draws each of the two angles
    // between -2 and 2.
    direction = glm::normalize(Facing(direction) * (engine::Transform::FromEuler(e) * glm::vec3(0, 0, 1)));
  }
  Sound(mainAudio);
  for (engine::ParticleSystem* effect : {muzzleFlash.Get(), shellEffect.Get()}) {
    if (effect != nullptr) {
      effect->Stop();
      effect->Play();
    }
  }
  // Both are emptied for each shot, so after a miss neither still names an earlier result.
  lastHit.Reset();
  lastProjectile.Reset();

  Damage damage;
  damage.amount = static_cast<float>(DrawDamage());
  damage.sender = shooter;
  damage.direction = direction;
  // With a template the hit comes later, in Projectile::OnUpdate; the impact sound, the impact
  // count and the hit effects below belong to the ray alone.
  if (const engine::Template* bullet = projectile.Get()) {
    engine::GameObject& flying = engine::Instantiate(*bullet, origin, Facing(direction));
    lastProjectile = &flying;
    if (auto* p = flying.GetComponent<Projectile>()) {
      p->Launch(damage, shooter, range);
    }
  } else {
    physics::RaycastHit hit;
    // A hit without an object counts as a miss, because the delivery below needs one. The tracer
    // and the battlefield then get the full range.
    const bool landed = KitCasts::Raycast(origin, direction, range, hitLayers, shooter, hit) && hit.object != nullptr;
    Trace(origin, direction, landed ? hit.distance : range);
    Battlefield::Current().ShotFired(origin, direction, landed ? hit.distance : range, shooter);
    if (landed) {
      lastHit = hit.object;
      damage.hitPoint = hit.point;
      DamageReceiver::Deliver(*hit.object, damage);
      Sound(projectileAudio);
      ++impacts;
      lastImpact = hit.point;
      // Looked up through the parents, so a hit zone below the soldier counts as flesh. Flesh
      // without its own effect falls back to the plain impact, never to metal.
      const bool flesh = hit.object->GetComponentInParent<HealthController>() != nullptr;
      engine::ParticleSystem* effect = impactEffect.Get();
      if (flesh && fleshEffect) {
        effect = fleshEffect.Get();
      } else if (!flesh && metalEffect && SurfaceOf(*hit.object) == "metal") {
        effect = metalEffect.Get();
      }
      // Burst normalises this, so a missing normal is replaced by the way back along the shot.
      Burst(effect, hit.point, glm::length(hit.normal) > 0.5f ? hit.normal : -direction);
    }
  }
  onShot.Invoke();
  // The shot that empties the clip starts the reload itself, without waiting for another pull of
  // the trigger.
  if (autoReload && !HasAmmo()) {
    Reload();
  }
  return true;
}

void ShooterWeapon::Burst(engine::ParticleSystem* effect, const glm::vec3& at, const glm::vec3& facing) {
  if (effect == nullptr) {
    return;
  }
  // The system sends along its up axis: turned from up onto the surface's normal.
  engine::Transform& t = effect->Owner().transform;
  // Lifted slightly off the surface so the burst does not start inside it.
  t.SetPosition(at + facing * 0.02f);
  t.SetRotation(glm::quat(glm::vec3(0.0f, 1.0f, 0.0f), glm::normalize(facing)));
  effect->Stop();
  effect->Play();
}

void ShooterWeapon::Trace(const glm::vec3& from, const glm::vec3& direction, float distance) {
  engine::ParticleSystem* tracer = tracerEffect.Get();
  // Written as a negated comparison so that a distance that is not a number is turned away too.
  if (tracer == nullptr || !tracer->IsActiveAndEnabled() || !(distance > 0.0f)) {
    return;
  }
  // The tracer lives just as long as the flight takes: 60 m at a speed of 200 is 0.3 s, so it ends
  // where the shot did.
  tracer->Send(from, direction * tracerSpeed, distance / tracerSpeed);
}

std::string ShooterWeapon::SurfaceOf(const engine::GameObject& hit) {
  const auto* renderer = hit.GetComponent<engine::MeshRenderer>();
  const engine::Material* material = renderer != nullptr ? renderer->SharedMaterial() : nullptr;
  return material != nullptr ? material->Surface() : std::string();
}

AmmoManager* ShooterWeapon::Pouch() const {
  AmmoManager* pouch = ammoManager.Get();
  // A pouch that does not know this item is treated as none, and the gun falls back on
  // reserveAmmo.
  return pouch != nullptr && pouch->Has(itemId) ? pouch : nullptr;
}

int ShooterWeapon::ReserveAmmo() const {
  const AmmoManager* pouch = Pouch();
  return pouch != nullptr ? pouch->Count(itemId) : reserveAmmo;
}

void ShooterWeapon::Reload() {
  // The reloading test also keeps repeated calls from starting the timer over.
  if (reloading || infiniteAmmo || ReserveAmmo() <= 0 || ammoInClip >= clipSize) {
    return;
  }
  // Set before the event goes out, so a listener that calls Reload again returns at once.
  reloading = true;
  reloadStartTime = engine::Time::GameTime();
  Sound(reloadAudio);
  onReload.Invoke();
  CallLater("reload", reloadTime, [this] { FinishReload(); });
}

float ShooterWeapon::ReloadProgress() const {
  if (!reloading) {
    return 0.0f;
  }
  // Spares the division below when reloading takes no time.
  if (reloadTime <= 0.0f) {
    return 1.0f;
  }
  // Started at 10 s with a reload time of 2 s, the progress at 10.5 s is 0.25. The clamp holds it
  // at 1 if the finishing call comes a little late.
  const double done = (engine::Time::GameTime() - reloadStartTime) / reloadTime;
  return static_cast<float>(std::clamp(done, 0.0, 1.0));
}

void ShooterWeapon::FinishReload() {
  // Reckoned now and not when the reload began, so changes to the clip in between count. A clip of
  // 30 holding 12 wants 18; with 10 in reserve it gets 10 and ends at 22. The lower bound keeps an
  // overfull clip from giving rounds back.
  const int wanted = std::max(0, clipSize - ammoInClip);
  int taken = 0;
  if (AmmoManager* pouch = Pouch()) {
    taken = pouch->TakeAmmo(itemId, wanted);
  } else {
    taken = std::min(reserveAmmo, wanted);
    reserveAmmo -= taken;
  }
  ammoInClip += taken;
  // Cleared even when no rounds were found, or the gun could neither shoot nor reload again.
  reloading = false;
}

} // namespace kit
