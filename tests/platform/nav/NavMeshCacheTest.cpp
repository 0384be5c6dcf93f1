/*
 * Checks when NavMeshCache hands back a mesh it already has and when it builds anew, by comparing
 * the returned meshes and its counters. Content decides: equal triangles in other memory are a
 * reuse, while one moved vertex or another agent radius means a build.
 */
#include "NavTestSupport.h"

#include "platform/nav/NavMeshCache.h"

#include <gtest/gtest.h>

namespace navtest {
namespace {

using nav::NavMeshCache;
using nav::NavMeshSettings;

TEST(NavMeshCache, SameGroundIsBuiltOnceAndAnythingDifferentIsBuiltAgain) {
  NavMeshCache cache;
  const Soup level = WallLevel();
  const auto first = cache.GetOrBuild(level.vertices, level.triangles, {});
  const Soup again = WallLevel(); // equal content, other memory
  const auto second = cache.GetOrBuild(again.vertices, again.triangles, {});
  EXPECT_EQ(first, second);
  EXPECT_EQ(cache.Builds(), 1u);
  EXPECT_EQ(cache.Reuses(), 1u);

  Soup moved = WallLevel();
  moved.vertices.back().x += 0.5f;
  NavMeshSettings wider;
  wider.agentRadius = 0.8f;
  EXPECT_NE(cache.GetOrBuild(moved.vertices, moved.triangles, {}), first);
  EXPECT_NE(cache.GetOrBuild(level.vertices, level.triangles, wider), first);
  EXPECT_EQ(cache.Builds(), 3u);
  // The two builds in between must not have pushed the first mesh out.
  EXPECT_EQ(cache.GetOrBuild(level.vertices, level.triangles, {}), first);
}

TEST(NavMeshCache, KeepsTheMostRecentlyUsedLevels) {
  NavMeshCache cache(2);
  const Soup a = Soup().Floor(4.0f), b = Soup().Floor(5.0f), c = Soup().Floor(6.0f);
  const auto meshA = cache.GetOrBuild(a.vertices, a.triangles, {});
  cache.GetOrBuild(b.vertices, b.triangles, {});
  cache.GetOrBuild(a.vertices, a.triangles, {}); // a is now fresher than b
  cache.GetOrBuild(c.vertices, c.triangles, {}); // b goes
  EXPECT_EQ(cache.Size(), 2u);
  // a has to be asked for before b: building b again needs room, and until this call a is older
  // than c and would be the one to go.
  EXPECT_EQ(cache.GetOrBuild(a.vertices, a.triangles, {}), meshA);
  const std::size_t builds = cache.Builds();
  cache.GetOrBuild(b.vertices, b.triangles, {});
  EXPECT_EQ(cache.Builds(), builds + 1);
}

} // namespace
} // namespace navtest
