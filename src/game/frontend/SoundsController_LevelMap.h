#pragma once

#include "platform/engine/AssetStore.h"
#include "platform/engine/ClassWide.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/audio/AudioClip.h"

#include <vector>

namespace engine {
class AudioSource;
class Button;
} // namespace engine

namespace game {

// The front end's sounds (menu and base map): the stored sound settings applied to its
// players, button clicks, one-shot effects, the voice-overs of the briefings on
// `sfxSounds`, and the base map's two-clip glitch.
class SoundsController_LevelMap : public engine::Component {
public:
  static void Describe(engine::TypeDescription<SoundsController_LevelMap>& d);

  static inline engine::ClassWide<engine::Ref<SoundsController_LevelMap>> Instance;

  // Click sounds; each click plays one of them, chosen at random.
  std::vector<engine::Asset<engine::AudioClip>> buttonSounds;
  engine::Asset<engine::AudioClip> camShift;
  engine::Asset<engine::AudioClip> typingSound;
  engine::Asset<engine::AudioClip> mapShift;
  // Clip 0 and clip 1 of the glitch.
  std::vector<engine::Asset<engine::AudioClip>> glitchEffects;
  // Filled at run time: every button that has been given its click.
  std::vector<engine::Ref<engine::Button>> buttons;
  std::vector<engine::Asset<engine::AudioClip>> base1_Audios;
  // The music players; they play at the music volume.
  std::vector<engine::Ref<engine::AudioSource>> musicSources;
  // Played by the buttons whose name contains "Play".
  engine::Asset<engine::AudioClip> startButtonSound;
  // The effects player.
  engine::Ref<engine::AudioSource> sfxSounds;
  // The interface's player: clicks and one-shot effects (the audio source on this
  // object when not set).
  engine::Ref<engine::AudioSource> uiSounds;

  // The stored sound settings: master sound off silences the listener and stops there;
  // otherwise the listener, the music players, the interface player and the effects
  // (with the base map's briefing players) get their group's volume, 0 when the group is off.
  void ApplySoundSettings();
  // Gives every button under the first canvas (hidden ones too) its click sound, once each.
  void SetButtonEffects();
  void PlayUISound(const engine::Asset<engine::AudioClip>& clip);
  // Plays `clip` once as a one-shot effect (on the interface's player, so that stopping
  // the voice-overs on `sfxSounds` leaves it alone; on `sfxSounds` when there is none).
  void PlaySFXSound(const engine::Asset<engine::AudioClip>& clip);
  // One of `buttonSounds`, at random, on the interface's player.
  void ButtonSound();
  // Glitch clip 0, 1.5 s, clip 1, 1.5 s; then the base map's glitch is over.
  engine::Routine GlitchEffects();

protected:
  void OnCreate() override;

private:
  engine::AudioSource* InterfacePlayer() const;
};

} // namespace game
