#include "game/mission/GameManager.h"

#include "game/data/PrefKeys.h"
#include "game/enemies/PlayerObjectCountCheck.h"
#include "game/player/Touch_Pad.h"
#include "platform/engine/MissingReference.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/video/VideoPlayer.h"

namespace game {
namespace {

// The settings sliders run 0..100.
float Volume(const PrefKey& key) {
  return static_cast<float>(GetInt(engine::Prefs(), key)) / 100.0f;
}

} // namespace

void GameManager::ApplyAllSettings() {
  ApplySoundSettings();
  ApplyShootingSettings();
  ApplySwipeSettings();
}

// Master sound off silences everything through the listener and leaves the sources
// alone; with it on, the music and the effects get their own volumes when they are on.
void GameManager::ApplySoundSettings() {
  const engine::PrefStore& prefs = engine::Prefs();
  if (GetInt(prefs, keys::MasterSound) != 1) {
    engine::AudioListener::SetVolume(0.0f);
    return;
  }
  engine::AudioListener::SetVolume(Volume(keys::MasterVolume));

  if (GetInt(prefs, keys::MusicSound) == 1) {
    const float music = Volume(keys::MusicVolume);
    gameplayMusic->volume = music;
    for (engine::VideoPlayer* player : engine::FindObjectsOfType<engine::VideoPlayer>()) {
      player->SetDirectAudioVolume(0, music);
    }
  } else {
    gameplayMusic->volume = 0.0f;
  }

  if (GetInt(prefs, keys::SFXSound) == 1) {
    const float effects = Volume(keys::SFXVolume);
    for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>()) {
      if (source != gameplayMusic.Get()) {
        source->volume = effects;
      }
    }
  }
}

// Aim assist is always on in a mission; automatic shooting follows the setting, which
// creation has already switched off.
void GameManager::ApplyShootingSettings() {
  engine::PrefStore& prefs = engine::Prefs();
  SetInt(prefs, keys::AimAssit, 1);
  aimAssist->SetActive(GetInt(prefs, keys::AimAssit) != 0);
  isAutoShooting = GetInt(prefs, keys::AutoShooting) != 0;
}

void GameManager::ApplySwipeSettings() {
  if (Touch_Pad::dragPad) {
    Touch_Pad::dragPad->ApplySettings();
  }
}

void GameManager::SetSFXVolume() {
  PlayerObjectCountCheck* countCheck = character->GetComponent<PlayerObjectCountCheck>();
  if (countCheck == nullptr) {
    throw engine::MissingReference(character->Path() + " has no PlayerObjectCountCheck");
  }
  countCheck->SetSFXVolume();
}

} // namespace game
