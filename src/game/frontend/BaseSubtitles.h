#pragma once

#include "platform/engine/AssetStore.h"
#include "platform/engine/Describe.h"
#include "platform/engine/audio/AudioClip.h"

#include <string>
#include <vector>

namespace game {

// One base's briefing on the base map: its lines in speaking order, and the voice that
// speaks each one (entry i with line i).
struct BaseSubtitles {
  std::vector<std::string> subTitles;
  std::vector<engine::Asset<engine::AudioClip>> baseTitlesSFX;

  static void Describe(engine::StructDescription<BaseSubtitles>& d);
};

} // namespace game
