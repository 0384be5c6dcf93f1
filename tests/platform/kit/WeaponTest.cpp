/*
 * Drives a ShooterWeapon in a simulated world and checks its ammo, fire rate, shots and effects
 * after known amounts of game time. Each test makes its KitTest before any object, writes the
 * weapon's public fields, steps once and then calls Shoot or Reload by hand. What a shot does at
 * once (sound, particles, impact) is checked before the next step, while reloads and projectiles
 * need time to pass. Step and Seconds move that time on, so the order of shots, steps and checks
 * is part of each test.
 */
#include "KitTestSupport.h"

#include "platform/engine/Template.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/kit/AmmoManager.h"
#include "platform/kit/HealthController.h"
#include "platform/kit/Projectile.h"
#include "platform/kit/ShooterWeapon.h"
#include "platform/physics/BoxCollider.h"

#include <gtest/gtest.h>
#include <string>

namespace kittest {
namespace {

using engine::ParticleSystem;
using kit::AmmoManager;
using kit::HealthController;
using kit::ShooterWeapon;
// Starts with a full clip, since clipSize and ammoInClip get the same value. The fire rate of 1000
// makes the interval between shots shorter than a step, so a test can fire once per step without
// being held back. The object owns the weapon; the caller gets a reference that lasts as long as
// the object does.
ShooterWeapon& Gun(int clip, int reserve, float reloadTime) {
  ShooterWeapon& gun = CreateObject("Gun").AddComponent<ShooterWeapon>();
  gun.fireRate = 1000.0f;
  gun.clipSize = gun.ammoInClip = clip;
  gun.reserveAmmo = reserve;
  gun.reloadTime = reloadTime;
  return gun;
}

TEST(KitWeapon, AnEmptyClipReloadsFromTheReserveAfterTheReloadTime) {
  KitTest test;
  ShooterWeapon& gun = Gun(3, 5, 1.0f);
  test.Step();
  // Three shots use up the clip of 3, and the third starts the reload without a call to Reload.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(gun.Shoot(glm::vec3(0, 0, 1), nullptr));
    test.Step();
  }
  EXPECT_TRUE(gun.IsReloading()) << "the last round starts the reload";
  EXPECT_LT(gun.ReloadProgress(), 0.05f) << "it has only begun";
  test.Seconds(0.5);
  EXPECT_NEAR(gun.ReloadProgress(), 0.5f, 0.05f) << "halfway through the reload time";
  // 0.5 s and 0.4 s make 0.9 s of the 1 s reload, so the refused shot and the progress of 0.9
  // belong to the same moment. The 0.15 s that follow take it to about 1.05 s, just past the end.
  test.Seconds(0.4);
  EXPECT_FALSE(gun.Shoot(glm::vec3(0, 0, 1), nullptr)) << "no shot while reloading";
  EXPECT_EQ(gun.ammoInClip, 0);
  EXPECT_NEAR(gun.ReloadProgress(), 0.9f, 0.05f);
  test.Seconds(0.15);
  EXPECT_FALSE(gun.IsReloading());
  EXPECT_FLOAT_EQ(gun.ReloadProgress(), 0.0f) << "no reload under way";
  EXPECT_EQ(gun.ammoInClip, 3);
  EXPECT_EQ(gun.reserveAmmo, 2);

  // This clip runs out with only 2 rounds in reserve, so the reload must take the smaller of what
  // fits and what is left: the clip gets 2 and the reserve stops at 0 instead of going to -1.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(gun.Shoot(glm::vec3(0, 0, 1), nullptr));
    test.Step();
  }
  test.Seconds(1.1);
  EXPECT_EQ(gun.ammoInClip, 2) << "the last reload takes what is left";
  EXPECT_EQ(gun.reserveAmmo, 0);
  // These two shots empty the partial clip with no reserve behind it. The 2 s wait is twice the
  // reload time, so a reload started by mistake would have ended and made CanShoot true.
  gun.Shoot(glm::vec3(0, 0, 1), nullptr);
  test.Step();
  gun.Shoot(glm::vec3(0, 0, 1), nullptr);
  test.Seconds(2.0);
  EXPECT_FALSE(gun.IsReloading()) << "nothing to reload from";
  EXPECT_FALSE(gun.CanShoot());
}

TEST(KitWeapon, ShotsKeepToTheFireRate) {
  KitTest test;
  ShooterWeapon& gun = Gun(100, 0, 1.0f);
  gun.fireRate = 10.0f;
  test.Step();
  int shots = 0;
  // The trigger is pulled on every step, and Shoot returns false while the interval runs. Ten
  // shots in 60 steps is one every sixth step: 0, 6, 12 and so on up to 54. If rounding made each
  // interval one step longer, the shots would fall on 0, 7, 14 up to 56 and the count would be 9.
  for (int frame = 0; frame < 60; ++frame) {
    shots += gun.Shoot(glm::vec3(0, 0, 1), nullptr) ? 1 : 0;
    test.Step();
  }
  EXPECT_EQ(shots, 10);
}

TEST(KitWeapon, AGunWithAnAmmoEntryReloadsFromTheSoldiersPouch) {
  KitTest test;
  GameObject& soldier = CreateObject("Soldier");
  AmmoManager& pouch = soldier.AddComponent<AmmoManager>();
  pouch.AddAmmo(7, 4);
  ShooterWeapon& gun = soldier.AddChild("Gun").AddComponent<ShooterWeapon>();
  gun.fireRate = 1000.0f;
  gun.clipSize = 3;
  gun.ammoInClip = 0;
  // Differs from the pouch's 4 rounds, so that ReserveAmmo() shows which of the two stocks the gun
  // uses. The reload then takes 3 of those 4 and leaves 1.
  gun.reserveAmmo = 50;
  gun.reloadTime = 0.1f;
  gun.itemId = 7;
  gun.ammoManager = &pouch;
  test.Step();
  EXPECT_EQ(gun.ReserveAmmo(), 4);
  gun.Reload();
  test.Seconds(0.2);
  EXPECT_EQ(gun.ammoInClip, 3);
  EXPECT_EQ(pouch.Count(7), 1);
  EXPECT_EQ(gun.reserveAmmo, 50) << "its own reserve is not touched";
}

TEST(KitWeapon, AProjectileShotFliesToItsTargetAndHandsOverTheDamage) {
  const Files files = {
      {"templates/bullet.json",
       R"({ "name": "Bullet", "components": [ { "type": "Projectile", "speed": 50, "lifetime": 2 } ] })"}};
  KitTest test(files);
  // The box is 2 m deep around z 10, so its near face is at z 9. At 50 m/s the bullet is about 5 m
  // out after 0.1 s and reaches the face after about 0.18 s, between the two health checks below.
  // Its lifetime of 2 s cannot run out on the way.
  GameObject& target = test.Box("Target", glm::vec3(0, 0, 10), glm::vec3(2.0f));
  HealthController& health = target.AddComponent<HealthController>();
  ShooterWeapon& gun = Gun(10, 0, 1.0f);
  // Equal limits leave no spread in the damage, so 100 health becomes exactly 75.
  gun.minDamage = gun.maxDamage = 25;
  gun.projectile =
      Asset<Template>("templates/bullet.json", test.engine->assets.Load<Template>("templates/bullet.json"));
  std::vector<std::string> hits;
  test.Step();
  ASSERT_TRUE(gun.Shoot(glm::vec3(0, 0, 1), nullptr));
  GameObject* bullet = gun.LastProjectile();
  ASSERT_NE(bullet, nullptr);
  // The listener has to go on after the shot, when the projectile exists, and before time moves
  // on, when it may already have hit. The event's value holds a reference to the object struck.
  bullet->GetComponent<kit::Projectile>()->onHit.AddListener(
      [&](const ArgValue& v) { hits.push_back(std::get<Ref<GameObject>>(v)->name); });
  EXPECT_EQ(gun.LastHit(), nullptr) << "a projectile hits later, not as a ray";
  test.Seconds(0.1);
  EXPECT_FLOAT_EQ(health.CurrentHealth(), 100.0f) << "still in flight after 5 m";
  test.Seconds(0.2);
  EXPECT_FLOAT_EQ(health.CurrentHealth(), 75.0f);
  EXPECT_EQ(hits, std::vector<std::string>{"Target"});
  EXPECT_EQ(gun.LastProjectile(), nullptr) << "the bullet is gone";
}

TEST(KitWeapon, AProjectileThatMissesGoesAfterItsLifetime) {
  const Files files = {
      {"templates/bullet.json",
       R"({ "name": "Bullet", "components": [ { "type": "Projectile", "speed": 10, "lifetime": 0.5 } ] })"}};
  KitTest test(files);
  // Nothing stands in the scene, so only the lifetime can remove the bullet: it is there at 0.3 s
  // and gone at 0.6 s, on either side of its 0.5 s.
  ShooterWeapon& gun = Gun(10, 0, 1.0f);
  gun.projectile =
      Asset<Template>("templates/bullet.json", test.engine->assets.Load<Template>("templates/bullet.json"));
  test.Step();
  ASSERT_TRUE(gun.Shoot(glm::vec3(0, 0, 1), nullptr));
  test.Seconds(0.3);
  EXPECT_NE(gun.LastProjectile(), nullptr);
  test.Seconds(0.3);
  EXPECT_EQ(gun.LastProjectile(), nullptr);
}

TEST(KitWeapon, ShotsReloadsAndImpactsSoundOnTheirSources) {
  KitTest test;
  test.Box("Wall", glm::vec3(0, 0, 5), glm::vec3(4.0f));
  // With one round in the clip and 5 in reserve, a single shot does everything at once: it fires,
  // hits the wall and starts the reload. That is why all three sources can be checked without a
  // step in between.
  ShooterWeapon& gun = Gun(1, 5, 0.5f);
  auto clip = [](const char* name) { return Asset<AudioClip>(name, AudioClip::Make(name, 0.5)); };
  auto source = [&](const char* name) {
    AudioSource& s = gun.Owner().AddChild(name).AddComponent<AudioSource>();
    s.clip = clip(name);
    return &s;
  };
  gun.mainAudio = source("Shot");
  gun.reloadAudio = source("Reload");
  gun.projectileAudio = source("Impact");
  test.Step();
  ASSERT_TRUE(gun.Shoot(glm::vec3(0, 0, 1), nullptr));
  EXPECT_TRUE(gun.mainAudio->IsPlaying());
  EXPECT_TRUE(gun.projectileAudio->IsPlaying()) << "the ray hit the wall";
  EXPECT_TRUE(gun.reloadAudio->IsPlaying()) << "the empty clip reloads";
}

// Each shot flashes at the muzzle; a shot that lands sends its burst where it landed,
// out of the surface: blood on what has health, dust on anything else; a shot into
// the open sends none.
TEST(KitWeapon, ShotsFlashAtTheMuzzleAndBurstWhereTheyLandByWhatTheyHit) {
  KitTest test;
  test.Box("Wall", glm::vec3(0, 0, 5), glm::vec3(4.0f));
  GameObject& enemy = test.Box("Enemy", glm::vec3(-6, 0, 5), glm::vec3(1.0f));
  enemy.AddComponent<HealthController>();
  ShooterWeapon& gun = Gun(10, 0, 0.5f);
  // Nothing leaves these systems on its own: they do not start by themselves and their rate is 0,
  // so each particle counted comes from a burst of 8 that the gun set off. The lifetime of 0.5 s
  // outlasts the few steps between the shots, so bursts add up instead of fading between checks.
  auto effect = [&](const char* name) {
    ParticleSystem& p = gun.Owner().AddChild(name).AddComponent<ParticleSystem>();
    p.playOnStart = false;
    p.loop = false;
    p.rate = 0.0f;
    p.burst = 8;
    p.startLifetime = 0.5f;
    p.duration = 0.5f;
    return &p;
  };
  gun.muzzleFlash = effect("Flash");
  gun.impactEffect = effect("Dust");
  gun.fleshEffect = effect("Blood");
  test.Step();

  ASSERT_TRUE(gun.Shoot(glm::vec3(0, 0, 1), nullptr));
  EXPECT_EQ(gun.muzzleFlash->ParticleCount(), 8u);
  EXPECT_EQ(gun.impactEffect->ParticleCount(), 8u) << "the wall was hit";
  EXPECT_EQ(gun.fleshEffect->ParticleCount(), 0u);
  EXPECT_EQ(gun.Impacts(), 1);
  // The wall is 4 m deep around z 5, which puts its near face at 5 - 2 = 3.
  EXPECT_NEAR(gun.LastImpact().z, 3.0f, 0.01f) << "on the wall's near face";
  // The burst leaves along the effect object's up axis, so the gun has to move that object to the
  // impact and turn its up axis onto the surface normal, here -z.
  const glm::vec3 out = gun.impactEffect->Owner().transform.Up();
  EXPECT_NEAR(out.z, -1.0f, 1e-3f) << "the dust flies back out of the wall";
  EXPECT_NEAR(gun.impactEffect->Owner().transform.Position().z, 3.0f, 0.05f);

  test.Step();
  // Aims at the enemy's near face, 0.5 m in front of its centre. The ray passes x -2, the wall's
  // edge, at z 1.5, before the wall begins at z 3, so the wall does not catch it.
  ASSERT_TRUE(gun.Shoot(glm::vec3(-6, 0, 4.5f), nullptr));
  EXPECT_EQ(gun.muzzleFlash->ParticleCount(), 16u) << "a new flash for each shot";
  EXPECT_EQ(gun.fleshEffect->ParticleCount(), 8u) << "the enemy was hit";
  EXPECT_EQ(gun.impactEffect->ParticleCount(), 8u);
  EXPECT_EQ(gun.Impacts(), 2);

  test.Step();
  ASSERT_TRUE(gun.Shoot(glm::vec3(0, 1, 0), nullptr));
  EXPECT_EQ(gun.Impacts(), 2) << "nothing above";
  EXPECT_EQ(gun.impactEffect->ParticleCount() + gun.fleshEffect->ParticleCount(), 16u);
}

// What a ray shot leaves in the air and where it lands: one tracer from the muzzle that
// lives as long as the shot takes to get there at the tracer's speed, a shell case out
// of the gun, and a burst by what was struck: sparks off metal, blood off what has
// health (even in a metal jacket), dust off anything else.
TEST(KitWeapon, TracersShellsAndSparksByWhatTheShotStrikes) {
  KitTest test(Files{{"materials/steel.json", R"({ "color": [0.5, 0.5, 0.55], "surface": "metal" })"},
                     {"materials/wood.json", R"({ "color": [0.5, 0.35, 0.2] })"}});
  // Builds one object as scene text. Its box is centred at z 20 and 2 m deep, so its near face is
  // at z 19. Apart from name and place, the HealthController is all that separates the robot from
  // the steel plate.
  auto target = [&](const char* name, float x, const char* material, bool health) {
    test.Load(std::string(R"({ "name": ")") + name + R"(", "transform": { "position": [)" + std::to_string(x) +
              R"(, 0, 20] }, "components": [ { "type": "BoxCollider", "size": [2, 2, 2] }, )" +
              R"({ "type": "MeshRenderer", "mesh": "box", "materials": [")" + material + R"("] } )" +
              (health ? R"(, { "type": "HealthController" } )" : "") + "] }");
  };
  target("Steel", -10.0f, "materials/steel.json", false);
  target("Crate", 0.0f, "materials/wood.json", false);
  target("Robot", 10.0f, "materials/steel.json", true);
  ShooterWeapon& gun = Gun(30, 0, 1.0f);
  // A shot that strikes nothing flies the whole range, so the tracer into the sky lives 100 / 200
  // = 0.5 s.
  gun.range = 100.0f;
  gun.tracerSpeed = 200.0f;
  auto effect = [&](const char* name, int burst) {
    ParticleSystem& p = gun.Owner().AddChild(name).AddComponent<ParticleSystem>();
    p.playOnStart = false;
    p.loop = false;
    p.rate = 0.0f;
    p.burst = burst;
    p.startLifetime = 0.3f;
    p.duration = 0.3f;
    return &p;
  };
  gun.impactEffect = effect("Dust", 4);
  gun.fleshEffect = effect("Blood", 5);
  gun.metalEffect = effect("Sparks", 6);
  // The tracer system has a burst of 0, so the one particle found in it later must have been put
  // there by the gun, with a velocity and lifetime of its own.
  gun.tracerEffect = effect("Tracer", 0);
  gun.shellEffect = effect("Shells", 1);
  test.Step();

  struct Case {
    const char* name;
    glm::vec3 aim;
    ParticleSystem* burst; // nullptr: nothing struck
    float distance;        // how far the shot flew
  } cases[] = {
      {"the steel plate", glm::vec3(-10, 0, 19), gun.metalEffect.Get(), glm::length(glm::vec3(-10, 0, 19))},
      {"the wooden crate", glm::vec3(0, 0, 19), gun.impactEffect.Get(), 19.0f},
      {"the robot", glm::vec3(10, 0, 19), gun.fleshEffect.Get(), glm::length(glm::vec3(10, 0, 19))},
      {"the open sky", glm::vec3(0, 1, 0), nullptr, 100.0f},
  };
  for (const Case& c : cases) {
    // Clears what the case before left, so each count below starts from zero.
    for (ParticleSystem* p : {gun.impactEffect.Get(), gun.fleshEffect.Get(), gun.metalEffect.Get(),
                              gun.tracerEffect.Get(), gun.shellEffect.Get()}) {
      p->Stop(true);
    }
    // The origin is passed in, so the distances in the table can be measured from (0, 0, 0).
    ASSERT_TRUE(gun.Shoot(glm::vec3(0, 0, 0), c.aim, nullptr)) << c.name;
    for (ParticleSystem* p : {gun.impactEffect.Get(), gun.fleshEffect.Get(), gun.metalEffect.Get()}) {
      EXPECT_EQ(p->ParticleCount(), p == c.burst ? static_cast<std::size_t>(p->burst) : 0u)
          << c.name << ": " << p->Owner().name;
    }
    EXPECT_EQ(gun.shellEffect->ParticleCount(), 1u) << c.name << ": a case for every shot";
    ASSERT_EQ(gun.tracerEffect->ParticleCount(), 1u) << c.name;
    const ParticleSystem::Particle& tracer = gun.tracerEffect->Particles()[0];
    EXPECT_NEAR(glm::length(tracer.velocity), 200.0f, 1e-3f) << c.name;
    EXPECT_NEAR(glm::dot(glm::normalize(tracer.velocity), glm::normalize(c.aim)), 1.0f, 1e-4f) << c.name;
    // Lifetime times speed gives the distance flown: for the crate, 19 m at 200 m/s is 0.095 s.
    // The 6 percent allows about 1.1 m there.
    EXPECT_NEAR(tracer.lifetime * 200.0f, c.distance, c.distance * 0.06f) << c.name << ": gone where it landed";
    // The particle is read for the last time here, before time moves on; after an update the
    // reference may no longer point at a live one. The wait also puts the next shot past the fire
    // interval.
    test.Seconds(tracer.lifetime + 0.02);
    EXPECT_EQ(gun.tracerEffect->ParticleCount(), 0u) << c.name;
  }
}

// The trigger pulled on an empty clip that is not reloading: it clicks dry and, with
// auto-reload and rounds to reload from, the reload starts. A gun that comes into the
// hand empty (it left the hand in the middle of a reload) reloads by itself.
struct EmptyClipCase {
  std::string name;
  bool autoReload;
  int reserve;
  bool pull;     // the trigger is pulled on the empty clip
  int clipAfter; // rounds in the clip a second later
};

class KitEmptyClip : public ::testing::TestWithParam<EmptyClipCase> {};

TEST_P(KitEmptyClip, ClicksDryAndReloadsUnlessItMayNot) {
  const EmptyClipCase& c = GetParam();
  KitTest test;
  ShooterWeapon& gun = Gun(3, c.reserve, 0.5f);
  gun.autoReload = c.autoReload;
  // The clip is emptied before the first step here, but after it when the trigger is pulled. That
  // order is what tells a gun drawn empty, which reloads unasked, from one emptied in the hand.
  if (!c.pull) {
    gun.ammoInClip = 0; // it comes into the hand empty
  }
  AudioSource& click = gun.Owner().AddChild("Trigger").AddComponent<AudioSource>();
  click.clip = Asset<AudioClip>("click", AudioClip::Make("click", 0.05));
  gun.dryAudio = &click;
  int dryEvents = 0;
  gun.onDryFire.AddListener([&dryEvents] { ++dryEvents; });
  test.Step();
  if (c.pull) {
    gun.ammoInClip = 0; // emptied in the hand, not reloading (it had nothing to reload from then)
    EXPECT_FALSE(gun.Shoot(glm::vec3(0, 0, 1), nullptr)) << "no round leaves an empty clip";
    EXPECT_EQ(gun.DryFires(), 1);
    EXPECT_EQ(dryEvents, 1);
    EXPECT_TRUE(click.IsPlaying()) << "the trigger clicks";
    // No step lies between the two pulls, so both fall within one fire interval.
    EXPECT_FALSE(gun.Shoot(glm::vec3(0, 0, 1), nullptr));
    EXPECT_EQ(gun.DryFires(), 1) << "one click per fire interval, however often it is pulled";
  }
  // One second is twice the reload time of 0.5 s, so a reload that started has also ended.
  test.Seconds(1.0);
  EXPECT_EQ(gun.ammoInClip, c.clipAfter);
  EXPECT_FALSE(gun.IsReloading());
  // True for the two cases without auto-reload: the reserve of 5 is still there, and a call to
  // Reload must fill the clip to 3.
  if (c.clipAfter == 0 && c.reserve > 0) {
    gun.Reload();
    test.Seconds(1.0);
    EXPECT_EQ(gun.ammoInClip, 3) << "the reload button still reloads";
  }
}

// The case names become part of the test names, where GoogleTest takes only letters, digits and
// underscores and wants each one unique.
INSTANTIATE_TEST_SUITE_P(Weapon, KitEmptyClip,
                         ::testing::Values(EmptyClipCase{"PulledWithAReserve", true, 5, true, 3},
                                           EmptyClipCase{"DrawnEmptyWithAReserve", true, 5, false, 3},
                                           EmptyClipCase{"PulledWithNothingLeft", true, 0, true, 0},
                                           EmptyClipCase{"PulledWithoutAutoReload", false, 5, true, 0},
                                           EmptyClipCase{"DrawnEmptyWithoutAutoReload", false, 5, false, 0}),
                         [](const ::testing::TestParamInfo<EmptyClipCase>& info) { return info.param.name; });

TEST(KitWeapon, WithoutAutoReloadTheLastRoundLeavesTheClipEmpty) {
  KitTest test;
  // The reserve of 5 would allow a reload, so only the switched-off autoReload can keep the clip
  // at 0 through the wait of twice the reload time.
  ShooterWeapon& gun = Gun(2, 5, 0.5f);
  gun.autoReload = false;
  test.Step();
  ASSERT_TRUE(gun.Shoot(glm::vec3(0, 0, 1), nullptr));
  test.Step();
  ASSERT_TRUE(gun.Shoot(glm::vec3(0, 0, 1), nullptr));
  EXPECT_FALSE(gun.IsReloading());
  test.Seconds(1.0);
  EXPECT_EQ(gun.ammoInClip, 0);
  EXPECT_FALSE(gun.IsOutOfAmmo()) << "there is a reserve to reload from";
}

} // namespace
} // namespace kittest
