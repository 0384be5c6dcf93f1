/*
 * Describes a captioned sound to the engine as three named fields: clip, caption text and
 * direction flag.
 */
#include "game/frontend/CaptionedSound.h"

#include "platform/engine/TypeDescription.h"

namespace game {

void CaptionedSound::Describe(engine::StructDescription<CaptionedSound>& d) {
  d.Field("clip", &CaptionedSound::clip);
  d.Field("text", &CaptionedSound::text);
  d.Field("directional", &CaptionedSound::directional);
}

} // namespace game
