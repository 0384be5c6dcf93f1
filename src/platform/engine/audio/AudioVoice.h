#pragma once

#include "platform/engine/audio/AudioClip.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

namespace engine {

// One sound being played by an audio source: its main clip, or one of the one-shots
// that overlap it. The audio engine moves it on in real time and, at the end of each
// frame, fills in what the window needs to play it (gain, pitch, place).
struct AudioVoice {
  // Unique in the running game; a restarted clip is a new voice with a new id, so the
  // window can tell a restart from a voice that goes on.
  std::uint64_t id = 0;
  std::shared_ptr<AudioClip> clip;
  // Position in the clip, seconds.
  double time = 0.0;
  bool oneShot = false;
  float volumeScale = 1.0f;
  // The frame it was started on: it first moves on the frame after.
  std::uint64_t startFrame = 0;

  // Mirrored for the window at the end of each frame.
  float gain = 0.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool paused = false;
  float spatialBlend = 0.0f;
  glm::vec3 position{0.0f};

  // Moves the position on by `seconds` of clip time. A looping voice wraps round; any
  // other stops at the end of its clip. False once the voice has ended.
  bool Advance(double seconds, bool looping);
};

} // namespace engine
