#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace fx {

class MapMarker;

// The round map in a corner of the screen. Its centre is the followed object (the
// soldier); it shows the ground within `radius` world units of it, seen from above,
// turned with the followed object so that straight ahead is up (or north-up, +z up,
// when it does not turn). Markers further out sit on the rim or are left out.
// The window's overlay draws the map at `screenCentre` with `screenRadius`, and each
// marker from Markers(). With `scaleWithScreen` those are pixels of a 1280 x 720
// screen (`referenceHeight` high) and the map keeps its place from the top-left corner
// and its share of the screen's height at any size, as the play controls do.
class Minimap : public engine::Component {
public:
  static void Describe(engine::TypeDescription<Minimap>& d);

  // Authored.
  engine::Ref<engine::GameObject> target; // the followed object
  float radius = 50.0f;                   // world units from the centre to the rim
  bool rotateWithTarget = true;
  glm::vec2 screenCentre{150.0f, 570.0f}; // pixels from the bottom-left corner
  float screenRadius = 120.0f;            // pixels
  bool scaleWithScreen = false;
  float referenceHeight = 720.0f;

  // Where the map is drawn now and how large, in the screen's pixels.
  glm::vec2 ScreenCentre() const;
  float ScreenRadius() const;

  void SetTarget(engine::GameObject* object) { target = object; }

  // A marker's place on the map. `position` is in map units: (0, 0) the centre, 1 the
  // rim; x to the right, y up the map. Clamped markers lie on the rim.
  struct Point {
    const MapMarker* marker = nullptr;
    glm::vec2 position{0.0f};
    bool clamped = false;
  };
  // Every enabled marker on an active object, in hierarchy order; empty when the map
  // follows nothing.
  std::vector<Point> Markers() const;
  // One marker's place, or nothing when it is not on the map.
  std::optional<Point> Place(const MapMarker& marker) const;
  // Where a map position is drawn on the screen, in pixels.
  glm::vec2 ToScreen(glm::vec2 mapPosition) const;

  // Which way the followed object faces, in degrees clockwise from +z seen from above.
  float Heading() const;
  // How far the map picture is turned, in degrees: the heading when it turns with the
  // followed object, 0 otherwise. The overlay turns the ground by minus this and the
  // followed object's arrow by Heading() - MapRotation().
  float MapRotation() const;
};

} // namespace fx
