/*
 * Connects a soldier's shooter input to the touch controls and to the scene's mission. OnStart
 * installs the provider and two listeners. The listeners keep no state and look the mission up at
 * each call, so it may be registered after the soldier starts, and a scene without one is
 * tolerated.
 */
#include "game/kit/TouchButtonInput.h"

#include "game/kit/MissionHooks.h"
#include "game/kit/TouchButtonProvider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Require.h"
#include "platform/engine/TypeDescription.h"
#include "platform/kit/ShooterInput.h"
#include "platform/kit/ShooterManager.h"
#include "platform/kit/ai/ShooterAI.h"

#include <memory>

namespace game {
namespace {

const char* const kEnemyTag = "Enemy";

void OnShot(kit::ShooterInput&) {
  if (MissionHooks* mission = MissionHooks::Current()) {
    mission->PlayerShot();
  }
}

void OnAimCheck(kit::ShooterInput& input, const kit::AimCheck& check) {
  kit::ShooterManager* manager = input.Manager();
  if (manager == nullptr) {
    return;
  }
  const MissionHooks* mission = MissionHooks::Current();
  // Written on both outcomes, so automatic fire goes off again at the first check that finds no
  // enemy or no mission.
  manager->automaticFire =
      TouchButtonInput::IsEnemy(check.shotHit.Get()) && mission != nullptr && mission->AutoShooting();
}

} // namespace

void TouchButtonInput::Describe(engine::TypeDescription<TouchButtonInput>& d) {
  d.Field("shooterInput", &TouchButtonInput::shooterInput);
}
REGISTER_COMPONENT(TouchButtonInput);

bool TouchButtonInput::IsEnemy(const engine::GameObject* hit) {
  if (hit == nullptr) {
    return false;
  }
  // Tested before the search for a ShooterAI, so a tagged object without one counts too.
  if (hit->CompareTag(kEnemyTag)) {
    return true;
  }
  const kit::ShooterAI* soldier = hit->GetComponentInParent<kit::ShooterAI>();
  return soldier != nullptr && soldier->Owner().CompareTag(kEnemyTag);
}

void TouchButtonInput::OnStart() {
  // The soldier's shooter input as the scene names it, else the one on this object.
  kit::ShooterInput* input = shooterInput.Get();
  if (input == nullptr) {
    input = &engine::Require<kit::ShooterInput>(Owner());
  }
  input->SetProvider(std::make_shared<TouchButtonProvider>());
  input->AddShotListener(OnShot);
  input->AddAimCheckListener(OnAimCheck);
}

} // namespace game
