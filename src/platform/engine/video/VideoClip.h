#pragma once

#include "platform/engine/Texture.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/video/VideoFrameRun.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AssetStore;

// A film: the opening cut-scene, the splash. It is a sequence of frames at a fixed
// rate, written as a short JSON file of runs of frames, each showing a colour or an
// image, with the sound tracks that go with it:
//   { "frameRate": 25, "width": 64, "height": 36,
//     "frames": [ { "count": 25, "color": "#000000" }, { "count": 50, "image": "textures/title.png" } ],
//     "audioTracks": [ "sounds/intro_music.wav" ] }
// width and height (16 x 9 if left out) size the colour frames.
class VideoClip {
public:
  VideoClip(std::string name, double frameRate, int width, int height, std::vector<VideoFrameRun> runs,
            std::vector<std::shared_ptr<AudioClip>> audioTracks = {});

  // The file name without folder or extension.
  const std::string& Name() const { return name; }
  double FrameRate() const { return frameRate; }
  std::int64_t FrameCount() const { return frameCount; }
  // Seconds: frame count / frame rate.
  double Length() const { return static_cast<double>(frameCount) / frameRate; }
  // The picture of frame `index` (0-based), held to the first and last frame.
  const std::shared_ptr<Texture>& Frame(std::int64_t index) const;
  const std::vector<std::shared_ptr<AudioClip>>& AudioTracks() const { return audioTracks; }

  // `frameCount` black frames (tests, placeholders).
  static std::shared_ptr<VideoClip> Make(std::string name, std::int64_t frameCount, double frameRate);
  static std::shared_ptr<VideoClip> LoadAsset(AssetStore& store, const std::string& path);

private:
  std::string name;
  double frameRate;
  std::int64_t frameCount = 0;
  std::vector<std::int64_t> runEnds; // one past the last frame of each run
  std::vector<std::shared_ptr<Texture>> pictures;
  std::vector<std::shared_ptr<AudioClip>> audioTracks;
};

} // namespace engine
