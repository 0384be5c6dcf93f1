#include "game/mission/MissionOutcome.h"

#include "game/data/PrefKeys.h"
#include "game/mission/GameManager.h"
#include "game/mission/LevelScript.h"
#include "game/mission/MissionAds.h"
#include "game/mission/MissionPanels.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MissingReference.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Text.h"
#include "platform/fx/GlitchEffect.h"
#include "platform/fx/TvNoiseEffect.h"
#include "platform/kit/Inventory.h"

#include <string>

namespace game {
namespace {

// The slow motion of the death sequence and of a won ending.
constexpr double kDyingTimeScale = 0.4;
constexpr double kWinningTimeScale = 0.25;
// The seconds out of the mission area before the mission is lost.
constexpr int kOutOfRangeSeconds = 10;

// The base of the first-base script and of the eighth-base script.
constexpr int kFirstBase = 1;
constexpr int kEighthBase = 8;

// The gameplay camera's screen filter of this kind; the death sequence needs both.
template <class Filter> Filter& SceneFilter(const char* what) {
  Filter* filter = engine::FindObjectOfType<Filter>();
  if (filter == nullptr) {
    throw engine::MissingReference(std::string("the scene has no ") + what + " filter");
  }
  return *filter;
}

// The last clip of a voice list; an empty list is an error.
const engine::Asset<engine::AudioClip>& LastClip(const std::vector<engine::Asset<engine::AudioClip>>& clips) {
  return clips.at(clips.size() - 1);
}

} // namespace

int MissionOutcome::Base() const {
  return GetInt(engine::Prefs(), keys::CurrentBase);
}

engine::GameObject& MissionOutcome::Panel(int index) const {
  return panels.Panel(index);
}

void MissionOutcome::HideInventory() {
  mission.playerInventory->Owner().SetActive(false);
}

void MissionOutcome::EnableSoldierCamera() {
  for (const auto& soldier : mission.player_Characters) {
    if (soldier->ActiveSelf()) {
      engine::GameObject* eye = soldier->FindByPath("Camera");
      if (eye == nullptr || eye->GetComponent<engine::Camera>() == nullptr) {
        throw engine::MissingReference(soldier->Path() + " has no camera named Camera");
      }
      eye->GetComponent<engine::Camera>()->SetEnabled(true);
      return;
    }
  }
}

void MissionOutcome::PlayFireSmoke() {
  mission.fireSmokeParticles->Owner().SetActive(true);
  mission.fireSmokeParticles->Play();
}

void MissionOutcome::LogOutcome(const std::string& outcome) {
  const engine::PrefStore& prefs = engine::Prefs();
  ads.LogEvent(outcome + "level_" + std::to_string(Base()));
  ads.LogEvent(outcome + "playername_" + GetString(prefs, keys::PlayerCharacter));
  ads.LogEvent(outcome + "weapon1_" + GetString(prefs, keys::GunSelected_1));
  ads.LogEvent(outcome + "weapon2_" + GetString(prefs, keys::GunSelected_2));
}

void MissionOutcome::LevelCompleted() {
  Decide();
  mission.bombPhatnyKoHTyar = false;
  LevelScript::Require().SetPlayerSafe(true);
  mission.StartRoutine(mission.GameCompleteCheck());
  for (const auto& control : mission.MainGPObjects) {
    control->SetActive(false);
  }
}

engine::Routine MissionOutcome::GameCompleteCheck() {
  const int base = Base();
  if (base == kFirstBase) {
    Panel(5).SetActive(true);
  }
  LevelScript::Require();
  auto decided = [this] {
    const LevelScript* script = LevelScript::Current();
    return mission.bombPhatnyKoHTyar || (script != nullptr && script->IsPlayerSafe());
  };
  co_await engine::WaitUntil(decided);
  Decide();

  Panel(0).SetActive(false);
  if (base == kFirstBase) {
    mission.TurnOffZoom();
  }
  HideInventory();

  LevelScript& script = LevelScript::Require();
  const bool safe = script.IsPlayerSafe();
  // The bomb went off before the player was safe.
  if (!safe) {
    mission.Active_Disable_Control(false, true, false);
    SimpleFail();
    co_return;
  }
  // The objective is met, or the player is safe before the blast: no blast.
  if (!mission.bombPhatnyKoHTyar) {
    mission.Active_Disable_Control(false, true, false);
    engine::Time::SetScale(kWinningTimeScale);
    if (base == kEighthBase) {
      mission.bombPhatnyKoHTyar = true;
    }
    EnableSoldierCamera();
    engine::Tweens::PlayAllUnder(Panel(5));
    co_await engine::WaitScaled(0.1);
    engine::Time::SetScale(0.0);
    co_await mission.LevelCompleteEffects();
    co_return;
  }
  // Safe, and the bomb has gone off: the blast behind the soldier.
  mission.Active_Disable_Control(false, true, false);
  if (base == kFirstBase || base == kEighthBase) {
    engine::Time::SetScale(kWinningTimeScale);
  }
  EnableSoldierCamera();
  const engine::GameObject& blastPlace = script.BombBlastPlace();
  engine::GameObject& blast =
      engine::Instantiate(*mission.bombPrefab, blastPlace.transform.Position(), blastPlace.transform.Rotation());
  if (engine::ParticleSystem* fire = blast.GetComponentInChildren<engine::ParticleSystem>()) {
    fire->Play();
  }
  mission.apnaPlayer->PlayOneShot(mission.completeEffects.at(4));
  Panel(5).SetActive(true);
  engine::Tweens::PlayAllUnder(Panel(5));
  if (base == kFirstBase) {
    co_await mission.PlaySound(0, LastClip(script.SeekerVoiceOvers()), 0);
  }
  co_await engine::WaitScaled(2.5);
  engine::Time::SetScale(0.0);
  co_await mission.LevelCompleteEffects();
}

engine::Routine MissionOutcome::LevelCompleteEffects() {
  Panel(5).SetActive(false);
  Panel(2).SetActive(true);
  LevelWiseMissionCheck();
  GameManager::isWin = true;
  engine::Tweens::PlayAllUnder(Panel(2));
  mission.apnaPlayer->PlayOneShot(mission.completeEffects.at(5));
  mission.gameplayMusic->Stop();
  PlayFireSmoke();

  // At time scale 0 its waits take no game time: the line is heard while this goes on.
  co_await mission.PlaySound(0, LastClip(LevelScript::Require().OperatorVoiceOvers()), 0);

  mission.deActiveFunction();
  mission.deactiveonFailnWin();
  LogOutcome("win");
  ads.ShowInterstitialThanSecondaryAd();
  NextMissionUnlock();
}

void MissionOutcome::LevelWiseMissionCheck() {
  const int base = Base();
  if (base >= 1 && base <= 5) {
    mission.Task_2.at(1)->SetActive(false);
    mission.Task_3.at(1)->SetActive(false);
  } else if (base >= 6 && base <= 8) {
    mission.Task_3.at(1)->SetActive(false);
  }
}

void MissionOutcome::NextMissionUnlock() {
  engine::PrefStore& prefs = engine::Prefs();
  SetInt(prefs, keys::CheckPoint, 0);
  const int unlocked = GetInt(prefs, keys::CurrentBaseLock);
  if (Base() >= unlocked) {
    SetInt(prefs, keys::CurrentBaseLock, unlocked + 1);
  }
}

engine::Routine MissionOutcome::FailRoutine() {
  fx::GlitchEffect& glitch = SceneFilter<fx::GlitchEffect>("glitch");
  fx::TvNoiseEffect& tvNoise = SceneFilter<fx::TvNoiseEffect>("television-noise");
  mission.TurnOffZoom();
  glitch.SetEnabled(true);
  Panel(0).SetActive(false);
  HideInventory();
  engine::Time::SetScale(kDyingTimeScale);
  co_await engine::WaitScaled(1);

  mission.gameplayMusic->Stop();
  glitch.SetEnabled(false);
  tvNoise.SetEnabled(true);
  co_await mission.PlaysubtitleWithAudio(1, mission.failPyJoBolnaH.at(0), mission.failEffects.at(2), 1.5f);

  engine::Time::SetScale(1.0);
  co_await mission.PlaysubtitleWithAudio(0.25f, mission.failPyJoBolnaH.at(1), mission.failEffects.at(0), 1.5f);
  co_await mission.TurnOffText(0.25f);

  Panel(1).SetActive(true);
  engine::Tweens::PlayAllUnder(Panel(1));
  PlayFireSmoke();
  tvNoise.SetEnabled(false);
  mission.apnaPlayer->PlayOneShot(mission.failEffects.at(1));
  mission.deActiveFunction();
  mission.deactiveonFailnWin();
  LogOutcome("lose");
  ads.ShowSecondaryThanInterstitialAd();
}

void MissionOutcome::SimpleFail() {
  Decide();
  Panel(0).SetActive(false);
  HideInventory();
  mission.gameplayMusic->Stop();
  Panel(1).SetActive(true);
  PlayFireSmoke();
  engine::Tweens::PlayAllUnder(Panel(1));
  LogOutcome("lose");
  ads.ShowSecondaryThanInterstitialAd();
}

// Only the newest countdown may run: one left behind by a second call could not be
// stopped by coming back into range, and would fail a player standing in the area.
void MissionOutcome::CheckIfPlayerIsOutRange() {
  if (decided) {
    return;
  }
  mission.StopRoutine(mission.routine);
  mission.routine = mission.StartRoutine(mission.Countdown(kOutOfRangeSeconds));
}

void MissionOutcome::CheckIfPlayerIsInRange() {
  mission.StopRoutine(mission.routine);
  mission.countDown->Owner().SetActive(false);
}

void MissionOutcome::Decide() {
  decided = true;
  mission.StopRoutine(mission.routine);
  // A base may be authored without the out-of-range label.
  if (engine::Text* label = mission.countDown.Get()) {
    label->Owner().SetActive(false);
  }
}

void MissionOutcome::Reopen() {
  decided = false;
}

engine::Routine MissionOutcome::Countdown(int seconds) {
  mission.countDown->SetText(std::to_string(seconds));
  mission.countDown->Owner().SetActive(true);
  int counter = seconds;
  while (true) {
    if (counter <= 0) {
      // This routine ends here: the loss must not stop it from inside.
      mission.routine = {};
      mission.countDown->Owner().SetActive(false);
      SimpleFail();
      co_return;
    }
    co_await engine::WaitSeconds(1);
    --counter;
    mission.countDown->SetText(std::to_string(counter));
  }
}

} // namespace game
