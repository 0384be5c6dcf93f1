#include "game/frontend/BaseSubtitles.h"

#include "platform/engine/TypeDescription.h"

namespace game {

void BaseSubtitles::Describe(engine::StructDescription<BaseSubtitles>& d) {
  d.Field("subTitles", &BaseSubtitles::subTitles);
  d.Field("baseTitlesSFX", &BaseSubtitles::baseTitlesSFX);
}

} // namespace game
