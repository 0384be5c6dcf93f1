/*
 * Checks the group calls of Tweens: which tweens they reach, in what order, and what count they
 * return. The fixture builds a small tree with six tweens that neither start nor remove
 * themselves, so a tween moves only when a test asks. Two views are compared with the expected
 * names: the finished list, filled by completion listeners, and PlayingAnywhere, which reads the
 * current state of the whole tree.
 */
#include "platform/engine/EngineTestSupport.h"

#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/Tweens.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

using Strings = std::vector<std::string>;

// Panel               blink
//   Frame             slide, blink
//     Glow            blink
//   Hidden (inactive) blink
// Other               blink
class TweensTest : public ::testing::Test {
protected:
  TweensTest() {
    hidden.SetActive(false);
    Add(panel, "blink");
    Add(frame, "slide");
    Add(frame, "blink");
    Add(glow, "blink");
    Add(hidden, "blink");
    Add(other, "blink");
  }

  void Add(GameObject& object, const std::string& id) {
    Tween& t = object.AddComponent<Tween>();
    t.id = id;
    t.to = Tween::Value::Vector({1.0f, 0.0f, 0.0f});
    t.autoPlay = false;
    t.autoKill = false;
    // The id is captured by value because the parameter ends with this call, while the object is
    // captured by reference and must outlive the tween's listener.
    t.onComplete.AddListener([this, &object, id] { finished.push_back(object.name + " " + id); });
  }

  static Strings Playing(const std::vector<Tween*>& tweens) {
    Strings names;
    for (Tween* t : tweens) {
      if (t->IsPlaying()) {
        names.push_back(t->Owner().name + " " + t->id);
      }
    }
    return names;
  }
  // Inactive objects are included here, so a tween wrongly started on Hidden would show up in the
  // comparison.
  Strings PlayingAnywhere() const { return Playing(Tweens::Under(root, Search::IncludeInactive)); }

  // Members initialise in declaration order: the engine support comes first, and each object is
  // made from one declared above it.
  EngineTest test;
  GameObject& root = CreateObject("Root");
  GameObject& panel = root.AddChild("Panel");
  GameObject& frame = panel.AddChild("Frame");
  GameObject& glow = frame.AddChild("Glow");
  GameObject& hidden = panel.AddChild("Hidden");
  GameObject& other = root.AddChild("Other");
  Strings finished;
};

TEST_F(TweensTest, EverythingUnderAnObjectGoesInHierarchyOrder) {
  EXPECT_EQ(Tweens::CompleteAllUnder(panel), 4u);
  EXPECT_EQ(finished, (Strings{"Panel blink", "Frame slide", "Frame blink", "Glow blink"}))
      << "depth first, parents first, an object's tweens in component order; inactive objects skipped";

  finished.clear();
  // The first pass left four tweens finished, so they are started afresh before being completed
  // again; Hidden's tween joins for the first time.
  Tweens::RestartAllUnder(panel, Search::IncludeInactive);
  Tweens::CompleteAllUnder(panel, Search::IncludeInactive);
  EXPECT_EQ(finished, (Strings{"Panel blink", "Frame slide", "Frame blink", "Glow blink", "Hidden blink"}));
}

TEST_F(TweensTest, PlayPauseAndRewindReachTheTweensAsked) {
  EXPECT_EQ(Tweens::PlayAll(frame), 2u);
  EXPECT_EQ(PlayingAnywhere(), (Strings{"Frame slide", "Frame blink"})) << "the object's own tweens only";

  Tweens::PauseAll(frame);
  EXPECT_EQ(Tweens::PlayAllUnder(panel), 4u);
  EXPECT_EQ(PlayingAnywhere(), (Strings{"Panel blink", "Frame slide", "Frame blink", "Glow blink"}));

  // Three, not four: the blinks of Panel, Frame and Glow match, Hidden is skipped as inactive, and
  // Frame's slide keeps playing.
  EXPECT_EQ(Tweens::PauseById(panel, "blink"), 3u);
  EXPECT_EQ(PlayingAnywhere(), (Strings{"Frame slide"}));

  Tweens::PauseAllUnder(root, Search::IncludeInactive);
  EXPECT_EQ(Tweens::PlayById(root, "blink", Search::IncludeInactive), 5u);
  EXPECT_EQ(PlayingAnywhere(), (Strings{"Panel blink", "Frame blink", "Glow blink", "Hidden blink", "Other blink"}));

  test.engine->Run(30);
  Tweens::RewindAllUnder(root, Search::IncludeInactive);
  EXPECT_TRUE(PlayingAnywhere().empty()) << "rewound tweens are held";
  for (GameObject* o : {&panel, &frame, &glow, &hidden, &other}) {
    EXPECT_FLOAT_EQ(o->transform.LocalPosition().x, 0.0f) << o->name;
  }
}

TEST_F(TweensTest, AFinishedMarkerIsRewoundAndPlayedAgain) {
  Tweens::PlayAllUnder(glow);
  test.engine->Run(60);
  EXPECT_EQ(finished, (Strings{"Glow blink"}));

  Tweens::PlayAllUnder(glow);
  test.engine->Run(60);
  EXPECT_EQ(finished.size(), 1u) << "playing a finished tween does nothing";

  Tweens::RewindAllUnder(glow);
  Tweens::PlayAllUnder(glow);
  test.engine->Run(30);
  // Sixty steps finish this tween, so thirty after a rewind put it half way from 0 to 1.
  EXPECT_NEAR(glow.transform.LocalPosition().x, 0.5f, 1e-4f);
  test.engine->Run(30);
  EXPECT_EQ(finished, (Strings{"Glow blink", "Glow blink"}));
}

} // namespace
} // namespace enginetest
