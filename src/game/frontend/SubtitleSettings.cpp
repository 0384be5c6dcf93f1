/*
 * Turns the stored subtitle and caption options into checked values, and puts the speaker's name
 * before a line when the player asked for names. Each option passes the same range check on its
 * way out of the store, while the speaker is worked out from the voice clip's name alone.
 */
#include "game/frontend/SubtitleSettings.h"

#include "game/data/PrefKeys.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"

#include <algorithm>
#include <cctype>

namespace game {
namespace {

// Only the clip name is lowered, so `speaker` has to be given in lower case to be found.
bool Names(std::string_view clipName, std::string_view speaker) {
  std::string lower(clipName);
  // The unsigned parameter keeps bytes above 127 within what std::tolower accepts; a negative char
  // would be undefined there.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find(speaker) != std::string::npos;
}

// The stored value of `key` when it is within low..high; otherwise the key's default, said
// in the log when `tell` is set (a store written by hand or by an older game).
int InRange(const engine::PrefStore& store, const PrefKey& key, int low, int high, bool tell) {
  const int stored = GetInt(store, key);
  if (stored >= low && stored <= high) {
    return stored;
  }
  if (tell) {
    engine::Log::Warning(std::string(key.text) + " " + std::to_string(stored) + " is not one of " +
                         std::to_string(low) + " to " + std::to_string(high) + ": read as " +
                         std::to_string(key.absentInt));
  }
  return key.absentInt;
}

} // namespace

SubtitleSettings SubtitleSettings::Read(const engine::PrefStore& store, bool tell) {
  SubtitleSettings s;
  s.size = InRange(store, keys::SubtitleSize, 0, 2, tell);
  s.background = InRange(store, keys::SubtitleBackground, 0, 100, tell);
  s.speakerNames = InRange(store, keys::SpeakerNames, 0, 1, tell) != 0;
  s.captions = InRange(store, keys::Captions, 0, 1, tell) != 0;
  return s;
}

std::string SubtitleSettings::SpeakerOf(std::string_view clipName) {
  // Tested first, so a clip that names both speakers counts as the operator's.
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
