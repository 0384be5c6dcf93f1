#pragma once

#include "platform/engine/FrameSystem.h"
#include "platform/engine/Ref.h"
#include "platform/kit/ai/CoverPoints.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class GameObject;
}
namespace nav {
class NavMesh;
}

namespace kit {

class ShooterAI;

// The fight as the enemy soldiers of one engine know it: who is in play, the shots they
// hear and the cover the scene's props give.
//
// A soldier is in play while its AI is enabled (the soldiers switched off far from the
// player hear nothing). Every shot a gun or a bullet reports is heard by each soldier in
// play whose target fired it and whose body it hit or passed within the soldier's
// near-miss radius. A soldier that comes under fire raises the alarm around itself: the
// soldiers in play within its alert radius are alerted to where the shot came from.
// The cover points are found once per scene, on first asking, and forgotten when the
// scene changes.
class Battlefield : public engine::FrameSystem {
public:
  // The current engine's.
  static Battlefield& Current();

  void Join(ShooterAI& soldier);
  void Leave(const ShooterAI& soldier);
  std::size_t SoldiersInPlay() const;

  // A shot flew from `from` along `direction` (unit length) for `length` metres, fired
  // by `shooter`.
  void ShotFired(const glm::vec3& from, const glm::vec3& direction, float length, const engine::GameObject* shooter);
  // Alerts the soldiers in play within `radius` of `caller` (not the caller) to a
  // threat at `threat`.
  void RaiseAlarm(const ShooterAI& caller, float radius, const glm::vec3& threat);

  // The scene's cover points on `mesh`.
  CoverPoints& Cover(const nav::NavMesh& mesh);

  void OnSceneChanged() override;

private:
  std::vector<engine::Ref<ShooterAI>> soldiers;
  CoverPoints cover;
  bool coverBuilt = false;
};

} // namespace kit
