/*
 * Carries the stored preferences over to the running mission: listener, music, video and effect
 * volumes, the two shooting switches, the look pad and the look choices. ApplyAll runs the four
 * parts one after another, and each goes back to the preferences, so a changed setting takes hold
 * on the next call. Nothing is kept here between calls.
 */
#include "game/mission/MissionSettings.h"

#include "game/data/PrefKeys.h"
#include "game/mission/GameManager.h"
#include "game/player/Touch_Pad.h"
#include "game/settings/LookSettings.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/video/VideoPlayer.h"

namespace game {
namespace {

// The settings sliders run 0..100.
float Volume(const PrefKey& key) {
  // Dividing by a float keeps the fraction: 75 gives 0.75, where integer division would give 0.
  return static_cast<float>(GetInt(engine::Prefs(), key)) / 100.0f;
}

} // namespace

void MissionSettings::ApplyAll() {
  ApplySound();
  ApplyShooting();
  ApplySwipe();
  ApplyLook();
}

void MissionSettings::ApplySound() {
  const engine::PrefStore& prefs = engine::Prefs();
  if (GetInt(prefs, keys::MasterSound) != 1) {
    engine::AudioListener::SetVolume(0.0f);
    return;
  }
  engine::AudioListener::SetVolume(Volume(keys::MasterVolume));

  engine::AudioSource& music = *mission.gameplayMusic;
  if (GetInt(prefs, keys::MusicSound) == 1) {
    const float volume = Volume(keys::MusicVolume);
    music.volume = volume;
    for (engine::VideoPlayer* player : engine::FindObjectsOfType<engine::VideoPlayer>()) {
      player->SetDirectAudioVolume(0, volume);
    }
  } else {
    music.volume = 0.0f;
  }

  if (GetInt(prefs, keys::SFXSound) == 1) {
    const float effects = Volume(keys::SFXVolume);
    for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>()) {
      // The music is an AudioSource too and would otherwise lose the volume set above to the
      // effects volume.
      if (source != &music) {
        source->volume = effects;
      }
    }
  }
}

// Creation has already switched automatic shooting off in the preferences.
void MissionSettings::ApplyShooting() {
  engine::PrefStore& prefs = engine::Prefs();
  // Written before it is read, so the aim assist object below is switched on whatever was stored.
  SetInt(prefs, keys::AimAssit, 1);
  mission.aimAssist->SetActive(GetInt(prefs, keys::AimAssit) != 0);
  mission.isAutoShooting = GetInt(prefs, keys::AutoShooting) != 0;
}

void MissionSettings::ApplyLook() {
  LookSettings::ApplyStored(engine::Prefs());
}

void MissionSettings::ApplySwipe() {
  if (Touch_Pad::dragPad) {
    Touch_Pad::dragPad->ApplySettings();
  }
}

} // namespace game
