#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"

namespace engine {

// The ears of the game, normally on the main camera. Spatial sounds fade with their
// distance from it. Its volume and pause are class-wide: they hold for the whole run,
// whichever listener hears, and across scene changes.
class AudioListener : public Component {
public:
  static void Describe(TypeDescription<AudioListener>& d);

  // Every sound is heard at this share of its volume, 0..1 (the master volume).
  static float Volume();
  static void SetVolume(float volume);
  // While paused no audio source moves on; they go on where they were when un-paused.
  static bool IsPaused();
  static void SetPaused(bool paused);

protected:
  void OnEnable() override;
  void OnDisable() override;
};

} // namespace engine
