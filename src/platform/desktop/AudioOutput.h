#pragma once

#include "platform/engine/FrameSystem.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace engine {
class AudioClip;
}

namespace desktop {

// Plays the game's sound on the sound card: every voice of the audio model becomes
// an OpenAL source with the gain, pitch, loop and position the model worked out; the
// listener sits at the camera that draws. The sound tracks of the videos playing go
// with their pictures, at each track's gain. Clips are decoded with libsndfile once.
class AudioOutput : public engine::FrameSystem {
public:
  AudioOutput();
  ~AudioOutput() override;
  // False when there is no sound device; the game then runs silent.
  bool Available() const { return context != nullptr; }
  void OnRender() override;

private:
  unsigned Buffer(const std::shared_ptr<engine::AudioClip>& clip);

  void* device = nullptr;
  void* context = nullptr;
  struct Playing {
    unsigned source = 0;
    bool seen = false;
  };
  std::map<std::uint64_t, Playing> sources;
  // The sound tracks of the videos playing, by player and track.
  void PlayVideoTracks();
  std::map<std::pair<const void*, std::size_t>, Playing> videoSources;
  std::map<const engine::AudioClip*, unsigned> buffers;
};

} // namespace desktop
