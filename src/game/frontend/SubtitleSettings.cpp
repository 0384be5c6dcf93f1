#include "game/frontend/SubtitleSettings.h"

#include "game/data/PrefKeys.h"
#include "platform/engine/PrefStore.h"

#include <algorithm>
#include <cctype>

namespace game {
namespace {

bool Names(std::string_view clipName, std::string_view speaker) {
  std::string lower(clipName);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find(speaker) != std::string::npos;
}

} // namespace

SubtitleSettings SubtitleSettings::Read(const engine::PrefStore& store) {
  SubtitleSettings s;
  s.size = std::clamp(GetInt(store, keys::SubtitleSize), 0, 2);
  s.background = std::clamp(GetInt(store, keys::SubtitleBackground), 0, 100);
  s.speakerNames = GetInt(store, keys::SpeakerNames) != 0;
  s.captions = GetInt(store, keys::Captions) != 0;
  return s;
}

std::string SubtitleSettings::SpeakerOf(std::string_view clipName) {
  if (Names(clipName, "operator")) {
    return "Control";
  }
  if (Names(clipName, "seeker")) {
    return "Seeker";
  }
  return {};
}

std::string SubtitleSettings::Spoken(const std::string& line, std::string_view clipName) const {
  const std::string speaker = SpeakerOf(clipName);
  if (!speakerNames || speaker.empty()) {
    return line;
  }
  return speaker + ": " + line;
}

} // namespace game
