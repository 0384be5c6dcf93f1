#pragma once

#include <string>
#include <string_view>

namespace engine {
class PrefStore;
} // namespace engine

namespace game {

// The player's subtitle and caption options as stored (keys::SubtitleSize and the three
// after it): the size step (0 small, 1 medium, 2 large), the box's background opacity in
// percent, speaker names before each line, and captions for the sounds that carry
// meaning. A player who never set them gets medium text on the box's usual 80%
// background, without names or captions: the look they always had.
struct SubtitleSettings {
  int size = 1;
  int background = 80;
  bool speakerNames = false;
  bool captions = false;

  // What the store holds. A value out of its range (a size step other than 0 to 2, a
  // background outside 0 to 100, an on/off other than 0 or 1) reads as the key's default,
  // and the log says so unless `tell` is off (a reader that reads every frame).
  static SubtitleSettings Read(const engine::PrefStore& store, bool tell = true);

  // Who speaks a voice clip, from its name: "Control" for the operator's lines,
  // "Seeker" for the soldier's, empty when the clip names neither.
  static std::string SpeakerOf(std::string_view clipName);
  // The line as the subtitle box shows it: "Control: " before it when names are on and
  // the clip names its speaker.
  std::string Spoken(const std::string& line, std::string_view clipName) const;
};

} // namespace game
