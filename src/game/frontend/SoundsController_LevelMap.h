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

// The front end's sounds (menu and base map): button clicks, one-shot effects, the
// voice-overs of the briefings on `sfxSounds`, and the base map's two-clip glitch.
class SoundsController_LevelMap : public engine::Component {
public:
  static void Describe(engine::TypeDescription<SoundsController_LevelMap>& d);

  static inline engine::ClassWide<engine::Ref<SoundsController_LevelMap>> Instance;

  engine::Ref<engine::AudioSource> musicSounds;
  engine::Ref<engine::AudioSource> sfxSounds;
  engine::Ref<engine::AudioSource> uiSounds;
  engine::Asset<engine::AudioClip> buttonClick;
  engine::Asset<engine::AudioClip> mapShift;
  engine::Asset<engine::AudioClip> camShift;
  // Clip 0 and clip 1 of the glitch.
  std::vector<engine::Asset<engine::AudioClip>> glitchSounds;

  // Plays `clip` once as a one-shot effect (on the interface's source, else on the effects source).
  void PlaySFXSound(const engine::Asset<engine::AudioClip>& clip);
  // Gives every button of the scene (hidden ones too) the click sound, once each.
  void SetButtonEffects();
  // Glitch clip 0, 1.5 s, clip 1, 1.5 s; then the base map's glitch is over.
  engine::Routine GlitchEffects();

protected:
  void OnCreate() override;

private:
  std::vector<engine::Ref<engine::Button>> clicking;
};

} // namespace game
