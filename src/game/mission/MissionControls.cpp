/*
 * Freezes the enemies during cut-scenes and locks or frees the soldier's controls. Both are
 * routines that act over several frames: the freeze polls the mission's isCutScene flag, while the
 * lock first drops the aim, waits, and then changes the input, the body and the other parts in
 * that order.
 */
#include "game/mission/MissionControls.h"

#include "game/enemies/PlayerObjectCountCheck.h"
#include "game/mission/GameManager.h"
#include "game/player/ButtonController.h"
#include "game/player/DestroyRoutine.h"
#include "platform/engine/Require.h"
#include "platform/engine/World.h"
#include "platform/kit/AmmoManager.h"
#include "platform/kit/FootStep.h"
#include "platform/kit/GenericAction.h"
#include "platform/kit/HeadTrack.h"
#include "platform/kit/HitDamageParticle.h"
#include "platform/kit/ItemManager.h"
#include "platform/kit/LockOn.h"
#include "platform/kit/Ragdoll.h"
#include "platform/kit/ShooterInput.h"
#include "platform/kit/ShooterManager.h"
#include "platform/kit/ShooterWeapon.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/kit/ai/ShooterAI.h"
#include "platform/physics/Rigidbody.h"

namespace game {
namespace {

// How often a running cut-scene holds the enemies still again, and how long the
// control lock waits for the aim to drop, in seconds of real time.
constexpr double kFreezeInterval = 0.25;
constexpr double kAimDropWait = 0.25;

template <class Part> void EnablePart(engine::GameObject& player, bool on) {
  if (Part* part = player.GetComponent<Part>()) {
    part->SetEnabled(on);
  }
}

// Switches the soldier's parts on or off, those it has, in this order.
template <class... Parts> void EnableParts(engine::GameObject& player, bool on) {
  (EnablePart<Parts>(player, on), ...);
}

} // namespace

engine::Routine MissionControls::TurnOffAI() {
  // The flag must be set before this routine starts; otherwise the loop is skipped and the enemies
  // are released at once.
  while (mission.isCutScene) {
    // Searched afresh each round, so an enemy that appears during the cut-scene is stopped within
    // about a quarter of a second.
    for (kit::ShooterAI* ai : engine::FindObjectsOfType<kit::ShooterAI>()) {
      ai->StopBehaviour();
    }
    co_await engine::WaitScaled(kFreezeInterval);
  }
  for (kit::ShooterAI* ai : engine::FindObjectsOfType<kit::ShooterAI>()) {
    ai->StartBehaviour();
  }
}

engine::Routine MissionControls::TurnOffOnControl(engine::Ref<engine::GameObject> player, bool OnOff,
                                                  bool lockInputOnly, bool kinematic) {
  // Cleared before the wait, while the input and shooter parts are still enabled.
  ButtonController::Instance->isAiming = false;
  co_await engine::WaitScaled(kAimDropWait);

  engine::GameObject& soldier = *player;
  engine::Require<kit::ShooterInput>(soldier).SetLockInput(!OnOff);
  engine::Require<physics::Rigidbody>(soldier).SetKinematic(kinematic);
  // An input-only call leaves the parts below as they are, so a full lock has to be undone by a
  // full unlock, with this false.
  if (lockInputOnly) {
    co_return;
  }

  EnableParts<kit::ShooterInput, kit::ThirdPersonController, kit::ShooterManager, kit::AmmoManager, kit::HeadTrack,
              kit::GenericAction, kit::ItemManager, kit::LockOn, kit::Ragdoll, kit::FootStep, kit::HitDamageParticle,
              DestroyRoutine, PlayerObjectCountCheck>(soldier, OnOff);

  // Reached on a full unlock as well as a full lock: the weapon found is put away whatever OnOff
  // says.
  if (kit::ShooterWeapon* weapon = soldier.GetComponentInChildren<kit::ShooterWeapon>()) {
    weapon->Owner().SetActive(false);
  }
}

// Switches the shoot button on; what gets hidden is only the first child of the third entry in
// MainGPObjects.
void MissionControls::hideonlyPlayerControls() {
  mission.shoot_btn->SetActive(true);
  mission.MainGPObjects.at(2)->Child(0).SetActive(false);
}

} // namespace game
