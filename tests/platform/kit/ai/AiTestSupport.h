#pragma once

#include "platform/engine/Describe.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/kit/HealthController.h"
#include "platform/kit/ShooterWeapon.h"
#include "platform/kit/ai/ShooterAI.h"
#include "platform/nav/NavMeshAgent.h"
#include "support/TestEngine.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace aitest {

// The game time of every shot a gun fires, and what each shot hit.
struct ShotLog {
  std::vector<double> times;
  std::vector<engine::GameObject*> hits;
  void Listen(kit::ShooterWeapon& gun);
  std::size_t HitsOn(const engine::GameObject& object) const;
};

// Counts the calls bound to it from scene data.
class AiTestCallCounter : public engine::Component {
public:
  static void Describe(engine::TypeDescription<AiTestCallCounter>& d);
  void Hit() { ++hits; }
  int hits = 0;
};

// An engine at 60 frames a second on a temporary content folder, with a level: an
// 80 x 80 m floor under a navigation surface ("/Level"). Walls added before the
// first step are part of the walkable mesh's obstacles.
class AiWorld : public testsupport::TestEngine {
public:
  explicit AiWorld(std::uint64_t seed = 1);

  engine::GameObject& Level() { return *level; }
  // A solid box standing on the floor, centred at (x, z).
  engine::GameObject& AddWall(const std::string& name, const glm::vec3& center, const glm::vec3& size);
  // The stand-in for the player's soldier: tagged "Player", a capsule and a health
  // controller with a great deal of health.
  engine::GameObject& MakePlayer(const glm::vec3& position);
  // A player-side gun under the player, for scripted shots.
  kit::ShooterWeapon& GiveRifle(engine::GameObject& player);
  // An enemy soldier made in code: capsule, navigation agent, health, shooter AI and
  // alarm audio on its object, a gun on a child. It looks along +z.
  kit::ShooterAI& MakeSoldier(const std::string& name, const glm::vec3& position);

  // Builds scene data as the active scene.
  void LoadScene(const std::string& json);

private:
  engine::GameObject* level = nullptr;
};

// Fires `gun` from `from` at `point` (a scripted shot); true when a shot left.
bool ShootAt(kit::ShooterWeapon& gun, const glm::vec3& from, const glm::vec3& point, engine::GameObject& shooter);

} // namespace aitest
