/*
 * Turns runs of frames into a clip and finds the picture for a frame number. The constructor
 * builds two parallel lists, the running frame totals and one picture per run, and Frame searches
 * the first to index the second. LoadAsset checks the JSON key by key so that an error can point
 * at its place in the file. Both LoadAsset and Make end in the constructor, so its checks hold for
 * their clips too.
 */
#include "platform/engine/video/VideoClip.h"

#include "platform/engine/AssetStore.h"
#include "platform/engine/Json.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/TypeDescription.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>

namespace engine {

VideoClip::VideoClip(std::string name, double frameRate, int width, int height, std::vector<VideoFrameRun> runs,
                     std::vector<std::shared_ptr<AudioClip>> audioTracks)
    : name(std::move(name)), frameRate(frameRate), audioTracks(std::move(audioTracks)) {
  // Written as "not above 0" so that NaN fails as well; Length() divides by this rate.
  if (!(frameRate > 0.0) || !std::isfinite(frameRate)) {
    // The parameter `name` has been moved from by now, so the messages read the member.
    throw std::invalid_argument("video " + this->name + ": its frame rate should be above 0");
  }
  if (width <= 0 || height <= 0) {
    throw std::invalid_argument("video " + this->name + ": its width and height should be above 0");
  }
  if (runs.empty()) {
    throw std::invalid_argument("video " + this->name + ": it has no frames");
  }
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const VideoFrameRun& run = runs[i];
    // The binary search in Frame needs run ends that strictly rise, and a count of 0 or less would
    // break that.
    if (run.count < 1) {
      throw std::invalid_argument("video " + this->name + ": run " + std::to_string(i) +
                                  " should have 1 frame or more");
    }
    // Runs of 25 and 50 frames give the ends 25 and 75.
    frameCount += run.count;
    runEnds.push_back(frameCount);
    // All frames of a run share one texture, so VideoPlayer::ShowFrame can tell by pointer that
    // the picture has not changed.
    pictures.push_back(run.image ? run.image.Shared()
                                 : Texture::Solid(this->name + "_" + std::to_string(i), width, height, run.color));
  }
}

const std::shared_ptr<Texture>& VideoClip::Frame(std::int64_t index) const {
  index = std::clamp<std::int64_t>(index, 0, frameCount - 1);
  // Finds the first end above the index: with ends 25 and 75, frame 24 is in run 0 and frame 25 in
  // run 1. The clamped index is below the last end, so a run is always found.
  const auto run = std::upper_bound(runEnds.begin(), runEnds.end(), index) - runEnds.begin();
  return pictures[static_cast<std::size_t>(run)];
}

std::shared_ptr<VideoClip> VideoClip::Make(std::string name, std::int64_t frameCount, double frameRate) {
  // A run counts its frames in an int, so a larger number would not survive the cast below.
  if (frameCount < 1 || frameCount > std::numeric_limits<int>::max()) {
    throw std::invalid_argument("video " + name + ": it should have 1 frame or more");
  }
  VideoFrameRun run;
  run.count = static_cast<int>(frameCount);
  return std::make_shared<VideoClip>(std::move(name), frameRate, 16, 9, std::vector<VideoFrameRun>{run});
}

std::shared_ptr<VideoClip> VideoClip::LoadAsset(AssetStore& store, const std::string& path) {
  const Json data = SceneLoader::Parse(store.ReadText(path), path);
  SceneLoader loader(store);
  LoadContext context(path, store, loader);
  if (!data.is_object()) {
    context.Fail("a video file should be an object with frameRate and frames");
  }
  double frameRate = 0.0;
  int width = 16;
  int height = 9;
  std::vector<VideoFrameRun> runs;
  std::vector<Asset<AudioClip>> tracks;
  bool hasRate = false;
  for (const auto& [key, value] : data.items()) {
    auto mark = context.AtMember(key);
    if (key == "frameRate") {
      FieldCodec<double>::Read(value, frameRate, context);
      if (!(frameRate > 0.0)) {
        context.Fail("should be above 0");
      }
      hasRate = true;
    } else if (key == "width" || key == "height") {
      int& size = key == "width" ? width : height;
      FieldCodec<int>::Read(value, size, context);
      if (size <= 0) {
        context.Fail("should be above 0");
      }
    } else if (key == "frames") {
      FieldCodec<std::vector<VideoFrameRun>>::Read(value, runs, context);
      for (std::size_t i = 0; i < runs.size(); ++i) {
        // The constructor refuses this too, but here the error can name the element and its
        // `count`.
        if (runs[i].count < 1) {
          auto at = context.AtElement(i);
          auto count = context.AtMember("count");
          context.Fail("should be 1 or more");
        }
      }
    } else if (key == "audioTracks") {
      FieldCodec<std::vector<Asset<AudioClip>>>::Read(value, tracks, context);
      for (std::size_t i = 0; i < tracks.size(); ++i) {
        if (!tracks[i]) {
          auto at = context.AtElement(i);
          context.Fail("should name a sound file");
        }
      }
    } else {
      context.Fail("unknown key in a video file");
    }
  }
  // Keys may come in any order, so a missing one shows only after the loop.
  if (!hasRate) {
    context.Fail("a video file needs a frameRate");
  }
  if (runs.empty()) {
    context.Fail("a video file needs at least one run of frames");
  }
  std::vector<std::shared_ptr<AudioClip>> audio;
  for (const auto& track : tracks) {
    audio.push_back(track.Shared());
  }
  // The clip is named by the bare file name: "videos/intro.json" gives "intro".
  return std::make_shared<VideoClip>(std::filesystem::path(path).stem().string(), frameRate, width, height,
                                     std::move(runs), std::move(audio));
}

} // namespace engine
