/*
 * Applies the stored sound settings to the front end's audio players and plays its clicks, effects
 * and glitch clips. OnCreate publishes the instance and applies the settings; ApplySoundSettings
 * has to be called again for later changes to be heard. Clicks go through PlayUISound to the
 * interface player, while the glitch plays on sfxSounds. SetButtonEffects attaches the clicks and
 * remembers which buttons have them, so it can be repeated as buttons are added.
 */
#include "game/frontend/SoundsController_LevelMap.h"

#include "game/data/PrefKeys.h"
#include "game/frontend/CameraEffectsController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Random.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"

#include <algorithm>
#include <string>

namespace game {
namespace {

// Each glitch clip is given this long.
constexpr double kGlitchClipTime = 1.5;

// The settings' sliders run 0..100; a group that is off plays at 0.
float GroupVolume(const PrefKey& onOff, const PrefKey& volume) {
  const engine::PrefStore& prefs = engine::Prefs();
  // A stored volume of 50 gives 0.5 when the switch is 1; any other switch value gives 0.
  return GetInt(prefs, onOff) == 1 ? static_cast<float>(GetInt(prefs, volume)) / 100.0f : 0.0f;
}

} // namespace

void SoundsController_LevelMap::Describe(engine::TypeDescription<SoundsController_LevelMap>& d) {
  d.Field("buttonSounds", &SoundsController_LevelMap::buttonSounds);
  d.Field("camShift", &SoundsController_LevelMap::camShift);
  d.Field("typingSound", &SoundsController_LevelMap::typingSound);
  d.Field("mapShift", &SoundsController_LevelMap::mapShift);
  d.Field("glitchEffects", &SoundsController_LevelMap::glitchEffects);
  d.Field("base1_Audios", &SoundsController_LevelMap::base1_Audios);
  d.Field("musicSources", &SoundsController_LevelMap::musicSources);
  d.Field("startButtonSound", &SoundsController_LevelMap::startButtonSound);
  d.Field("sfxSounds", &SoundsController_LevelMap::sfxSounds);
  d.Field("uiSounds", &SoundsController_LevelMap::uiSounds);
  d.Operation("ApplySoundSettings", &SoundsController_LevelMap::ApplySoundSettings);
  d.Operation("SetButtonEffects", &SoundsController_LevelMap::SetButtonEffects);
  d.Operation("ButtonSound", &SoundsController_LevelMap::ButtonSound);
}
REGISTER_COMPONENT(SoundsController_LevelMap);

void SoundsController_LevelMap::OnCreate() {
  Instance = this;
  ApplySoundSettings();
}

engine::AudioSource* SoundsController_LevelMap::InterfacePlayer() const {
  // May still be nullptr when neither player exists, so callers check the result.
  return uiSounds ? uiSounds.Get() : GetComponent<engine::AudioSource>();
}

void SoundsController_LevelMap::ApplySoundSettings() {
  const engine::PrefStore& prefs = engine::Prefs();
  // With the master off the players keep the volumes they had; the next call with it on sets them
  // all afresh.
  if (GetInt(prefs, keys::MasterSound) != 1) {
    engine::AudioListener::SetVolume(0.0f);
    return;
  }
  engine::AudioListener::SetVolume(static_cast<float>(GetInt(prefs, keys::MasterVolume)) / 100.0f);

  const float music = GroupVolume(keys::MusicSound, keys::MusicVolume);
  for (const auto& source : musicSources) {
    source.Require().volume = music;
  }
  if (engine::AudioSource* ui = InterfacePlayer()) {
    ui->volume = GroupVolume(keys::UISound, keys::UIVolume);
  }
  if (sfxSounds) {
    const float effects = GroupVolume(keys::SFXSound, keys::SFXVolume);
    sfxSounds->volume = effects;
    // The briefing players are reached through the details panel's parent, and only where a camera
    // effects controller exists. Hidden ones are included so that they have the right volume when
    // they are shown later.
    if (CameraEffectsController::Instance) {
      if (engine::GameObject* holder = CameraEffectsController::Instance->deatilsPanel.Require().Parent()) {
        for (engine::AudioSource* source :
             holder->GetComponentsInChildren<engine::AudioSource>(engine::Search::IncludeInactive)) {
          source->volume = effects;
        }
      }
    }
  }
}

void SoundsController_LevelMap::SetButtonEffects() {
  auto* canvas = engine::FindObjectOfType<engine::Canvas>(engine::Search::IncludeInactive);
  if (canvas == nullptr) {
    return;
  }
  for (engine::Button* button :
       canvas->Owner().GetComponentsInChildren<engine::Button>(engine::Search::IncludeInactive)) {
    // Without this check a second call would add a second listener, and one press would play two
    // clicks.
    const bool given = std::any_of(buttons.begin(), buttons.end(), [&](const auto& b) { return b.Get() == button; });
    if (given) {
      continue;
    }
    buttons.emplace_back(button);
    // The match is case-sensitive and works anywhere in the name: "PlayButton" gets the start
    // sound, "Display" an ordinary click.
    if (button->Owner().name.find("Play") != std::string::npos) {
      // The clip is read at the press, not now, so a later change of startButtonSound takes effect
      // without attaching again.
      button->onClick.AddListener([this] { PlayUISound(startButtonSound); });
    } else {
      button->onClick.AddListener([this] { ButtonSound(); });
    }
  }
}

void SoundsController_LevelMap::PlayUISound(const engine::Asset<engine::AudioClip>& clip) {
  engine::AudioSource* ui = InterfacePlayer();
  if (clip && ui != nullptr) {
    ui->PlayOneShot(clip);
  }
}

void SoundsController_LevelMap::PlaySFXSound(const engine::Asset<engine::AudioClip>& clip) {
  if (!clip) {
    return;
  }
  if (engine::AudioSource* ui = InterfacePlayer()) {
    ui->PlayOneShot(clip);
  } else {
    // With no interface player the effects player becomes mandatory, whereas PlayUISound stays
    // silent in that case.
    sfxSounds.Require().PlayOneShot(clip);
  }
}

void SoundsController_LevelMap::ButtonSound() {
  // An empty list leaves no index to draw, so it has to return before the pick.
  if (buttonSounds.empty()) {
    return;
  }
  const int pick = engine::Random::Game().Range(0, static_cast<int>(buttonSounds.size()));
  PlayUISound(buttonSounds.at(static_cast<std::size_t>(pick)));
}

engine::Routine SoundsController_LevelMap::GlitchEffects() {
  // Missing clips skip only their sound. Both waits still run, so the glitch lasts 3 seconds in
  // all either way.
  if (sfxSounds && !glitchEffects.empty()) {
    sfxSounds->PlayOneShot(glitchEffects.at(0));
  }
  co_await engine::WaitSeconds(kGlitchClipTime);
  if (sfxSounds && glitchEffects.size() > 1) {
    sfxSounds->PlayOneShot(glitchEffects.at(1));
  }
  co_await engine::WaitSeconds(kGlitchClipTime);
  // The controller is looked up after the waits, as it may have gone meanwhile. Clearing the flag
  // is what ends the glitch.
  if (CameraEffectsController::Instance) {
    CameraEffectsController::Instance->glitching = false;
  }
}

} // namespace game
