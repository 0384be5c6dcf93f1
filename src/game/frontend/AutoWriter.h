#pragma once

#include "game/frontend/TypewriterText.h"
#include "platform/engine/AssetStore.h"
#include "platform/engine/TextAsset.h"

namespace game {

// A typewriter that types a text asset's whole text: the base map's lock, completed
// and location texts.
class AutoWriter : public TypewriterText<engine::Asset<engine::TextAsset>> {
public:
  static void Describe(engine::TypeDescription<AutoWriter>& d);
};

} // namespace game
