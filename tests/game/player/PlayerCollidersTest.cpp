/*
 * Brings a soldier into contact with gun crates and checks that the crate's lid opens, which shows
 * as the Animator on the crate's parent being enabled. The scene text is built for two kinds of
 * contact: a kinematic body inside a trigger area, and a falling body on a solid box. The first
 * test moves the soldier from crate to rock and watches the animators. The second gives him crates
 * without a usable animator and reads the log instead.
 */
#include "PlayerTestSupport.h"

#include "platform/engine/Log.h"
#include "platform/engine/animation/Animator.h"

#include <functional>
#include <gtest/gtest.h>

namespace playertest {
namespace {

// Two gun crates whose lids (the parents) open by animation, and a rock that is no
// crate. `solid` makes the crates' boxes solid instead of trigger areas. The soldier
// stands away from them; with `falling` it has a dynamic body and drops from above.
std::string Range(bool solid, bool falling) {
  // The two flags are chosen together by the cases: trigger boxes go with a kinematic body, solid
  // ones with a body that falls.
  const std::string trigger = solid ? "false" : "true";
  const std::string body = falling ? R"({ "type": "Rigidbody" })" : R"({ "type": "Rigidbody", "isKinematic": true })";
  return R"([
  { "name": "Soldier", "tag": "Player", "transform": { "position": [10, 10, 0] },
    "components": [ { "type": "SphereCollider", "radius": 0.5 }, )" +
         body + R"(, { "type": "PlayerColliders" } ] },
  { "name": "Crate", "transform": { "position": [0, 0, 0] },
    "components": [ { "type": "Animator", "enabled": false } ],
    "children": [ { "name": "Box", "tag": "GunCrates",
        "components": [ { "type": "BoxCollider", "isTrigger": )" +
         trigger + R"(, "size": [2, 2, 2] } ] } ] },
  { "name": "Other", "transform": { "position": [20, 0, 0] },
    "components": [ { "type": "Animator", "enabled": false } ],
    "children": [ { "name": "Box", "tag": "GunCrates",
        "components": [ { "type": "BoxCollider", "isTrigger": )" +
         trigger + R"(, "size": [2, 2, 2] } ] } ] },
  { "name": "Rock", "transform": { "position": [-20, 0, 0] },
    "components": [ { "type": "Animator", "enabled": false } ],
    "children": [ { "name": "Stone",
        "components": [ { "type": "BoxCollider", "isTrigger": )" +
         trigger + R"(, "size": [2, 2, 2] } ] } ] }
])";
}

struct Touching {
  const char* what;
  bool solid;
  bool falling;
  // Brings the soldier to the object at x (0: the crate, -20: the rock).
  std::function<void(engine::GameObject& soldier, float x)> bring;
};

class TouchingACrate : public PlayerFixture, public ::testing::WithParamInterface<Touching> {
protected:
  // The animators are disabled in the scene data, so an enabled one means that a touch has
  // switched it on.
  bool Opened(const std::string& path) { return Get<engine::Animator>(path).IsEnabled(); }
};

TEST_P(TouchingACrate, OpensItOnTheFirstTouchOnly) {
  const Touching& t = GetParam();
  Load(Range(t.solid, t.falling));
  // Lets the scene run before the first contact, to show that loading alone opens nothing.
  Frames(2);
  ASSERT_FALSE(Opened("/Crate"));

  t.bring(Object("/Soldier"), 0.0f);
  Seconds(1);
  EXPECT_TRUE(Opened("/Crate")) << t.what;
  EXPECT_FALSE(Opened("/Other")) << t.what << ": only the crate touched";

  // Switching the animator off by hand makes it a detector again: any further reaction to the same
  // contact would switch it back on.
  Get<engine::Animator>("/Crate").SetEnabled(false);
  Seconds(1);
  EXPECT_FALSE(Opened("/Crate")) << t.what << ": staying against it does nothing more";

  // One move tests two things: the soldier leaves the crate and touches the rock, whose box lacks
  // the GunCrates tag.
  t.bring(Object("/Soldier"), -20.0f);
  Seconds(1);
  EXPECT_FALSE(Opened("/Rock")) << t.what << ": not a gun crate";
  EXPECT_FALSE(Opened("/Crate")) << t.what << ": leaving does nothing";
}

INSTANTIATE_TEST_SUITE_P(Player, TouchingACrate,
                         ::testing::Values(Touching{"walking into a crate's trigger area", false, false,
                                                    [](engine::GameObject& soldier, float x) {
                                                      soldier.transform.SetPosition({x, 0, 0});
                                                    }},
                                           Touching{"landing on a solid crate", true, true,
                                                    [](engine::GameObject& soldier, float x) {
                                                      // The box's top is at 1 and the sphere's radius is
                                                      // 0.5, so they meet at a height of 1.5. Starting at
                                                      // 1.6 leaves a gap of 0.1 to fall through, which
                                                      // makes it a real collision and not an overlap.
                                                      soldier.transform.SetPosition({x, 1.6f, 0});
                                                    }}));

struct CrateWithoutLid {
  const char* what;
  const char* crate; // scene data of the touched crate
  const char* logged;
};

class ACrateWithoutAnAnimatorAboveIt : public PlayerFixture, public ::testing::WithParamInterface<CrateWithoutLid> {};

TEST_P(ACrateWithoutAnAnimatorAboveIt, IsLoggedAndTheGameGoesOn) {
  // Neither the soldier nor the crate is given a position, so they overlap from the start and
  // nobody has to be moved.
  Load(std::string(R"([
    { "name": "Soldier", "components": [ { "type": "SphereCollider" }, { "type": "Rigidbody", "isKinematic": true },
        { "type": "PlayerColliders" } ] }, )") +
       GetParam().crate + " ]");
  // Starts after Load, so what is counted is logged while the game runs. The half second covers
  // many physics steps, and the message must still come just once.
  engine::LogCapture log;
  Seconds(0.5);
  EXPECT_EQ(log.Count(GetParam().logged), 1u) << GetParam().what << "\n" << log.Joined();
}

// The tagged part needs a parent, and that parent needs an Animator. The first case fails on the
// parent and names the part; the second fails on the Animator and names the parent.
INSTANTIATE_TEST_SUITE_P(Player, ACrateWithoutAnAnimatorAboveIt,
                         ::testing::Values(CrateWithoutLid{"a crate part at the top of the scene",
                                                           R"({ "name": "Loose", "tag": "GunCrates",
                             "components": [ { "type": "BoxCollider", "isTrigger": true } ] })",
                                                           "the gun crate '/Loose' has no parent holding its animator"},
                                           CrateWithoutLid{
                                               "a crate part whose parent has no animator",
                                               R"({ "name": "Box", "children": [ { "name": "Side", "tag": "GunCrates",
                             "components": [ { "type": "BoxCollider", "isTrigger": true } ] } ] })",
                                               "/Box has no Animator"}));

} // namespace
} // namespace playertest
