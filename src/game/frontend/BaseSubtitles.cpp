/*
 * Describes a base's briefing to scene data and composes the text shown for a line.
 */
#include "game/frontend/BaseSubtitles.h"

#include "platform/engine/TypeDescription.h"

namespace game {

void BaseSubtitles::Describe(engine::StructDescription<BaseSubtitles>& d) {
  d.Field("subTitles", &BaseSubtitles::subTitles);
  d.Field("baseTitlesSFX", &BaseSubtitles::baseTitlesSFX);
  d.Field("speakers", &BaseSubtitles::speakers);
}

std::string BaseSubtitles::Shown(std::size_t i, bool speakerNames) const {
  const std::string& line = subTitles.at(i);
  // The index is tested before the entry is read, since `speakers` may be shorter than the lines.
  if (!speakerNames || i >= speakers.size() || speakers[i].empty()) {
    return line;
  }
  return speakers[i] + ": " + line;
}

} // namespace game
