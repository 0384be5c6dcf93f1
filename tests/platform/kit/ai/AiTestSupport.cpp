/*
 * Builds small worlds in code for the AI tests and records what guns do in them. The constructor
 * lays a floor whose top is at y = 0, and the player, soldiers and walls are all made to stand on
 * that height. Guns get fixed damage and endless ammunition, so results depend on aim and timing.
 * A shot log hooks into a gun's shot event and fills two parallel lists that tests read after
 * stepping the engine.
 */
#include "AiTestSupport.h"

#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "support/SceneText.h"

namespace aitest {

void ShotLog::Listen(kit::ShooterWeapon& gun) {
  // The listener keeps the log's address, so the log must stay in place while the gun can fire.
  // The gun itself is held by a Ref and checked.
  gun.onShot.AddListener([this, weapon = engine::Ref<kit::ShooterWeapon>(&gun)] {
    times.push_back(engine::Time::GameTime());
    // A null entry is stored as well, which keeps times and hits the same length.
    hits.push_back(weapon ? weapon->LastHit() : nullptr);
  });
}

std::size_t ShotLog::HitsOn(const engine::GameObject& object) const {
  std::size_t n = 0;
  for (const engine::GameObject* hit : hits) {
    // A hit on a child, such as a limb, counts for the object. Recorded objects are followed here,
    // so they must still exist when this is called.
    n += hit != nullptr && (hit == &object || hit->IsChildOf(object)) ? 1 : 0;
  }
  return n;
}

void AiTestCallCounter::Describe(engine::TypeDescription<AiTestCallCounter>& d) {
  // Makes Hit reachable by name, so that scene data can bind an event to it.
  d.Operation("Hit", &AiTestCallCounter::Hit);
}
REGISTER_COMPONENT(AiTestCallCounter);

AiWorld::AiWorld(std::uint64_t seed) : TestEngine(testsupport::EngineSetup{.seed = seed}) {
  level = &engine::CreateObject("Level");
  level->AddComponent<nav::NavMeshSurface>();
  engine::GameObject& floor = engine::CreateObject("Floor", level);
  // The box is 1 m thick, so a centre at -0.5 puts its top at y = 0.
  floor.transform.SetPosition({0.0f, -0.5f, 0.0f});
  floor.AddComponent<physics::BoxCollider>().size = {80.0f, 1.0f, 80.0f};
}

engine::GameObject& AiWorld::AddWall(const std::string& name, const glm::vec3& center, const glm::vec3& size) {
  engine::GameObject& wall = engine::CreateObject(name, level);
  // The given center.y is not used: a wall 3 m high is centred at 1.5 and so stands on the floor.
  wall.transform.SetPosition({center.x, size.y / 2.0f, center.z});
  wall.AddComponent<physics::BoxCollider>().size = size;
  return wall;
}

engine::GameObject& AiWorld::MakePlayer(const glm::vec3& position) {
  engine::GameObject& player = engine::CreateObject("Player");
  player.tag = "Player";
  player.transform.SetPosition(position);
  auto& capsule = player.AddComponent<physics::CapsuleCollider>();
  // Half of the 1.8 m height, so the object's position is at the feet.
  capsule.center = {0.0f, 0.9f, 0.0f};
  capsule.radius = 0.35f;
  capsule.height = 1.8f;
  auto& health = player.AddComponent<kit::HealthController>();
  health.maxHealth = 1e6f;
  health.currentHealth = 1e6f;
  return player;
}

kit::ShooterWeapon& AiWorld::GiveRifle(engine::GameObject& player) {
  engine::GameObject& rifle = engine::CreateObject("Rifle", &player);
  rifle.transform.SetLocalPosition({0.0f, 1.4f, 0.0f});
  auto& gun = rifle.AddComponent<kit::ShooterWeapon>();
  gun.infiniteAmmo = true;
  // A thousandth of a second between shots is shorter than a frame, so scripted shots can follow
  // each other frame by frame.
  gun.fireRate = 1000.0f;
  gun.minDamage = 40;
  gun.maxDamage = 40;
  return gun;
}

kit::ShooterAI& AiWorld::MakeSoldier(const std::string& name, const glm::vec3& position) {
  engine::GameObject& soldier = engine::CreateObject(name);
  soldier.tag = "Enemy";
  soldier.transform.SetPosition(position);
  auto& capsule = soldier.AddComponent<physics::CapsuleCollider>();
  capsule.center = {0.0f, 0.9f, 0.0f};
  capsule.radius = 0.35f;
  capsule.height = 1.8f;
  auto& agent = soldier.AddComponent<nav::NavMeshAgent>();
  agent.radius = 0.4f;
  agent.height = 1.8f;
  agent.acceleration = 20.0f;
  agent.stoppingDistance = 0.5f;
  soldier.AddComponent<kit::HealthController>();
  auto& ai = soldier.AddComponent<kit::ShooterAI>();
  soldier.AddComponent<engine::AudioSource>();
  engine::GameObject& gunObject = engine::CreateObject("Gun", &soldier);
  gunObject.transform.SetLocalPosition({0.25f, 1.4f, 0.3f});
  auto& gun = gunObject.AddComponent<kit::ShooterWeapon>();
  gun.infiniteAmmo = true;
  // Ten a second, the 0.1 s interval the burst tests reckon with.
  gun.fireRate = 10.0f;
  gun.minDamage = 1;
  gun.maxDamage = 1;
  return ai;
}

void AiWorld::LoadScene(const std::string& json) {
  testsupport::LoadScene(*engine, json);
  // The level made by the constructor gives way to the loaded scene, so Level() must not be called
  // after this.
  level = nullptr;
}

bool ShootAt(kit::ShooterWeapon& gun, const glm::vec3& from, const glm::vec3& point, engine::GameObject& shooter) {
  // Passes the whole offset to the target as the direction, starting at `from` instead of the
  // gun's muzzle.
  return gun.Shoot(from, point - from, &shooter);
}

} // namespace aitest
