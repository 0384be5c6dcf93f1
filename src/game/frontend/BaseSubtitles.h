#pragma once

#include "platform/engine/AssetStore.h"
#include "platform/engine/Describe.h"
#include "platform/engine/audio/AudioClip.h"

#include <string>
#include <vector>

namespace game {

// One base's briefing on the base map: its lines in speaking order, the voice that
// speaks each one (entry i with line i) and who speaks it ("Ops", "Intel"; a line
// beyond the list, or an empty entry, names nobody).
struct BaseSubtitles {
  std::vector<std::string> subTitles;
  std::vector<engine::Asset<engine::AudioClip>> baseTitlesSFX;
  std::vector<std::string> speakers;

  // Line i as the briefing shows it: its speaker's name before it when the player asked
  // for speaker names.
  std::string Shown(std::size_t i, bool speakerNames) const;

  static void Describe(engine::StructDescription<BaseSubtitles>& d);
};

} // namespace game
