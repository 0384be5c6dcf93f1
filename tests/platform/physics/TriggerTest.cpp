/*
 * Checks which enter, stay and exit messages colliders send as bodies meet trigger areas, leave
 * them, are destroyed, or change between trigger and solid. The tests put ContactRecorder
 * components on the objects, run physics steps, and compare the recorded strings, made of the
 * message and the other object's name, with the expected sequence. A touch is an enter, one stay
 * for each later step, and a single exit. Changes made between steps show up in the logs only once
 * the next step has run, so the order of change, Step and check matters.
 */
#include "PhysicsTestSupport.h"

#include "platform/engine/Log.h"
#include "platform/physics/Collider.h"

#include <gtest/gtest.h>

namespace physicstest {
namespace {

// A static trigger area with a kinematic ball resting inside it, each with a recorder.
class TriggerScene {
public:
  // The ball needs its Rigidbody: two shapes without one never report a touch. The recorders are
  // in place before the first step, so the enter itself is recorded.
  TriggerScene() {
    GameObject& area = test.Box("Area", {0, 0, 0}, {4, 4, 4});
    area.GetComponent<BoxCollider>()->isTrigger = true;
    areaLog = &area.AddComponent<ContactRecorder>();
    GameObject& ball = test.Ball("Ball", {0, 0, 0});
    ball.tag = "Player";
    ball.AddComponent<Rigidbody>().isKinematic = true;
    ballLog = &ball.AddComponent<ContactRecorder>();
  }
  // Looks the ball up by name and dereferences the result unchecked, so call it only while the
  // ball exists.
  GameObject& Ball() { return *FindByExactName("Ball"); }
  // Must be set up before the constructor body, which creates its objects through it. The recorder
  // pointers below do not own anything; they belong to the scene's objects.
  PhysicsTest test;
  ContactRecorder* areaLog;
  ContactRecorder* ballLog;
};

TEST(Triggers, EnterFiresOnceForABodyThatStaysAndStayEveryStepAfter) {
  TriggerScene s;
  s.test.Step(10);
  // Ten steps make one enter and nine stays, as the step that enters sends no stay.
  EXPECT_EQ(s.areaLog->Count("TriggerEnter Ball"), 1u);
  EXPECT_EQ(s.ballLog->Count("TriggerEnter Area"), 1u) << "both sides hear of it";
  EXPECT_EQ(s.areaLog->Count("TriggerStay Ball"), 9u);
  EXPECT_EQ(s.areaLog->Count("TriggerExit Ball"), 0u);
  EXPECT_EQ(s.areaLog->calls.front(), "TriggerEnter Ball");
}

// The ways a body stops touching a trigger area; each ends the touch exactly once.
struct Leaving {
  const char* what;
  std::function<void(GameObject& ball)> leave;
  bool ballHearsIt; // the ball's own recorder still runs
};

class LeavingTheArea : public ::testing::TestWithParam<Leaving> {};

TEST_P(LeavingTheArea, EndsTheTouchOnceOnBothSidesThatStillListen) {
  const Leaving& l = GetParam();
  TriggerScene s;
  // Gives the touch time to begin and to go on, so that the exit below ends a lasting touch and
  // not a fresh one.
  s.test.Step(3);
  ASSERT_EQ(s.areaLog->Count("TriggerEnter Ball"), 1u);
  l.leave(s.Ball());
  // One step is enough for an exit; the others would reveal a second exit, a stay after it or a
  // new enter.
  s.test.Step(5);
  EXPECT_EQ(s.areaLog->Count("TriggerExit Ball"), 1u) << l.what;
  EXPECT_EQ(s.areaLog->Count("TriggerEnter Ball"), 1u) << l.what;
  EXPECT_EQ(s.areaLog->calls.back(), "TriggerExit Ball") << l.what << ": nothing after the exit";
  // A destroyed or deactivated ball takes its recorder out of action, and after destruction
  // ballLog must not be read at all.
  if (l.ballHearsIt) {
    EXPECT_EQ(s.ballLog->Count("TriggerExit Area"), 1u) << l.what;
  }
}

// The flag is true where only the collider or the area changes, because the ball's recorder is
// then still active. In the last case the area's recorder also goes on listening, since just its
// collider is switched off.
INSTANTIATE_TEST_SUITE_P(
    Physics, LeavingTheArea,
    ::testing::Values(
        Leaving{"moved out by code",
                [](GameObject& b) {
                  // Sets the place at once, without the body's part in it; the area ends at x = 2,
                  // so 10 is far outside.
                  b.transform.SetPosition({10, 0, 0});
                },
                true},
        Leaving{"moved out over a step",
                [](GameObject& b) {
                  // Leaves the move to the body, which carries it out during the next step.
                  b.GetComponent<Rigidbody>()->MovePosition({10, 0, 0});
                },
                true},
        Leaving{"object destroyed", [](GameObject& b) { Destroy(&b); }, false},
        Leaving{"object deactivated", [](GameObject& b) { b.SetActive(false); }, false},
        Leaving{"collider disabled", [](GameObject& b) { b.GetComponent<SphereCollider>()->SetEnabled(false); }, true},
        Leaving{"collider destroyed", [](GameObject& b) { Destroy(b.GetComponent<SphereCollider>()); }, true},
        Leaving{"area switched off",
                [](GameObject&) { FindByExactName("Area")->GetComponent<BoxCollider>()->SetEnabled(false); }, true}));

TEST(Triggers, TheExitOfADestroyedBodyStillNamesItsObject) {
  TriggerScene s;
  std::string seen;
  bool destroyed = false;
  // onCall gets the bare message, such as "TriggerExit", while the strings in calls also carry the
  // other object's name.
  s.areaLog->onCall = [&](const std::string& call, Collider& other) {
    if (call == "TriggerExit") {
      // The other collider and its owner must still be readable here, although both were destroyed
      // before the step that reports the exit.
      seen = other.Owner().tag;
      destroyed = other.IsDestroyed();
    }
  };
  s.test.Step(2);
  Destroy(&s.Ball());
  s.test.Step(1);
  EXPECT_EQ(seen, "Player");
  EXPECT_TRUE(destroyed);
}

TEST(Triggers, AKinematicBodyMovedByCodeIntoAnAreaEntersIt) {
  PhysicsTest test;
  GameObject& area = test.Box("Area", {0, 0, 0}, {2, 2, 2});
  area.GetComponent<BoxCollider>()->isTrigger = true;
  auto& log = area.AddComponent<ContactRecorder>();
  GameObject& soldier = CreateObject("Soldier");
  soldier.transform.SetPosition({0, 0, -6});
  // The area's near face is at z = -1 and the capsule's radius is 0.5, so the touch is due at z =
  // -1.5, nine moves of 0.5 from -6.
  soldier.AddComponent<CapsuleCollider>();
  soldier.AddComponent<Rigidbody>().isKinematic = true;
  test.Step(3);
  // Proves that the enter below comes from walking and not from the starting place.
  EXPECT_TRUE(log.calls.empty());
  // Walked in by code, half a metre a frame.
  for (int i = 0; i < 12 && log.calls.empty(); ++i) {
    soldier.transform.Translate({0, 0, 0.5f});
    test.Step();
  }
  ASSERT_FALSE(log.calls.empty());
  EXPECT_EQ(log.calls.front(), "TriggerEnter Soldier");
  // The tolerance allows one move of 0.5 either way, as the touch begins exactly on the boundary.
  EXPECT_NEAR(soldier.transform.Position().z, -1.5f, 0.51f) << "it entered when its capsule reached the area";
}

TEST(Triggers, TwoStaticShapesNeverTouchNorDoesAKinematicBodyMeetASolidOne) {
  PhysicsTest test;
  GameObject& area = test.Box("Area", {0, 0, 0}, {4, 4, 4});
  area.GetComponent<BoxCollider>()->isTrigger = true;
  auto& areaLog = area.AddComponent<ContactRecorder>();
  auto& wallLog = test.Box("Wall", {0, 0, 0}).AddComponent<ContactRecorder>();
  GameObject& lift = test.Box("Lift", {0, 0, 0.5f});
  lift.AddComponent<Rigidbody>().isKinematic = true;
  test.Step(5);
  // The exact list also proves that the area never hears of the wall, which overlaps it but has no
  // Rigidbody either.
  EXPECT_EQ(areaLog.calls, std::vector<std::string>({"TriggerEnter Lift", "TriggerStay Lift", "TriggerStay Lift",
                                                     "TriggerStay Lift", "TriggerStay Lift"}));
  EXPECT_TRUE(wallLog.calls.empty()) << "static and kinematic solids pass through each other silently";
}

TEST(Triggers, AFaultInOneHandlerIsLoggedAndTheOthersStillHear) {
  TriggerScene s;
  s.areaLog->onCall = [](const std::string& call, Collider&) {
    // Throws on the enter only, so a stay in the second step shows that the touch was registered
    // in spite of the failure.
    if (call == "TriggerEnter") {
      throw std::out_of_range("list index 4 is beyond the list");
    }
  };
  // A second recorder on the same object as the faulty one: a throw must not cut off the object's
  // remaining handlers, nor the other side's.
  auto& second = FindByExactName("Area")->AddComponent<ContactRecorder>();
  LogCapture log;
  s.test.Step(2);
  EXPECT_TRUE(log.Contains("OnTriggerEnter of ContactRecorder on /Area failed: list index 4 is beyond the list"))
      << log.Joined();
  EXPECT_EQ(second.Count("TriggerEnter Ball"), 1u);
  EXPECT_EQ(s.ballLog->Count("TriggerEnter Area"), 1u);
  EXPECT_EQ(s.areaLog->Count("TriggerStay Ball"), 1u) << "the faulty handler still gets its later calls";
}

TEST(Triggers, AHandlerThatDestroysOrSwitchesOffWhatItMeetsEndsTheTouchCleanly) {
  // A pick-up: the area destroys whatever enters, and a second area switches itself off.
  PhysicsTest test;
  GameObject& pickup = test.Box("Pickup", {0, 0, 0}, {4, 4, 4});
  pickup.GetComponent<BoxCollider>()->isTrigger = true;
  auto& pickupLog = pickup.AddComponent<ContactRecorder>();
  pickupLog.onCall = [](const std::string& call, Collider& other) {
    if (call == "TriggerEnter") {
      Destroy(&other.Owner());
    }
  };
  GameObject& mine = test.Box("Mine", {0, 0, 0}, {4, 4, 4});
  mine.GetComponent<BoxCollider>()->isTrigger = true;
  auto& mineLog = mine.AddComponent<ContactRecorder>();
  mineLog.onCall = [&](const std::string& call, Collider&) {
    if (call == "TriggerEnter") {
      mine.SetActive(false);
    }
  };
  GameObject& ball = test.Ball("Ball", {0, 0, 0});
  ball.AddComponent<Rigidbody>().isKinematic = true;
  ball.AddComponent<ContactRecorder>(); // destroyed with its object: never called after that
  // The ball is destroyed during the step, so the plain reference must not be used afterwards; the
  // Ref turns false instead.
  Ref<GameObject> ballRef(&ball);
  test.Step(3);
  EXPECT_FALSE(ballRef);
  // The exit follows with no stay between, although the handler itself destroyed the ball.
  EXPECT_EQ(pickupLog.calls, std::vector<std::string>({"TriggerEnter Ball", "TriggerExit Ball"}));
  EXPECT_EQ(mineLog.calls, std::vector<std::string>({"TriggerEnter Ball"}))
      << "switched off in its own call, it hears no more";
  EXPECT_FALSE(mine.ActiveSelf());
}

// What each side heard, runs of the same call told once: "CollisionStay Floor" x 20
// reads as one entry.
std::vector<std::string> Runs(const std::vector<std::string>& calls) {
  std::vector<std::string> runs;
  for (const std::string& c : calls) {
    // Only neighbours are merged, so a call that returns after a different one gets an entry of
    // its own. An empty list gives an empty result.
    if (runs.empty() || runs.back() != c) {
      runs.push_back(c);
    }
  }
  return runs;
}

// A crate resting on a floor, then one of the two colliders made a trigger area while
// they touch: the solid contact ends at once on both sides, the overlap goes on as a
// trigger touch, and the crate, no longer held up, falls through and leaves it.
struct Switched {
  const char* what;
  const char* collider; // the object whose collider becomes a trigger
};

// GoogleTest finds this by its argument's namespace and prints the case by name; otherwise it
// would show the struct's raw bytes.
void PrintTo(const Switched& s, std::ostream* os) {
  *os << s.what;
}

class SwitchedToTrigger : public ::testing::TestWithParam<Switched> {};

TEST_P(SwitchedToTrigger, WhileTouchingEndsTheContactAndEntersTheArea) {
  const Switched& c = GetParam();
  PhysicsTest test;
  test.Box("Floor", {0, 1, 0}, {20, 2, 20});
  auto& floorLog = FindByExactName("Floor")->AddComponent<ContactRecorder>();
  // The floor's top is at 1 + 2 / 2 = 2, so a crate centred at 2.5 starts out resting on it.
  GameObject& crate = test.Crate("Crate", {0, 2.5f, 0});
  auto& crateLog = crate.AddComponent<ContactRecorder>();
  test.Step(30);
  ASSERT_EQ(Runs(crateLog.calls), (std::vector<std::string>{"CollisionEnter Floor", "CollisionStay Floor"}));
  ASSERT_NEAR(crate.transform.Position().y, 2.5f, 0.05f) << "at rest on the floor";
  // Drops the settling phase, so that the lists below begin with the change of the collider.
  floorLog.calls.clear();
  crateLog.calls.clear();

  FindByExactName(c.collider)->GetComponent<BoxCollider>()->isTrigger = true;
  test.Step();
  // Both messages come in the same step, with the end of the old contact before the start of the
  // new touch.
  EXPECT_EQ(crateLog.calls, (std::vector<std::string>{"CollisionExit Floor", "TriggerEnter Floor"})) << c.what;
  EXPECT_EQ(floorLog.calls, (std::vector<std::string>{"CollisionExit Crate", "TriggerEnter Crate"})) << c.what;

  test.Step(60);
  // The floor's underside is at y = 0, so below -1 the crate is clear of it and the exit is due.
  EXPECT_LT(crate.transform.Position().y, -1.0f) << c.what << ": nothing holds the crate up";
  const std::vector<std::string> after{"CollisionExit Floor", "TriggerEnter Floor", "TriggerStay Floor",
                                       "TriggerExit Floor"};
  EXPECT_EQ(Runs(crateLog.calls), after) << c.what;
  EXPECT_EQ(Runs(floorLog.calls), (std::vector<std::string>{"CollisionExit Crate", "TriggerEnter Crate",
                                                            "TriggerStay Crate", "TriggerExit Crate"}))
      << c.what;
  // Runs would hide two exits in a row, so the number is checked on the raw calls.
  EXPECT_EQ(crateLog.Count("TriggerExit Floor"), 1u) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Physics, SwitchedToTrigger,
                         ::testing::Values(Switched{"the floor made an area", "Floor"},
                                           Switched{"the crate's own box made an area", "Crate"}));

TEST(Triggers, AnAreaMadeSolidWhileABodyIsInsideEndsTheOverlapAndTheBodyCollides) {
  PhysicsTest test;
  GameObject& floor = test.Box("Floor", {0, 1, 0}, {20, 2, 20});
  floor.GetComponent<BoxCollider>()->isTrigger = true;
  auto& floorLog = floor.AddComponent<ContactRecorder>();
  GameObject& crate = test.Crate("Crate", {0, 2.4f, 0}); // its bottom 0.1 m into the area
  // Without a solid floor gravity would pull the crate through the area; switched off, the 0.1 m
  // overlap lasts until the switch.
  crate.GetComponent<Rigidbody>()->useGravity = false;
  auto& crateLog = crate.AddComponent<ContactRecorder>();
  test.Step(3);
  ASSERT_EQ(Runs(crateLog.calls), (std::vector<std::string>{"TriggerEnter Floor", "TriggerStay Floor"}));
  floorLog.calls.clear();
  crateLog.calls.clear();

  floor.GetComponent<BoxCollider>()->isTrigger = false;
  test.Step();
  // The mirror of the case above: the trigger touch ends before the collision begins, in one step.
  EXPECT_EQ(crateLog.calls, (std::vector<std::string>{"TriggerExit Floor", "CollisionEnter Floor"}));
  EXPECT_EQ(floorLog.calls, (std::vector<std::string>{"TriggerExit Crate", "CollisionEnter Crate"}));
}

} // namespace
} // namespace physicstest
