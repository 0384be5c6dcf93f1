#pragma once

#include "platform/engine/AssetStore.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioVoice.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

// A speaker on a scene object: the mission music, an ambient loop, the voice-over
// player, a gun. It plays its own clip (Play, restarting it) and any number of
// one-shots on top (PlayOneShot), all in real time: slow motion and a paused game
// (time scale 0 or 1e-10) neither slow nor stop a sound. The audio engine moves the
// voices on once a frame and works out how loud each is heard.
//
// Switching the source off, or its object, stops everything it plays; with
// `playOnStart` it starts its clip again each time it comes back on.
class AudioSource : public Component {
public:
  static void Describe(TypeDescription<AudioSource>& d);
  ~AudioSource() override;

  Asset<AudioClip> clip;
  float volume = 1.0f; // 0..1
  float pitch = 1.0f;  // playback speed; below 0 counts as 0
  bool loop = false;
  // Play the clip whenever the source comes on: when its scene starts, or later when
  // it or its object is switched on.
  bool playOnStart = false;
  // 0: heard the same everywhere; 1: fully placed in the world, fading with distance.
  float spatialBlend = 0.0f;
  // Full volume up to minDistance, then falling in a straight line to silence at
  // maxDistance.
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  // Plays on, unheard.
  bool mute = false;

  // Starts the clip from its beginning (again, if it is playing). Undoes a pause.
  void Play();
  // Plays `sound` once over whatever this source is already playing, at
  // volume x volumeScale. Stop ends it too.
  void PlayOneShot(const Asset<AudioClip>& sound, float volumeScale = 1.0f);
  void PlayOneShot(std::shared_ptr<AudioClip> sound, float volumeScale = 1.0f);
  // Ends the clip and every one-shot.
  void Stop();
  // Holds the clip and the one-shots where they are, until UnPause, Play or Stop.
  void Pause();
  void UnPause();
  // The clip or a one-shot is sounding (not paused).
  bool IsPlaying() const;
  bool IsPaused() const { return paused; }
  // Position of the clip, seconds; 0 when it is not playing.
  double CurrentTime() const;

  // How much of the sound is left at `distance` from the listener: 1 up to
  // minDistance, 0 from maxDistance on, a straight line between.
  float DistanceAttenuation(float distance) const;

  // What plays now: the clip (nullptr if none) and the one-shots.
  const AudioVoice* MainVoice() const { return main ? &*main : nullptr; }
  const std::vector<AudioVoice>& OneShots() const { return oneShots; }

protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  friend class AudioEngine;

  bool CanPlay(const char* what) const;
  void Register();
  void Unregister();
  // The audio engine's once-a-frame steps.
  void Advance(double realDelta, std::uint64_t frame);
  void Refresh(float listenerVolume, bool listenerPaused, const glm::vec3* listenerPosition);

  std::optional<AudioVoice> main;
  std::vector<AudioVoice> oneShots;
  bool paused = false;
  bool registered = false;
};

} // namespace engine
