#pragma once

#include "platform/engine/EngineService.h"
#include "platform/engine/FrameSystem.h"
#include "platform/engine/audio/AudioVoice.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioListener;
class AudioSource;

// The sound of the running game, one per engine. Once a frame, before the input is
// handed out (stage 1), it moves every playing source on by the frame's real duration,
// unless the listener is paused; sounds started during a frame first move on the frame
// after. At drawing time (stage 6) it works out how loud each voice is heard:
//   volume x listener volume x ((1 - spatial blend) + spatial blend x distance fade)
// and lists every voice, so the window only has to mirror the list on the sound card.
class AudioEngine : public FrameSystem {
public:
  static AudioEngine& Get();

  float ListenerVolume() const { return listenerVolume; }
  void SetListenerVolume(float volume);
  bool ListenerPaused() const { return listenerPaused; }
  void SetListenerPaused(bool paused) { listenerPaused = paused; }
  // The listener that hears: the first one switched on of those that are on.
  AudioListener* ActiveListener() const;

  // The sources that are on.
  const std::vector<AudioSource*>& Sources() const { return sources; }
  // Every voice as it stood at drawing time, with its gain, pitch and place.
  const std::vector<AudioVoice>& Voices() const { return voices; }

  void OnInput() override;
  void OnRender() override;
  void OnSceneChanged() override;

private:
  friend class AudioSource;
  friend class AudioListener;

  void Add(AudioSource& source);
  void Remove(AudioSource& source);
  void Add(AudioListener& listener);
  void Remove(AudioListener& listener);
  AudioVoice NewVoice(std::shared_ptr<AudioClip> clip, bool oneShot, float volumeScale);

  float listenerVolume = 1.0f;
  bool listenerPaused = false;
  std::vector<AudioSource*> sources;
  std::vector<AudioListener*> listeners;
  std::vector<AudioVoice> voices;
  std::uint64_t nextVoiceId = 1;
  bool warnedNoListener = false;
};

} // namespace engine
