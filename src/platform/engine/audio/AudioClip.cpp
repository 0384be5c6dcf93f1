/*
 * Describes a sound by name, length, channels and sample rate, without holding its samples.
 * LoadAsset finds the file and ReadHeader takes the figures from it through libsndfile, while Make
 * needs no file; both end in the constructor, which refuses impossible values.
 */
#include "platform/engine/audio/AudioClip.h"

#include "platform/engine/AssetStore.h"

#include <cmath>
#include <sndfile.h>
#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, double length, int channels, int sampleRate, std::filesystem::path file)
    : name(std::move(name)), length(length), channels(channels), sampleRate(sampleRate), file(std::move(file)) {
  // Written as a negation so that NaN fails as well. The messages use the member, since the
  // parameter `name` has been moved from.
  if (!(length >= 0.0) || !std::isfinite(length)) {
    throw std::invalid_argument("sound " + this->name + ": its length should be 0 seconds or more");
  }
  if (channels <= 0 || sampleRate <= 0) {
    throw std::invalid_argument("sound " + this->name + ": it needs at least one channel and a sample rate");
  }
}

std::shared_ptr<AudioClip> AudioClip::Make(std::string name, double seconds, int channels, int sampleRate) {
  return std::make_shared<AudioClip>(std::move(name), seconds, channels, sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::ReadHeader(const std::filesystem::path& file, std::string name) {
  SF_INFO info{};
  SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
  if (sound == nullptr) {
    throw std::runtime_error("cannot read the sound " + file.string() + ": " + sf_strerror(nullptr));
  }
  // Closed before the checks that may throw, so the handle is not leaked.
  sf_close(sound);
  if (info.samplerate <= 0 || info.channels <= 0 || info.frames < 0) {
    throw std::runtime_error("the sound " + file.string() + " has no usable sample rate or channels");
  }
  // The cast keeps fractions: 66150 frames at 44100 give 1.5 seconds.
  const double seconds = static_cast<double>(info.frames) / info.samplerate;
  return std::make_shared<AudioClip>(std::move(name), seconds, info.channels, info.samplerate, file);
}

std::shared_ptr<AudioClip> AudioClip::LoadAsset(AssetStore& store, const std::string& path) {
  return ReadHeader(store.FileOf(path), std::filesystem::path(path).stem().string());
}

} // namespace engine
