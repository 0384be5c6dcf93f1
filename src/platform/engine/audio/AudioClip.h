#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AssetStore;

// A sound: a voice-over line, a gun shot, a music loop. The game only needs to know
// what it is called and how long it lasts; the window decodes the file itself when it
// plays it, so the clip keeps the file it came from. Generated clips have no file.
class AudioClip {
public:
  AudioClip(std::string name, double length, int channels, int sampleRate, std::filesystem::path file = {});

  // The file name without folder or extension ("Operator_3").
  const std::string& Name() const { return name; }
  // Seconds of sound at normal pitch.
  double Length() const { return length; }
  int Channels() const { return channels; }
  int SampleRate() const { return sampleRate; }
  // The file on disk to decode, or empty for a generated clip.
  const std::filesystem::path& File() const { return file; }

  // A clip of `seconds` without a file (tests, generated cues).
  static std::shared_ptr<AudioClip> Make(std::string name, double seconds, int channels = 1, int sampleRate = 44100);
  // Reads only the header of a sound file (WAV, Ogg Vorbis, FLAC, ...).
  static std::shared_ptr<AudioClip> ReadHeader(const std::filesystem::path& file, std::string name);
  // A sound file under the content folder.
  static std::shared_ptr<AudioClip> LoadAsset(AssetStore& store, const std::string& path);

private:
  std::string name;
  double length;
  int channels;
  int sampleRate;
  std::filesystem::path file;
};

} // namespace engine
