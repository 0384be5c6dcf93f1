/*
 * Finds where a marker's image lies on the screen by having the scene's minimap place it and then
 * turn that place into pixels.
 */
#include "platform/fx/MapMarker.h"

#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"
#include "platform/fx/Minimap.h"

namespace fx {

void MapMarker::Describe(engine::TypeDescription<MapMarker>& d) {
  d.Field("image", &MapMarker::image);
  d.Field("color", &MapMarker::color);
  d.Field("size", &MapMarker::size, engine::FieldRange::Above(0));
  d.Field("clampToEdge", &MapMarker::clampToEdge);
}
REGISTER_COMPONENT(MapMarker);

std::optional<glm::vec2> MapMarker::ScreenPosition() const {
  const Minimap* map = engine::FindObjectOfType<Minimap>();
  if (map == nullptr) {
    return std::nullopt;
  }
  const auto placed = map->Place(*this);
  // An empty place also covers a disabled marker and a map with no target.
  if (!placed) {
    return std::nullopt;
  }
  return map->ToScreen(placed->position);
}

} // namespace fx
