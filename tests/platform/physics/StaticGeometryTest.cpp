/*
 * Checks that CollectStaticGeometry turns the colliders under an object into one world-space
 * triangle mesh that agrees with what the physics collides with. The tests build objects of known
 * size, collect them, and compare vertices, winding and counts with values worked out by hand; the
 * terrain is also compared with real raycasts. Corner and NormalOf read the mesh through its index
 * list, and ExpectClosedOutwardSurface builds on them for boxes, balls and capsules. A PhysicsTest
 * is made before any object and lives to the end of the test.
 */
#include "PhysicsTestSupport.h"

#include "platform/engine/render/Terrain.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/StaticGeometry.h"
#include "platform/physics/TerrainCollider.h"

#include <gtest/gtest.h>

namespace physicstest {
namespace {

// Both lookups use at(), so a bad index throws and fails the test instead of reading past the end;
// a negative index becomes a huge one in the cast and throws too. k is 0, 1 or 2.
glm::vec3 Corner(const StaticGeometry& g, std::size_t triangle, int k) {
  return g.vertices.at(static_cast<std::size_t>(g.triangles.at(3 * triangle + k)));
}

// Left unnormalised on purpose of its callers: the length is twice the triangle's area, and the
// direction follows the order of the corners, so swapping two of them flips it.
glm::vec3 NormalOf(const StaticGeometry& g, std::size_t triangle) {
  const glm::vec3 a = Corner(g, triangle, 0), b = Corner(g, triangle, 1), c = Corner(g, triangle, 2);
  return glm::cross(b - a, c - a);
}

// Every triangle has an area and faces away from `inside`.
void ExpectClosedOutwardSurface(const StaticGeometry& g, const glm::vec3& inside, const std::string& what) {
  // A failed ASSERT leaves only this function, not the test that called it. Without whole triples
  // the division in the loop would silently skip the leftover indices.
  ASSERT_EQ(g.triangles.size() % 3, 0u) << what;
  for (std::size_t t = 0; t < g.triangles.size() / 3; ++t) {
    const glm::vec3 n = NormalOf(g, t);
    const glm::vec3 centroid = (Corner(g, t, 0) + Corner(g, t, 1) + Corner(g, t, 2)) / 3.0f;
    ASSERT_GT(glm::length(n), 1e-6f) << what << ": triangle " << t << " has no area";
    // The sign is a sound test of facing only for a convex shape with `inside` within it, since
    // there an outward face points away from any inner point.
    EXPECT_GT(glm::dot(n, centroid - inside), 0.0f) << what << ": triangle " << t << " faces inwards";
  }
}

TEST(StaticGeometry, ABoxGivesItsEightWorldCornersAndTwelveOutwardTriangles) {
  PhysicsTest test;
  GameObject& block = CreateObject("Block");
  block.transform.SetPosition({5, 1, 0});
  // The quarter turn about y and the uneven scale make the result depend on the order of scale,
  // rotation and translation. The size 1 x 2 x 3 becomes 2 x 2 x 3, then the 3 along z turns to
  // lie along x.
  block.transform.SetEulerAngles({0, 90, 0});
  block.transform.SetLocalScale({2, 1, 1});
  auto& box = block.AddComponent<BoxCollider>();
  box.size = {1, 2, 3};
  box.center = {0, 0.5f, 0};
  const StaticGeometry g = CollectStaticGeometry(block);
  ASSERT_EQ(g.vertices.size(), 8u);
  ASSERT_EQ(g.triangles.size(), 36u);
  // Scaled to 2 x 2 x 3, centred 0.5 up, turned a quarter so its length lies along x.
  for (const glm::vec3& v : g.vertices) {
    // Taking the absolute distance from the centre lets one check fit both ends: x is 5 plus or
    // minus 3 / 2, y is 1 + 0.5 plus or minus 2 / 2, and z is 0 plus or minus 2 / 2.
    EXPECT_NEAR(std::abs(v.x - 5.0f), 1.5f, 1e-4f);
    EXPECT_NEAR(std::abs(v.y - 1.5f), 1.0f, 1e-4f);
    EXPECT_NEAR(std::abs(v.z), 1.0f, 1e-4f);
  }
  ExpectClosedOutwardSurface(g, {5, 1.5f, 0}, "box");
}

struct RoundShape {
  const char* what;
  std::function<void(GameObject&)> add;
  glm::vec3 axis; // of the capsule's length (zero for a ball)
  // World sizes after scaling. halfLength runs from the middle to the centre of a half sphere, so
  // it leaves out the round ends.
  float radius, halfLength;
};

class RoundShapes : public ::testing::TestWithParam<RoundShape> {};

TEST_P(RoundShapes, LieOnTheirSurfaceAndFaceOutwards) {
  const RoundShape& s = GetParam();
  PhysicsTest test;
  GameObject& o = CreateObject("Round");
  o.transform.SetPosition({1, 2, 3});
  s.add(o);
  const StaticGeometry g = CollectStaticGeometry(o);
  ASSERT_FALSE(g.triangles.empty());
  const glm::vec3 centre{1, 2, 3};
  for (const glm::vec3& v : g.vertices) {
    // Distance from the segment between the two half-sphere centres.
    const float along = glm::clamp(glm::dot(v - centre, s.axis), -s.halfLength, s.halfLength);
    // For the capsule along x, the tip (3, 2, 3) lies 2 along the axis, is clamped to 1.5, and so
    // measures 0.5 from the segment, its radius. A ball has a zero axis, which leaves the plain
    // distance from the centre.
    EXPECT_NEAR(glm::length(v - (centre + s.axis * along)), s.radius, 1e-4f) << s.what;
  }
  ExpectClosedOutwardSurface(g, centre, s.what);
}

INSTANTIATE_TEST_SUITE_P(Physics, RoundShapes,
                         ::testing::Values(RoundShape{"ball scaled by its largest axis",
                                                      [](GameObject& o) {
                                                        // A ball stays round under an uneven scale: the
                                                        // largest factor wins, so 0.5 * 3 gives the expected
                                                        // radius 1.5.
                                                        o.transform.SetLocalScale({1, 3, 2});
                                                        o.AddComponent<SphereCollider>().radius = 0.5f;
                                                      },
                                                      glm::vec3(0), 1.5f, 0},
                                           RoundShape{"upright capsule",
                                                      [](GameObject& o) { o.AddComponent<CapsuleCollider>(); },
                                                      glm::vec3(0, 1, 0), 0.5f, 0.5f},
                                           RoundShape{"capsule along x",
                                                      [](GameObject& o) {
                                                        auto& c = o.AddComponent<CapsuleCollider>();
                                                        c.axis = 0;
                                                        // The height includes both round ends: 4 / 2 - 0.5
                                                        // leaves the expected half length 1.5.
                                                        c.height = 4;
                                                      },
                                                      glm::vec3(1, 0, 0), 0.5f, 1.5f},
                                           RoundShape{"capsule along z, shorter than its width",
                                                      [](GameObject& o) {
                                                        auto& c = o.AddComponent<CapsuleCollider>();
                                                        c.axis = 2;
                                                        // 0.2 / 2 - 0.5 would be negative, so the half
                                                        // length stops at 0 and the capsule becomes a ball
                                                        // of radius 0.5.
                                                        c.height = 0.2f;
                                                      },
                                                      glm::vec3(0, 0, 1), 0.5f, 0}));

// A 3 x 3 terrain, 10 m square and 4 m high, at x 100; the middle sample raised.
GameObject& Hill() {
  GameObject& land = CreateObject("Land");
  land.transform.SetPosition({100, 0, 0});
  auto& terrain = land.AddComponent<Terrain>();
  terrain.size = {10, 4, 10};
  // Heights are fractions of size.y, with x running fastest and then z. The three uneven values
  // make swapped axes show up.
  terrain.SetHeights(3, {0, 0, 0.25f, 0, 1, 0, 0.5f, 0, 0});
  land.AddComponent<TerrainCollider>();
  return land;
}

TEST(StaticGeometry, ATerrainGivesItsGridOfSamplesFacingUp) {
  PhysicsTest test;
  const StaticGeometry g = CollectStaticGeometry(Hill());
  ASSERT_EQ(g.vertices.size(), 9u);
  ASSERT_EQ(g.triangles.size(), 2u * 4u * 3u);
  // Samples lie 10 / 2 = 5 m apart and vertex i is at column i % 3, row i / 3. Vertex 2 is the far
  // end in x with height 0.25 * 4 = 1, and vertex 6 the far end in z with 0.5 * 4 = 2.
  EXPECT_EQ(g.vertices[0], glm::vec3(100, 0, 0));
  EXPECT_EQ(g.vertices[2], glm::vec3(110, 1, 0));
  EXPECT_EQ(g.vertices[4], glm::vec3(105, 4, 5));
  EXPECT_EQ(g.vertices[6], glm::vec3(100, 2, 10));
  for (std::size_t t = 0; t < 8; ++t) {
    EXPECT_GT(NormalOf(g, t).y, 0.0f) << "triangle " << t;
  }
}

// A cell's four corners need not lie in one plane, so the diagonal that splits it matters. At x
// 103, z 3.9 one diagonal gives a height of 2.4 and the other 1.52, far beyond the tolerance.
TEST(StaticGeometry, TheTerrainTrianglesAreTheOnesThingsCollideWith) {
  PhysicsTest test;
  GameObject& land = Hill();
  const StaticGeometry g = CollectStaticGeometry(land);
  // Drop rays over the cells and compare with the collected surface under each point.
  for (float x : {101.0f, 103.0f, 104.5f, 106.0f, 108.5f}) {
    for (float z : {0.7f, 3.9f, 5.5f, 8.1f}) {
      RaycastHit hit;
      // Starts at 20, well above the 4 m peak, so that the first thing met is the terrain's
      // surface.
      ASSERT_TRUE(Physics::Raycast({x, 20, z}, {0, -1, 0}, hit)) << x << "," << z;
      bool found = false;
      for (std::size_t t = 0; t < g.triangles.size() / 3 && !found; ++t) {
        const glm::vec3 a = Corner(g, t, 0), b = Corner(g, t, 1), c = Corner(g, t, 2);
        // Barycentric weights in the ground plane.
        const float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
        // d is twice the signed area of the triangle seen from above. Dividing by it makes the
        // weights positive inside, whichever way the corners run.
        const float wa = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / d;
        const float wb = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / d;
        const float wc = 1.0f - wa - wb;
        // Zero counts as inside, so a point on a shared edge still finds a triangle; the loop then
        // stops at the first one.
        if (wa >= 0 && wb >= 0 && wc >= 0) {
          found = true;
          EXPECT_NEAR(hit.point.y, wa * a.y + wb * b.y + wc * c.y, 1e-3f) << "at " << x << "," << z;
        }
      }
      EXPECT_TRUE(found) << x << "," << z;
    }
  }
}

TEST(StaticGeometry, OnlyUnmovingSolidsCount) {
  PhysicsTest test;
  GameObject& level = CreateObject("Level");
  auto addBox = [&](const std::string& name) -> GameObject& {
    GameObject& o = level.AddChild(name);
    o.AddComponent<BoxCollider>();
    return o;
  };
  addBox("Wall");
  // Kinematic bodies count as static geometry here, although they have a Rigidbody; the dynamic
  // crate below does not.
  addBox("Lift").AddComponent<Rigidbody>().isKinematic = true;
  addBox("Crate").AddComponent<Rigidbody>();
  addBox("Zone").GetComponent<BoxCollider>()->isTrigger = true;
  addBox("Hidden").SetActive(false);
  addBox("Off").GetComponent<BoxCollider>()->SetEnabled(false);
  GameObject& rider = level.FindByPath("Crate")->AddChild("Rider"); // moves with the crate
  rider.AddComponent<SphereCollider>();
  GameObject& ramp = level.AddChild("Ramp");
  auto& mesh = ramp.AddComponent<MeshCollider>();
  mesh.vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
  mesh.triangles = {0, 1, 2};

  const StaticGeometry g = CollectStaticGeometry(level);
  EXPECT_EQ(g.vertices.size(), 8u + 8u + 3u) << "the wall, the kinematic lift and the ramp";
  EXPECT_EQ(g.triangles.size(), (12u + 12u + 1u) * 3u);
  // The ramp was added last and nothing moves it, so the mesh's own last vertex ends the list
  // unchanged.
  EXPECT_EQ(glm::vec3(g.vertices.back()), glm::vec3(1, 0, 0));
  for (int index : g.triangles) {
    // The cast turns a negative index into a huge value, so this one comparison covers both ends
    // of the range.
    EXPECT_LT(static_cast<std::size_t>(index), g.vertices.size());
  }
}

} // namespace
} // namespace physicstest
