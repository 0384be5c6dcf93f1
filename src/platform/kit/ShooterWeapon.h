#pragma once

#include "platform/engine/AssetStore.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/SceneEvent.h"
#include "platform/engine/Template.h"
#include "platform/physics/Physics.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <string>

namespace engine {
class ParticleSystem;
class AudioSource;
} // namespace engine

namespace kit {

class AmmoManager;

// A gun: held by the player's soldier (as an item of the inventory) or by an enemy.
// A shot is a ray from the muzzle (or a projectile copied from `projectile` when set)
// that hits the nearest collider within `range`; damage is a whole number drawn
// uniformly from minDamage..maxDamage by the game's random source and handed to the
// damage receiver or health controller of what was hit. The two bounds are kept as
// set: a minimum above the maximum draws from the same range the other way round.
//
// The enemy soldiers hear every ray shot (Battlefield): the line from the muzzle to
// where it landed, or to the end of its range.
//
// Each shot takes a round from the clip. A reload takes `reloadTime` seconds of game
// time without shots, then fills the clip from the reserve (the soldier's AmmoManager
// entry for `itemId`, when there is one, else `reserveAmmo`). With `autoReload` an
// empty clip reloads by itself when there is a reserve: after its last round, when the
// gun comes into the hand empty, and when the trigger is pulled on it.
//
// Pulling the trigger on an empty clip clicks dry (`dryAudio`, at most once per fire
// interval) and raises `onDryFire`. `mainAudio` sounds each shot, `reloadAudio` each
// reload and `projectileAudio` each impact of a ray shot.
//
// The effects of a shot, when set: `muzzleFlash` sends a burst at the muzzle as the
// shot leaves; where a ray shot lands, `impactEffect` (dust, sparks) sends one, or
// `fleshEffect` (blood) when what it hit has health. Each is a particle system that is
// moved to the hit, turned to face out of the surface, and sends a new burst per shot;
// the particles already out stay where they were sent. `metalEffect` (sparks) stands in
// for `impactEffect` on a surface whose material is "metal". `tracerEffect` sends one
// streak per shot from the muzzle along the shot at `tracerSpeed`, living as long as it
// takes to reach where the shot landed (or the end of its range); `shellEffect` (a
// system at the ejection port) throws out a case per shot.
//
// `recoil` (degrees the view kicks up) and `shake` (0..1) say how hard the gun kicks;
// the camera behind its soldier reads them at each shot.
class ShooterWeapon : public engine::Component {
public:
  static void Describe(engine::TypeDescription<ShooterWeapon>& d);

  int minDamage = 10;
  int maxDamage = 20;
  float fireRate = 8.0f; // shots a second
  float range = 150.0f;
  float spread = 0.0f; // degrees
  int clipSize = 30;
  int ammoInClip = 30;
  int reserveAmmo = 90;
  bool infiniteAmmo = false;
  float reloadTime = 1.5f;
  bool autoReload = true;
  std::uint32_t hitLayers = physics::Physics::kDefaultQueryLayers;
  engine::Asset<engine::Template> projectile;
  engine::Ref<engine::GameObject> muzzle;
  engine::Ref<engine::AudioSource> mainAudio; // the shot
  engine::Ref<engine::AudioSource> reloadAudio;
  engine::Ref<engine::AudioSource> projectileAudio; // whizz/impact
  engine::Ref<engine::AudioSource> dryAudio;        // the click of an empty clip
  engine::Ref<engine::ParticleSystem> muzzleFlash;
  engine::Ref<engine::ParticleSystem> impactEffect;
  engine::Ref<engine::ParticleSystem> fleshEffect;
  engine::Ref<engine::ParticleSystem> metalEffect;
  engine::Ref<engine::ParticleSystem> tracerEffect;
  float tracerSpeed = 250.0f; // metres a second
  engine::Ref<engine::ParticleSystem> shellEffect;
  float recoil = 0.0f;
  float shake = 0.0f;
  engine::SceneEvent onShot;
  engine::SceneEvent onReload;  // when a reload starts
  engine::SceneEvent onDryFire; // the trigger pulled on an empty clip
  // The inventory item it belongs to (-1: none) and the pouch it reloads from; the
  // inventory sets both when it puts the gun in a soldier's hand.
  int itemId = -1;
  engine::Ref<AmmoManager> ammoManager;

  // True when a shot can leave now: loaded, not reloading, past the fire interval.
  bool CanShoot() const;
  bool HasAmmo() const { return infiniteAmmo || ammoInClip > 0; }
  // The clip is empty and nothing is left to reload it from.
  bool IsOutOfAmmo() const { return !HasAmmo() && ReserveAmmo() <= 0; }
  // Fires from the muzzle (or the weapon's object) along `direction` for `shooter`;
  // false when no shot could leave (on an empty clip the trigger clicks dry).
  // A `steady` shot leaves straight along `direction`, without the gun's spread.
  bool Shoot(const glm::vec3& direction, engine::GameObject* shooter);
  bool Shoot(const glm::vec3& origin, const glm::vec3& direction, engine::GameObject* shooter, bool steady = false);
  void Reload();
  bool IsReloading() const { return reloading; }
  // How far the reload under way has come, 0 to 1 of `reloadTime` (0 when none is).
  float ReloadProgress() const;
  // Rounds left to reload from.
  int ReserveAmmo() const;
  // Where shots leave from.
  glm::vec3 MuzzlePosition() const;
  // What the last shot hit (empty when it hit nothing or left as a projectile).
  engine::GameObject* LastHit() const { return lastHit.Get(); }
  // The bullet the last projectile shot made (empty for ray shots).
  engine::GameObject* LastProjectile() const { return lastProjectile.Get(); }
  int ShotsFired() const { return shotsFired; }
  // Trigger pulls that clicked on an empty clip.
  int DryFires() const { return dryFires; }
  // Ray shots that landed on something, and where the last one did.
  int Impacts() const { return impacts; }
  glm::vec3 LastImpact() const { return lastImpact; }
  // The surface of what a ray shot hit, as its material names it ("metal"; "" for none).
  static std::string SurfaceOf(const engine::GameObject& hit);

protected:
  void OnStart() override;

private:
  bool PastFireInterval(double since) const;
  void DryFire();
  void Burst(engine::ParticleSystem* effect, const glm::vec3& at, const glm::vec3& facing);
  void Trace(const glm::vec3& from, const glm::vec3& direction, float distance);
  int DrawDamage() const;
  void FinishReload();
  AmmoManager* Pouch() const;

  double lastShotTime = -1e9;
  bool reloading = false;
  double reloadStartTime = 0.0;
  int shotsFired = 0;
  double lastDryTime = -1e9;
  int dryFires = 0;
  int impacts = 0;
  glm::vec3 lastImpact{0.0f};
  engine::Ref<engine::GameObject> lastHit;
  engine::Ref<engine::GameObject> lastProjectile;
};

} // namespace kit
