/*
 * Turns world positions into places on the round map, and those into screen pixels. Place takes a
 * marker's ground offset from the followed object, turns it against the heading if the map turns,
 * and scales it so that the rim is at distance 1. ToScreen then applies the centre and radius,
 * both fitted to the window's height. Nothing is kept between calls, so results follow the current
 * transforms and fields.
 */
#include "platform/fx/Minimap.h"

#include "platform/engine/Screen.h"

#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"
#include "platform/fx/MapMarker.h"

#include <cmath>

namespace fx {

void Minimap::Describe(engine::TypeDescription<Minimap>& d) {
  d.Field("target", &Minimap::target);
  d.Field("radius", &Minimap::radius);
  d.Field("rotateWithTarget", &Minimap::rotateWithTarget);
  d.Field("screenCentre", &Minimap::screenCentre);
  d.Field("screenRadius", &Minimap::screenRadius);
  d.Field("scaleWithScreen", &Minimap::scaleWithScreen);
  d.Field("referenceHeight", &Minimap::referenceHeight, engine::FieldRange::Above(0));
  d.Operation("SetTarget", &Minimap::SetTarget);
}
REGISTER_COMPONENT(Minimap);

float Minimap::Heading() const {
  const engine::GameObject* followed = target.Get();
  if (followed == nullptr) {
    return 0.0f;
  }
  const glm::vec3 forward = followed->transform.Forward();
  if (std::abs(forward.x) < 1e-6f && std::abs(forward.z) < 1e-6f) {
    return 0.0f; // looking straight up or down: no heading on the ground
  }
  // With x as the first argument the angle starts at +z: facing +x gives atan2(1, 0), which is 90
  // degrees.
  return glm::degrees(std::atan2(forward.x, forward.z));
}

float Minimap::MapRotation() const {
  return rotateWithTarget ? Heading() : 0.0f;
}

std::optional<Minimap::Point> Minimap::Place(const MapMarker& marker) const {
  const engine::GameObject* followed = target.Get();
  if (followed == nullptr || !marker.IsActiveAndEnabled()) {
    return std::nullopt;
  }
  const glm::vec3 offset = marker.GetTransform().Position() - followed->transform.Position();
  glm::vec2 ground{offset.x, offset.z};
  if (rotateWithTarget) {
    // Turn the ground against the heading, so that straight ahead comes out up.
    const float a = glm::radians(Heading());
    // At heading 90 an offset of (10, 0) becomes (0, 10), so what lies ahead is drawn upwards.
    ground = {ground.x * std::cos(a) - ground.y * std::sin(a), ground.x * std::sin(a) + ground.y * std::cos(a)};
  }
  // A radius of zero or less puts the marker at the centre instead of dividing by it.
  Point p{&marker, radius > 0.0f ? ground / radius : glm::vec2(0.0f), false};
  const float distance = glm::length(p.position);
  if (distance > 1.0f) {
    if (!marker.clampToEdge) {
      return std::nullopt;
    }
    // The distance is above 1 here, so the division is sound and keeps the direction: (0, 2)
    // becomes (0, 1).
    p.position /= distance;
    p.clamped = true;
  }
  return p;
}

std::vector<Minimap::Point> Minimap::Markers() const {
  std::vector<Point> points;
  if (!target) {
    return points;
  }
  for (const MapMarker* marker : engine::FindObjectsOfType<MapMarker>()) {
    if (auto p = Place(*marker)) {
      points.push_back(*p);
    }
  }
  return points;
}

float Minimap::ScreenRadius() const {
  if (!scaleWithScreen || !(referenceHeight > 0.0f)) {
    return screenRadius;
  }
  return screenRadius * static_cast<float>(engine::Screen::Height()) / referenceHeight;
}

glm::vec2 Minimap::ScreenCentre() const {
  if (!scaleWithScreen || !(referenceHeight > 0.0f)) {
    return screenCentre;
  }
  const float height = static_cast<float>(engine::Screen::Height());
  const float scale = height / referenceHeight;
  // Scales the gap to the top edge, not the height from the bottom: at 1080 over 720, y 570 gives
  // 1080 - 150 * 1.5 = 855.
  return {screenCentre.x * scale, height - (referenceHeight - screenCentre.y) * scale};
}

glm::vec2 Minimap::ToScreen(glm::vec2 mapPosition) const {
  return ScreenCentre() + mapPosition * ScreenRadius();
}

} // namespace fx
