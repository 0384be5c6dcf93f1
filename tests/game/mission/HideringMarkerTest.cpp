/*
 * Checks that a group of marker images waits one second of game time, then switches off the image
 * that belongs to the current base and scales every marker to 2.5. Each test stores a base number
 * in the preferences, builds a group with Make, steps time, and reads the children back through
 * Hidden; the parameterized test also checks the sizes with AllScaled. Time is sampled on both
 * sides of the one-second mark, so a change that comes too early fails as surely as one that never
 * comes.
 */
#include "MissionTestSupport.h"

#include "game/mission/hideringmarker.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Image.h"

#include <string>

namespace missiontest {
namespace {

// A group of sixteen marker images, one per place drawn on the base map.
class MarkerGroup : public MissionFixture {
protected:
  void SetUp() override { ASSERT_TRUE(engine->scenes.LoadNow(0)); }
  // The time scale outlives a test body, and the slow-motion test leaves it at 0.5, so it is put
  // back here.
  void TearDown() override { engine::Time::SetScale(1.0); }

  engine::GameObject& Make() {
    engine::GameObject& group = engine::CreateObject("BaseMarkers");
    for (int i = 0; i < 16; ++i) {
      engine::CreateObject("Marker" + std::to_string(i), &group).AddComponent<engine::Image>();
    }
    // Added after the sixteen children, so the group is complete before the component exists.
    group.AddComponent<game::hideringmarker>();
    return group;
  }
  // The children whose image is off, and whether every child is still at scale 1.
  static std::vector<int> Hidden(const engine::GameObject& group) {
    std::vector<int> hidden;
    for (std::size_t i = 0; i < group.ChildCount(); ++i) {
      if (!group.Child(i).GetComponent<engine::Image>()->IsEnabled()) {
        hidden.push_back(static_cast<int>(i));
      }
    }
    return hidden;
  }
  static bool AllScaled(const engine::GameObject& group, float scale) {
    for (std::size_t i = 0; i < group.ChildCount(); ++i) {
      // Exact float comparison works because 1 and 2.5 have exact binary representations; a scale
      // such as 0.1 reached by arithmetic might need a tolerance.
      if (group.Child(i).transform.LocalScale() != glm::vec3(scale)) {
        return false;
      }
    }
    return true;
  }
};

struct BaseCase {
  int base;
  std::vector<int> hidden;
};
// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter in failure
// messages.
void PrintTo(const BaseCase& c, std::ostream* os) {
  *os << "base " << c.base;
}

class MarkerGroupAtBase : public MarkerGroup, public ::testing::WithParamInterface<BaseCase> {};

TEST_P(MarkerGroupAtBase, ASecondAfterCreationHidesTheCurrentBaseAndEnlargesEveryMarker) {
  const BaseCase& c = GetParam();
  // A different base is stored while the group is made, so a component that read it at creation
  // would hide marker 0 in every case and fail for bases 2 to 9.
  prefs->SetInt("CurrentBase", 1);
  engine::GameObject& group = Make();
  prefs->SetInt("CurrentBase", c.base); // read when the second is up
  Seconds(0.9);
  EXPECT_TRUE(Hidden(group).empty());
  EXPECT_TRUE(AllScaled(group, 1.0f));
  Seconds(0.2);
  EXPECT_EQ(Hidden(group), c.hidden);
  EXPECT_TRUE(AllScaled(group, 2.5f));
}

// Bases 0 and 9 lie just outside the range 1 to 8: they hide nothing, yet the markers must still
// grow.
INSTANTIATE_TEST_SUITE_P(Mission, MarkerGroupAtBase,
                         ::testing::Values(BaseCase{1, {0}}, BaseCase{2, {3}}, BaseCase{3, {6}}, BaseCase{4, {8}},
                                           BaseCase{5, {9}}, BaseCase{6, {10}}, BaseCase{7, {13}}, BaseCase{8, {15}},
                                           BaseCase{0, {}}, BaseCase{9, {}}),
                         [](const auto& info) { return "Base" + std::to_string(info.param.base); });

// The second is one of game time: in slow motion it lasts longer.
TEST_F(MarkerGroup, WaitsASecondOfGameTime) {
  prefs->SetInt("CurrentBase", 2);
  engine::Time::SetScale(0.5);
  Frames(1);
  engine::GameObject& group = Make();
  Seconds(1.5);
  EXPECT_TRUE(Hidden(group).empty()) << "0.75 s of game time";
  // 1.5 s plus 0.6 s is 2.1 s of stepped time, which at half speed is 1.05 s of game time, just
  // past the mark.
  Seconds(0.6);
  EXPECT_EQ(Hidden(group), std::vector<int>{3});
}

} // namespace
} // namespace missiontest
