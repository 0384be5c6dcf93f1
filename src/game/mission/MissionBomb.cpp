/*
 * Runs the bomb objective as two routines that work on the mission's own fields. The plant locks
 * the controls, shows the progress bar, unlocks, plays its cues and then starts the countdown and
 * the outcome check side by side. The countdown asks the level script on every step whether the
 * player is safe, and reports back only by setting bombPhatnyKoHTyar.
 */
#include "game/mission/MissionBomb.h"

#include "game/data/PrefKeys.h"
#include "game/mission/GameManager.h"
#include "game/mission/LevelScript.h"
#include "game/player/ButtonController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MissingReference.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Time.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/ui/Text.h"

#include <string>

namespace game {
namespace {

// The plant's steps, in seconds of real time.
constexpr double kHolsterWait = 0.25;
constexpr double kLockWait = 1.0;
constexpr double kPlantingTime = 6.5;
constexpr double kPlantFade = 0.25;
// The countdown every plant runs: 10 s in 10 steps, then 20 beeps.
constexpr float kCountdownSeconds = 10.0f;
constexpr int kCountdownSteps = 10;
constexpr int kFinalBeeps = 20;
// Each final beep comes this much sooner than the one before.
constexpr float kBeepSpeedUp = 0.1f;

// The site's child shown once the bomb is planted: the first base's site has one more.
int AfterPlantChild() {
  return GetInt(engine::Prefs(), keys::CurrentBase) == 1 ? 3 : 2;
}

// Inactive children are searched too, because the light's object may still be off when the
// countdown first asks for it and switches it on.
engine::Light& BombLight(const engine::GameObject& bomb) {
  engine::Light* light = bomb.GetComponentInChildren<engine::Light>(engine::Search::IncludeInactive);
  if (light == nullptr) {
    throw engine::MissingReference(bomb.Path() + " has no light");
  }
  return *light;
}

bool PlayerSafe() {
  return LevelScript::Require().IsPlayerSafe();
}

} // namespace

engine::Routine MissionBomb::PlantTheBomb() {
  if (mission.bombPlanted) {
    co_return;
  }
  // Set before the first wait, so a second call made while the plant is still running ends at the
  // check above. Nothing here clears it again, even if a missing part throws further down.
  mission.bombPlanted = true;
  engine::GameObject& site = LevelScript::Require().BombPlace();
  engine::ParticleSystem* marker = site.GetComponentInChildren<engine::ParticleSystem>();
  if (marker == nullptr) {
    throw engine::MissingReference(site.Path() + " has no particle system marking it");
  }
  marker->Stop();
  if (ButtonController* buttons = ButtonController::Instance.Get()) {
    buttons->IsHidingWeapon = true;
  }
  // The planting animation, where the soldier's model has one.
  engine::Ref<engine::Animator> animator = mission.character->GetComponentInChildren<engine::Animator>();
  co_await engine::WaitScaled(kHolsterWait);

  mission.Active_Disable_Control(false, true, true);
  co_await engine::WaitScaled(kLockWait);

  // Tested only now, after the waits: the reference is empty when the model has no animator or
  // when it was destroyed in the meantime.
  if (animator) {
    animator->CrossFade("Bomb", kPlantFade);
  }
  mission.bombProccess->SetActive(true);
  co_await engine::WaitScaled(kPlantingTime);

  mission.bombProccess->SetActive(false);
  site.Child(0).SetActive(true);
  site.Child(1).SetActive(false);
  mission.Active_Disable_Control(true, false, false);
  site.Child(AfterPlantChild()).SetActive(true);

  // Each cue is awaited in turn, in the order 0, 2, 1, so the countdown cannot start before the
  // third has returned.
  co_await mission.PlaySound(0, mission.completeEffects.at(0), 0);
  co_await mission.PlaySound(0, mission.completeEffects.at(2), 0);
  co_await mission.PlaySound(0, mission.completeEffects.at(1), 0);

  site.Child(AfterPlantChild()).SetActive(true);
  // Both routines are started on the mission and not awaited, so the plant ends here while they
  // run on.
  mission.StartRoutine(
      mission.BombRoutine(mission.UI_bomb, &site.Child(0), kCountdownSeconds, kCountdownSteps, kFinalBeeps));
  mission.StartRoutine(mission.GameCompleteCheck());
}

engine::Routine MissionBomb::BombRoutine(engine::Ref<engine::GameObject> uiIcon, engine::Ref<engine::GameObject> bomb,
                                         float durationOfCountDown, int countDown, int finalBeeps) {
  // The length of one step: 10 s over 10 steps gives 1 s. The final beeps start from this same
  // value.
  float pause = durationOfCountDown / static_cast<float>(countDown);
  uiIcon->SetActive(true);
  BombLight(*bomb).Owner().SetActive(true);
  // The captured reference is to this routine's own by-value parameter, which lives as long as the
  // routine does, so it stays valid across the waits.
  const auto light = [&bomb](bool on) { BombLight(*bomb).SetEnabled(on); };

  while (durationOfCountDown > 0.0f) {
    if (PlayerSafe()) {
      // Zero makes this the last pass, but the pass still runs to its end with one more number and
      // beep, and the final beeps follow.
      durationOfCountDown = 0.0f;
      mission.bombPhatnyKoHTyar = true;
      co_await engine::NextFrame();
    }
    --countDown;
    // The icon is already hidden when the last number is written, so the search has to include
    // inactive objects.
    engine::Text* label = uiIcon->GetComponentInChildren<engine::Text>(engine::Search::IncludeInactive);
    if (label == nullptr) {
      throw engine::MissingReference(uiIcon->Path() + " has no label");
    }
    // The number is lowered before it is shown: a count of 10 reads 9 on the first pass and 0 on
    // the tenth.
    label->SetText(std::to_string(countDown));
    durationOfCountDown -= pause;
    light(true);
    if (engine::Time::Scale() == 1.0) {
      co_await mission.PlaySound(0, mission.completeEffects.at(3), 0);
    } else {
      mission.apnaPlayer->PlayOneShot(mission.completeEffects.at(3));
    }
    light(false);
    co_await engine::WaitSeconds(pause);
    // True first at the end of the pass that showed 1, so the 0 is never seen.
    if (countDown <= 1) {
      uiIcon->SetActive(false);
    }
  }

  while (finalBeeps > 0) {
    if (PlayerSafe()) {
      mission.bombPhatnyKoHTyar = true;
      co_await engine::NextFrame();
    }
    // Shortened before use: from a step of 1 s the first beep has the light on for 0.45 s and off
    // for 0.45 s, the second 0.4 s each.
    pause -= kBeepSpeedUp;
    --finalBeeps;
    light(true);
    mission.apnaPlayer->PlayOneShot(mission.completeEffects.at(3));
    co_await engine::WaitSeconds(pause / 2.0f);
    light(false);
    co_await engine::WaitSeconds(pause / 2.0f);
  }
  // Set whether or not the player got safe, so the bomb goes off in either case once the beeps are
  // through.
  mission.bombPhatnyKoHTyar = true;
}

} // namespace game
