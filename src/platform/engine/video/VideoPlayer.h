#pragma once

#include "platform/engine/AssetStore.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneEvent.h"
#include "platform/engine/video/VideoClip.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class RawImage;

// Plays a video clip: the opening cut-scene of the first base, the splash film. A
// video runs in real time, like the sounds: its sound tracks stay in step with the
// picture, and it plays on when the game is paused (time scale 1e-10) or stopped
// (time scale 0). The video engine moves it on once a frame and puts CurrentTexture()
// on the player's `targetImage`, a UI picture; the window plays the clip's sound tracks
// at AudioTrackGain().
//
// Switching the player off, or its object, stops it; with `playOnStart` it starts
// again each time it comes back on.
class VideoPlayer : public Component {
public:
  static void Describe(TypeDescription<VideoPlayer>& d);
  ~VideoPlayer() override;

  Asset<VideoClip> clip;
  bool playOnStart = false;
  // At the end, start again from frame 0 (the end event fires at every end).
  bool loop = false;
  // The clip reached its end: once, or once per round when it loops. The player has
  // already stopped (or wrapped) when it fires.
  SceneEvent onEndReached;
  // The player began to play: from the start, or on from a pause.
  SceneEvent onStarted;
  // The UI picture the video is shown on; its texture follows the frame shown.
  Ref<RawImage> targetImage;

  // Plays from where it stands: frame 0 after Stop, the paused frame after Pause, the
  // beginning again after the clip ran to its end.
  void Play();
  // Stops and goes back to frame 0.
  void Stop();
  // Holds the current frame.
  void Pause();
  bool IsPlaying() const { return playing; }
  bool IsPaused() const { return paused; }

  // The frame shown now (0-based) and the time into the clip, seconds.
  std::int64_t CurrentFrame() const;
  double CurrentTime() const { return time; }
  // Of the clip; 0 without one.
  double Length() const;
  std::int64_t FrameCount() const;
  double FrameRate() const;
  // The picture to show now; nullptr without a clip.
  std::shared_ptr<Texture> CurrentTexture() const;

  // The volume, 0..1, at which sound track `track` plays straight to the speakers
  // (1 until set). It may be set for a track the clip does not have (the settings set
  // track 0 of every player); a negative track raises std::out_of_range.
  void SetDirectAudioVolume(int track, float volume);
  float GetDirectAudioVolume(int track) const;
  int AudioTrackCount() const;
  // How loud the window plays a track: its direct volume x the listener volume.
  float AudioTrackGain(int track) const;

protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  friend class VideoEngine;

  void Register();
  void Unregister();
  // Moves on by the frame's real duration; true when the end was reached.
  bool Advance(double realDelta, std::uint64_t frame);
  // Puts the frame shown now on the target picture.
  void ShowFrame();

  double time = 0.0;
  bool playing = false;
  bool paused = false;
  std::uint64_t startFrame = 0;
  std::vector<float> directAudioVolumes;
  bool registered = false;
};

} // namespace engine
