/*
 * Builds navigation meshes from hand-made triangle soups and checks what queries on them answer.
 * Small factories turn heights, angles and single settings into inputs, Build turns an input into
 * a mesh, and the expected numbers follow from the geometry of the soup, with some slack for
 * approximation. Two parameterised suites run tables of cases: one compares path statuses as
 * ramps, steps and limits vary, the other expects std::invalid_argument with a telling message.
 * The thread comparison goes below Build to the builder itself, because it needs the raw Detour
 * tiles.
 */
#include "NavTestSupport.h"

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuilder.h"

#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <stdexcept>

namespace navtest {
namespace {

using nav::NavMesh;
using nav::NavMeshPathStatus;
using nav::NavMeshSettings;

std::shared_ptr<NavMesh> Build(const Soup& soup, const NavMeshSettings& settings = {}) {
  return NavMesh::Build(soup.vertices, soup.triangles, settings);
}

// Whether the segment a-b passes through the rectangle [lo, hi] on the ground.
bool CrossesFootprint(glm::vec2 a, glm::vec2 b, glm::vec2 lo, glm::vec2 hi) {
  // Samples 201 points, both ends included. A 10 m leg is probed every 5 cm, far finer than the
  // 0.5 m wall, but a very long leg could step over a thin footprint. The comparisons are strict,
  // so a leg that runs along the border does not count as crossing.
  for (int i = 0; i <= 200; ++i) {
    const glm::vec2 p = a + (b - a) * (static_cast<float>(i) / 200.0f);
    if (p.x > lo.x && p.x < hi.x && p.y > lo.y && p.y < hi.y) {
      return true;
    }
  }
  return false;
}

TEST(NavMeshPaths, GoAroundTheWallAndStopAtUnclimbableBlocks) {
  const auto mesh = Build(WallLevel());
  ASSERT_FALSE(mesh->IsEmpty());

  const auto around = mesh->CalculatePath({-5, 0, 0}, {5, 0, 0});
  ASSERT_EQ(around.status, NavMeshPathStatus::Complete);
  ASSERT_GE(around.corners.size(), 3u) << "a straight line would go through the wall";
  EXPECT_LT(Horizontal(around.corners.front(), {-5, 0, 0}), 0.1f);
  EXPECT_LT(Horizontal(around.corners.back(), {5, 0, 0}), 0.1f);
  // The straight distance is 10 m. Even a path through the wall's end at (0, 4) measures 2 *
  // sqrt(25 + 16), about 12.8 m, so anything near 10 means the wall was ignored.
  EXPECT_GT(around.Length(), 10.0f + 1.0f);
  for (std::size_t i = 1; i < around.corners.size(); ++i) {
    const glm::vec3 a = around.corners[i - 1], b = around.corners[i];
    // The y of these 2D points is world z, both for the leg and for the wall's rectangle.
    EXPECT_FALSE(CrossesFootprint({a.x, a.z}, {b.x, b.z}, {-kWallHalfThickness, -kWallHalfLength},
                                  {kWallHalfThickness, kWallHalfLength}))
        << "leg " << i << " cuts through the wall";
  }

  // The top of the block is walkable but out of reach from the floor.
  const auto toTop = mesh->CalculatePath({-5, 0, 0}, {6, 3, 6});
  EXPECT_EQ(toTop.status, NavMeshPathStatus::Partial);
  ASSERT_FALSE(toTop.corners.empty());
  EXPECT_NEAR(toTop.corners.back().y, 0.0f, 0.3f) << "the walk ends on the floor beside the block";
  // The goal is the block's centre, 3 m in from its sides and about 4.24 m from its corners, so
  // 4.5 m accepts a stop close beside the block and rejects one farther off.
  EXPECT_LT(Horizontal(toTop.corners.back(), {6, 0, 6}), 4.5f);

  // Nowhere near any ground.
  EXPECT_EQ(mesh->CalculatePath({-5, 0, 0}, {60, 0, 60}).status, NavMeshPathStatus::Invalid);
  // The far point is tried as goal and as start, because either end without ground nearby must
  // make the path invalid.
  EXPECT_EQ(mesh->CalculatePath({60, 0, 60}, {-5, 0, 0}).status, NavMeshPathStatus::Invalid);
}

NavMeshSettings Slope(float degrees) {
  NavMeshSettings s;
  s.maxSlope = degrees;
  return s;
}

NavMeshSettings Climb(float metres) {
  NavMeshSettings s;
  s.maxClimb = metres;
  return s;
}

// One row of the table: the ground, the limits it is built with, and how far a path to the goal
// should get.
struct Terrain {
  const char* what;
  Soup soup;
  NavMeshSettings settings;
  glm::vec3 goal; // reached from the floor at x = -4
  NavMeshPathStatus expected;
};

// GoogleTest finds this overload by the argument's namespace and prints the row's title; without
// it a failing case would be shown as raw bytes.
void PrintTo(const Terrain& c, std::ostream* out) {
  *out << c.what;
}

// A ramp from the floor's edge up to a platform that nothing else reaches.
Soup RampUpTo(float height) {
  Soup soup;
  // The ramp starts at the floor's edge, x = 5, and runs 3 m to the platform at x = 8, so the
  // height sets the angle: 1.73 / 3 gives 30 degrees and 5.2 / 3 gives 60.
  soup.Floor(5.0f).Ramp(5.0f, 0.0f, 8.0f, height, 5.0f);
  soup.Box({8.0f, 0.0f, -5.0f}, {12.0f, height, 5.0f});
  return soup;
}

// A block to step up onto from the floor.
Soup StepOf(float height) {
  Soup soup;
  soup.Floor(5.0f);
  // The block begins exactly where the floor ends, so its vertical side is the one way up and the
  // height alone decides the case.
  soup.Box({5.0f, 0.0f, -5.0f}, {10.0f, height, 5.0f});
  return soup;
}

class NavMeshTerrain : public ::testing::TestWithParam<Terrain> {};

TEST_P(NavMeshTerrain, SettingsDecideWhereTheAgentCanGo) {
  const Terrain& t = GetParam();
  const auto path = Build(t.soup, t.settings)->CalculatePath({-4, 0, 0}, t.goal);
  EXPECT_EQ(path.status, t.expected) << t.what << ": got " << nav::ToString(path.status);
}

// Neighbouring rows differ in one thing, the geometry or the limit, so a wrong status points at
// the setting concerned. Where the limit forbids the climb the status is Partial, not Invalid,
// since the goal itself lies on walkable ground. The tests are named by index because GoogleTest
// allows no spaces or punctuation in the names.
INSTANTIATE_TEST_SUITE_P(
    Nav, NavMeshTerrain,
    ::testing::Values(
        Terrain{"30 degree ramp, 45 allowed", RampUpTo(1.73f), {}, {10, 1.73f, 0}, NavMeshPathStatus::Complete},
        Terrain{"60 degree ramp, 45 allowed", RampUpTo(5.2f), {}, {10, 5.2f, 0}, NavMeshPathStatus::Partial},
        Terrain{"30 degree ramp, 20 allowed", RampUpTo(1.73f), Slope(20), {10, 1.73f, 0}, NavMeshPathStatus::Partial},
        Terrain{"0.3 m step, 0.4 climb", StepOf(0.3f), {}, {8, 0.3f, 0}, NavMeshPathStatus::Complete},
        Terrain{"0.6 m step, 0.4 climb", StepOf(0.6f), {}, {8, 0.6f, 0}, NavMeshPathStatus::Partial},
        Terrain{"0.6 m step, 0.8 climb", StepOf(0.6f), Climb(0.8f), {8, 0.6f, 0}, NavMeshPathStatus::Complete}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(NavMeshQueries, NearestPointAndWalksAlongTheGround) {
  const auto mesh = Build(WallLevel());

  const auto above = mesh->SamplePosition({-5, 1.0f, 2}, 2.0f);
  ASSERT_TRUE(above.hit);
  EXPECT_NEAR(above.position.y, 0.0f, 0.2f);
  EXPECT_NEAR(above.position.x, -5.0f, 0.05f);
  EXPECT_NEAR(above.distance, 1.0f, 0.2f);
  // Same point as above with a shorter reach: the ground is 1 m down, so 2 m finds it and 0.5 m
  // does not.
  EXPECT_FALSE(mesh->SamplePosition({-5, 1.0f, 2}, 0.5f).hit) << "the ground is a metre below";
  EXPECT_FALSE(mesh->SamplePosition({40, 0, 0}, 5.0f).hit);
  // Inside the wall's footprint: the nearest ground is beside it, clear of the wall by the agent's radius.
  const auto inWall = mesh->SamplePosition({0, 0, 0}, 2.0f);
  ASSERT_TRUE(inWall.hit);
  // Either side of the wall is equally near, hence the absolute value. The clearance asked for is
  // 0.4, a little under the 0.5 used for the ray below, to leave room for rounding in the mesh.
  EXPECT_GE(std::abs(inWall.position.x), kWallHalfThickness + 0.4f);

  const auto blocked = mesh->Raycast({-5, 0, 0}, {5, 0, 0});
  EXPECT_TRUE(blocked.hit);
  EXPECT_NEAR(blocked.position.x, -kWallHalfThickness - 0.5f, 0.3f) << "stops a radius before the wall";
  EXPECT_LT(blocked.normal.x, -0.9f) << "the edge faces back toward the start";
  // The walk starts 5 m from the wall's middle and stops at about x = -0.75, so it covers roughly
  // 5 - 0.25 - 0.5 = 4.25 m.
  EXPECT_NEAR(blocked.distance, 5.0f - kWallHalfThickness - 0.5f, 0.3f);

  // At z = -6 the line passes 2 m beyond the wall's end at z = -4. Without a hit, the result still
  // carries the end point and the full length.
  const auto open = mesh->Raycast({-5, 0, -6}, {5, 0, -6});
  EXPECT_FALSE(open.hit);
  EXPECT_NEAR(open.position.x, 5.0f, 0.01f);
  EXPECT_NEAR(open.distance, 10.0f, 0.05f);

  EXPECT_TRUE(mesh->Raycast({40, 0, 0}, {41, 0, 0}).hit) << "a walk that starts off the mesh goes nowhere";
}

TEST(NavMeshBuild, EitherWindingIsWalkableAndALargeLevelIsTiled) {
  Soup down = Soup().Floor(5.0f);
  // Swapping two indices in both triangles turns {0, 2, 1} into {0, 1, 2} and {0, 3, 2} into {0,
  // 2, 3}, so the floor now faces down.
  std::swap(down.triangles[1], down.triangles[2]);
  std::swap(down.triangles[4], down.triangles[5]);
  EXPECT_EQ(Build(down)->CalculatePath({-3, 0, 0}, {3, 0, 3}).status, NavMeshPathStatus::Complete);

  const auto wide = Build(Soup().Floor(60.0f));
  EXPECT_GT(wide->TileCount(), 4);
  const auto across = wide->CalculatePath({-55, 0, -55}, {55, 0, 55});
  EXPECT_EQ(across.status, NavMeshPathStatus::Complete);
  // Nothing stands on the floor, so the path across the tile borders must stay as short as the
  // straight diagonal, about 155.6 m.
  EXPECT_NEAR(across.Length(), glm::distance(glm::vec3(-55, 0, -55), glm::vec3(55, 0, 55)), 0.5f);
}

// The tiles of a large level are made on several threads: the mesh must be the one a
// single thread makes, tile for tile and byte for byte, at the same references.
TEST(NavMeshBuild, TilesMadeOnSeveralThreadsMakeTheSameMesh) {
  Soup level = WallLevel();
  level.Floor(40.0f, -0.5f).Box({-30, 0, -30}, {-26, 1.5f, 20});
  NavMeshSettings settings;
  settings.tileSize = 16; // many small tiles
  const nav::DetourMeshPtr one = nav::NavMeshBuilder(settings, 1).Build(level.vertices, level.triangles);
  for (const std::size_t workers : {std::size_t{2}, std::size_t{5}}) {
    const nav::DetourMeshPtr many = nav::NavMeshBuilder(settings, workers).Build(level.vertices, level.triangles);
    ASSERT_EQ(many->getMaxTiles(), one->getMaxTiles());
    int tiles = 0;
    for (int i = 0; i < one->getMaxTiles(); ++i) {
      // The cast picks the const overload of getTile, the public one in Detour; the non-const one
      // is private.
      const dtMeshTile* a = static_cast<const dtNavMesh&>(*one).getTile(i);
      const dtMeshTile* b = static_cast<const dtNavMesh&>(*many).getTile(i);
      ASSERT_EQ(a->header != nullptr, b->header != nullptr) << "tile " << i;
      // A tile slot without a header is unused. Both meshes must leave the same slots empty, which
      // the assertion before this has settled.
      if (a->header == nullptr) {
        continue;
      }
      ++tiles;
      EXPECT_EQ(one->getTileRef(a), many->getTileRef(b)) << "tile " << i;
      ASSERT_EQ(a->dataSize, b->dataSize) << "tile " << i;
      // The sizes were asserted equal first, so the comparison reads within both blocks.
      EXPECT_EQ(std::memcmp(a->data, b->data, static_cast<std::size_t>(a->dataSize)), 0)
          << "tile " << i << " with " << workers << " threads";
    }
    // Guards against an empty comparison: with no tiles in use the loop would pass without having
    // compared anything.
    EXPECT_GT(tiles, 40) << "the level is cut into many tiles";
  }
}

TEST(NavMeshBuild, NoTrianglesMakeAnEmptyMesh) {
  // Having no triangles is not an error: the result is a mesh that answers queries with no hit or
  // Invalid, unlike the malformed inputs further down, which throw.
  const auto mesh = Build(Soup());
  EXPECT_TRUE(mesh->IsEmpty());
  EXPECT_FALSE(mesh->SamplePosition({0, 0, 0}, 10.0f).hit);
  EXPECT_EQ(mesh->CalculatePath({0, 0, 0}, {1, 0, 1}).status, NavMeshPathStatus::Invalid);
}

// An input that must be refused, with a piece of text that the exception's message has to contain.
struct BadInput {
  const char* what;
  Soup soup;
  NavMeshSettings settings;
  const char* message;
};

void PrintTo(const BadInput& c, std::ostream* out) {
  *out << c.what;
}

class NavMeshRefused : public ::testing::TestWithParam<BadInput> {};

TEST_P(NavMeshRefused, WithAReason) {
  const BadInput& b = GetParam();
  try {
    Build(b.soup, b.settings);
    // Reached when nothing was thrown. An exception of another type is not caught here, and
    // GoogleTest reports it as a failure of the test.
    FAIL() << b.what << ": was built";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << b.what << ": " << e.what();
  }
}

Soup WithTriangles(std::vector<int> triangles) {
  Soup soup = Soup().Floor(5.0f);
  // The floor's four vertices stay, so 0 to 3 are the valid indices and 4 is the first one
  // outside.
  soup.triangles = std::move(triangles);
  return soup;
}

Soup WithVertex(glm::vec3 v) {
  Soup soup = Soup().Floor(5.0f);
  // Vertex 0 belongs to both of the floor's triangles, so the bad point is one the mesh really
  // uses.
  soup.vertices[0] = v;
  return soup;
}

NavMeshSettings Radius(float r) {
  NavMeshSettings s;
  s.agentRadius = r;
  return s;
}

// The first four rows break the geometry and the last three a setting. For a setting the message
// need only name the field, so its wording can change freely.
INSTANTIATE_TEST_SUITE_P(
    Nav, NavMeshRefused,
    ::testing::Values(
        BadInput{"index past the vertices", WithTriangles({0, 1, 4}), {}, "triangle index 4 is outside"},
        BadInput{"negative index", WithTriangles({0, -1, 2}), {}, "triangle index -1 is outside"},
        BadInput{"loose indices", WithTriangles({0, 1, 2, 3}), {}, "three indices a triangle"},
        BadInput{"not a point", WithVertex({std::numeric_limits<float>::quiet_NaN(), 0, 0}), {}, "not a finite point"},
        BadInput{"no radius", Soup().Floor(5.0f), Radius(0.0f), "agentRadius"},
        BadInput{"a wall for a floor", Soup().Floor(5.0f), Slope(90.0f), "maxSlope"},
        BadInput{"a negative climb", Soup().Floor(5.0f), Climb(-1.0f), "maxClimb"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

} // namespace
} // namespace navtest
