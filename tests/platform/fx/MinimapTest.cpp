/*
 * Checks where markers appear on a minimap that follows an object, first in map units and then in
 * screen pixels. A marker's world offset from the target is turned by the heading if the map
 * rotates, divided by the radius, and pulled to the rim when it lies outside. ToScreen then scales
 * that by the screen radius and adds the centre. The remaining tests cover which markers are
 * listed, a target that is missing or destroyed, maps authored in scene data, and scaling with the
 * screen size.
 */
#include "platform/fx/Minimap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Texture.h"
#include "platform/engine/World.h"
#include "platform/fx/MapMarker.h"
#include "support/SceneText.h"

#include <gtest/gtest.h>

namespace fxtest {
namespace {

// The engine must stay the first member: members are built in the order declared, and the objects
// below are created while it exists.
class MinimapTest : public ::testing::Test {
protected:
  engine::Engine engine;
  engine::GameObject& soldier = engine::CreateObject("Soldier");
  fx::Minimap& map = engine::CreateObject("MapSystem").AddComponent<fx::Minimap>();

  MinimapTest() {
    // Off the origin, so a map that forgot to subtract the target's position would fail.
    soldier.transform.SetPosition({10.0f, 0.0f, 20.0f});
    map.SetTarget(&soldier);
    // World units from the centre of the map to its rim: a marker 25 away sits at 0.5.
    map.radius = 50.0f;
  }

  fx::MapMarker& MarkerAt(const char* name, glm::vec3 position) {
    auto& o = engine::CreateObject(name);
    o.transform.SetPosition(position);
    return o.AddComponent<fx::MapMarker>();
  }
};

// `expected` is in map units: (0, 0) is the target, length 1 is the rim, +y is up the map.
// `clamped` tells a marker pulled in to the rim from one that lies there by itself.
struct PlaceCase {
  const char* what;
  float heading; // the soldier's turn about the vertical axis, degrees
  bool rotate;
  glm::vec3 offset; // the marker's world position relative to the soldier
  glm::vec2 expected;
  bool clamped;
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
  *os << c.what;
}

class MarkerPlaces : public MinimapTest, public ::testing::WithParamInterface<PlaceCase> {};

// The marker is placed from the soldier's position plus the offset, so the table can ignore where
// the soldier stands.
TEST_P(MarkerPlaces, AreRelativeToTheFollowedObject) {
  const PlaceCase& c = GetParam();
  soldier.transform.SetEulerAngles({0.0f, c.heading, 0.0f});
  map.rotateWithTarget = c.rotate;
  auto& marker = MarkerAt("Enemy", soldier.transform.Position() + c.offset);
  const auto placed = map.Place(marker);
  ASSERT_TRUE(placed.has_value()) << c.what;
  EXPECT_NEAR(placed->position.x, c.expected.x, 1e-4f) << c.what;
  EXPECT_NEAR(placed->position.y, c.expected.y, 1e-4f) << c.what;
  EXPECT_EQ(placed->clamped, c.clamped) << c.what;
  EXPECT_EQ(placed->marker, &marker);
}

// With heading h on a turning map, up is (x * sin h + z * cos h) / 50 and right is (x * cos h - z
// * sin h) / 50. Turned 45 degrees with offset (20, 20), up is 28.28 / 50 = 0.5657 and right is 0.
// Clamping keeps the direction, so (-300, 300) becomes (-0.7071, 0.7071). At exactly 50 away a
// marker counts as inside, so the range test has to be strict.
INSTANTIATE_TEST_SUITE_P(
    Fx, MarkerPlaces,
    ::testing::Values(
        // North-up: world +z is up the map, +x to the right; the heading changes nothing.
        PlaceCase{"north-up, ahead", 0, false, {0, 0, 25}, {0, 0.5f}, false},
        PlaceCase{"north-up, behind", 0, false, {0, 0, -10}, {0, -0.2f}, false},
        PlaceCase{"north-up, to the right", 0, false, {40, 0, 0}, {0.8f, 0}, false},
        PlaceCase{"north-up, height does not count", 0, false, {-10, 30, 0}, {-0.2f, 0}, false},
        PlaceCase{"north-up, soldier turned east, marker north", 90, false, {0, 0, 25}, {0, 0.5f}, false},
        // Turning with the soldier: where the soldier looks is up the map.
        PlaceCase{"turned east, marker ahead", 90, true, {25, 0, 0}, {0, 0.5f}, false},
        PlaceCase{"turned east, marker behind", 90, true, {-25, 0, 0}, {0, -0.5f}, false},
        PlaceCase{"turned east, marker on its right (south)", 90, true, {0, 0, -25}, {0.5f, 0}, false},
        PlaceCase{"turned east, marker on its left (north)", 90, true, {0, 0, 25}, {-0.5f, 0}, false},
        PlaceCase{"turned around, marker north is behind", 180, true, {0, 0, 10}, {0, -0.2f}, false},
        PlaceCase{"turned 45 degrees, marker ahead-right", 45, true, {20, 0, 20}, {0, 0.56568542f}, false},
        // Out of range: on the rim, in the same direction.
        PlaceCase{"far ahead sits on the rim", 0, false, {0, 0, 500}, {0, 1}, true},
        PlaceCase{"far ahead-left on the rim", 0, false, {-300, 0, 300}, {-0.70710678f, 0.70710678f}, true},
        PlaceCase{"far behind a turned soldier", 90, true, {-80, 0, 0}, {0, -1}, true},
        PlaceCase{"exactly on the rim is inside", 0, false, {50, 0, 0}, {1, 0}, false}));

// The distant markers are 380 units from the soldier, far past the radius of 50. What separates
// them is `clampToEdge`: with it the marker stays listed on the rim, without it the marker has no
// place at all.
TEST_F(MinimapTest, MarkersListsEveryEnabledMarkerOnAnActiveObjectInHierarchyOrder) {
  auto& ahead = MarkerAt("Bomb", {10, 0, 30});
  auto& off = MarkerAt("Disabled", {10, 0, 25});
  auto& hidden = MarkerAt("Hidden", {10, 0, 25});
  auto& far = MarkerAt("FarAway", {10, 0, 400});
  auto& gone = MarkerAt("NotShownWhenFar", {10, 0, 400});
  off.SetEnabled(false);
  hidden.Owner().SetActive(false);
  gone.clampToEdge = false;

  const auto points = map.Markers();
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].marker, &ahead);
  EXPECT_EQ(points[1].marker, &far);
  EXPECT_TRUE(points[1].clamped);
  EXPECT_FALSE(map.Place(gone).has_value());

  off.SetEnabled(true); // as a level script opens the bomb site
  // The two markers from before and the one just enabled, which is within range; the hidden and
  // unclamped ones stay out.
  EXPECT_EQ(map.Markers().size(), 3u);
}

TEST_F(MinimapTest, WithNothingToFollowThereIsNothingOnTheMap) {
  auto& marker = MarkerAt("Bomb", {0, 0, 0});
  map.SetTarget(nullptr);
  EXPECT_TRUE(map.Markers().empty());
  // The marker is not handed a map here, and without a target it has no place on the screen
  // either.
  EXPECT_FALSE(marker.ScreenPosition().has_value());
  map.SetTarget(&soldier);
  // No step follows, so the map must treat the target as gone straight after Destroy.
  engine::Destroy(&soldier);
  EXPECT_TRUE(map.Markers().empty()) << "a destroyed target is no target";
}

TEST_F(MinimapTest, TheMarkerImageIsDrawnAtTheMapsPlaceOnTheScreen) {
  map.screenCentre = {150, 570};
  map.screenRadius = 100;
  map.rotateWithTarget = false;
  // The offset from the soldier is (25, -100), about 103 units long, so the marker is drawn on the
  // rim, close to (174.3, 473.0).
  auto& marker = MarkerAt("Boss", {10 + 25, 0, 20 - 100});
  const auto at = marker.ScreenPosition();
  ASSERT_TRUE(at.has_value());
  const glm::vec2 rim = glm::normalize(glm::vec2(25, -100)) * 100.0f + glm::vec2(150, 570);
  EXPECT_NEAR(at->x, rim.x, 1e-3f);
  EXPECT_NEAR(at->y, rim.y, 1e-3f);
  EXPECT_EQ(map.ToScreen({0, 0}), glm::vec2(150, 570));
}

TEST_F(MinimapTest, HeadingAndMapRotationFollowTheSoldier) {
  // The heading keeps its sign: -90 is expected, not 270. The map's rotation equals it while the
  // map turns with the target and is 0 otherwise.
  soldier.transform.SetEulerAngles({0, -90, 0});
  EXPECT_NEAR(map.Heading(), -90.0f, 1e-4f);
  EXPECT_NEAR(map.MapRotation(), -90.0f, 1e-4f);
  map.rotateWithTarget = false;
  EXPECT_EQ(map.MapRotation(), 0.0f);
}

TEST_F(MinimapTest, MapAndMarkersAreAuthoredInSceneData) {
  engine.assets.Put<engine::Texture>("textures/ui/skull.png",
                                     engine::Texture::Solid("skull", 4, 4, engine::Color(1, 0, 0)));
  testsupport::LoadScene(engine, R"({ "objects": [
              { "name": "Player", "transform": { "position": [0, 0, 0] } },
              { "name": "Minimap", "components": [ { "type": "Minimap", "target": "/Player", "radius": 20,
                  "rotateWithTarget": false, "screenCentre": [100, 600], "screenRadius": 80 } ] },
              { "name": "Major", "transform": { "position": [0, 0, 10] }, "components": [
                  { "type": "MapMarker", "image": "textures/ui/skull.png", "color": [1, 0, 0], "size": 32 } ] } ] })",
                         "Map", 0, "scenes/map.json");
  // The fixture already made a map of its own. The places below come from radius 20 and a player
  // at the origin, so they hold just for the authored one.
  auto* scene = engine::FindObjectOfType<fx::Minimap>();
  ASSERT_NE(scene, nullptr);
  const auto points = scene->Markers();
  ASSERT_EQ(points.size(), 1u);
  // 10 / 20 = 0.5 up the map, and on the screen 600 + 0.5 * 80 = 640, since y grows upwards.
  EXPECT_EQ(points[0].position, glm::vec2(0, 0.5f));
  EXPECT_EQ(points[0].marker->image->Name(), "skull");
  EXPECT_EQ(points[0].marker->color, engine::Color(1, 0, 0));
  EXPECT_EQ(points[0].marker->size, 32.0f);
  EXPECT_EQ(points[0].marker->ScreenPosition(), glm::vec2(100, 640));
}

// Scaled with the screen, the map keeps its place from the top-left corner and its
// share of the screen's height; unscaled, it stays in the pixels it was given.
TEST_F(MinimapTest, ScaledWithTheScreenItKeepsItsCornerAndShareOfTheHeight) {
  map.screenCentre = {150.0f, 570.0f};
  map.screenRadius = 120.0f;
  // The scale is the height over 720. At 1920 x 1080 it is 1.5: x is 150 * 1.5 = 225, the distance
  // from the top grows from 150 to 225, so y is 1080 - 225 = 855, and the radius is 180. At 800 x
  // 600 the width plays no part: 600 / 720 turns 150 into 125 and 120 into 100.
  struct Case {
    int width, height;
    bool scaled;
    glm::vec2 centre;
    float radius;
  } cases[] = {
      {1280, 720, true, {150.0f, 570.0f}, 120.0f},
      {1920, 1080, true, {225.0f, 855.0f}, 180.0f},
      {800, 600, true, {125.0f, 475.0f}, 100.0f},
      {1920, 1080, false, {150.0f, 570.0f}, 120.0f},
  };
  for (const Case& c : cases) {
    engine::Screen::SetSize(c.width, c.height);
    map.scaleWithScreen = c.scaled;
    EXPECT_NEAR(map.ScreenCentre().x, c.centre.x, 1e-3f) << c.width << "x" << c.height;
    EXPECT_NEAR(map.ScreenCentre().y, c.centre.y, 1e-3f) << c.width << "x" << c.height;
    EXPECT_NEAR(map.ScreenRadius(), c.radius, 1e-3f) << c.width << "x" << c.height;
    const glm::vec2 rim = map.ToScreen({1.0f, 0.0f});
    EXPECT_NEAR(rim.x, c.centre.x + c.radius, 1e-3f) << "markers go with the map";
  }
  // The size is set through a static call, not on the fixture, so it is put back for later tests.
  // The EXPECT checks above do not leave the function, so a mismatch does not skip this.
  engine::Screen::SetSize(1280, 720);
}

} // namespace
} // namespace fxtest
