#pragma once

#include "platform/engine/AssetStore.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Texture.h"

#include <glm/glm.hpp>
#include <optional>

namespace fx {

// Puts its object on the minimap: an image of a colour and size, drawn where the
// object stands relative to the map's followed object. Only enabled markers on
// active objects are on the map.
class MapMarker : public engine::Component {
public:
  static void Describe(engine::TypeDescription<MapMarker>& d);

  // Authored.
  engine::Asset<engine::Texture> image;
  engine::Color color = engine::Color::White();
  float size = 24.0f;      // pixels across
  bool clampToEdge = true; // out of the map's range: on its rim (true) or not shown

  // Where the marker image is on the screen (pixels from the bottom-left corner) on
  // the scene's minimap, clamped to the rim like the overlay draws it; nothing when
  // the scene has no minimap, the map follows nothing, or the marker is off the map.
  std::optional<glm::vec2> ScreenPosition() const;
};

} // namespace fx
