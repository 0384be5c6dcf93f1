/*
 * Drives an engine by hand, a counted number of frames at a time, and checks when component hooks
 * run, when destroyed objects really leave, and how parent and child poses combine. Each test
 * builds its EngineTest first and then creates objects through free functions that are not handed
 * an engine. Probe components leave a trail of hook names that EventsOf picks out by object name,
 * and lambdas put into a probe add behaviour for one test. Expectations before a Step show what
 * takes effect at once, and those after it show what waits for the frame.
 */
#include "EngineTestSupport.h"

#include "platform/engine/Log.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

using Strings = std::vector<std::string>;

TEST(Lifecycle, HooksFollowActivity) {
  EngineTest test;
  GameObject& parent = CreateObject("Parent");
  parent.SetActive(false);
  GameObject& child = parent.AddChild("Child");
  child.AddComponent<Probe>();
  EXPECT_TRUE(EventsOf("Child").empty()) << "no hook runs while the parent is inactive";

  // Create was held back together with Enable while the parent was inactive. Activation delivers
  // both at once, but Start still waits for the step.
  parent.SetActive(true);
  EXPECT_EQ(EventsOf("Child"), (Strings{"Create", "Enable"}));
  test.engine->Step();
  EXPECT_EQ(EventsOf("Child"), (Strings{"Create", "Enable", "Start"}));

  // Each off-and-on toggle must leave its own Disable and Enable pair, even though both toggles
  // fall between two steps.
  parent.SetActive(false);
  parent.SetActive(true);
  child.GetComponent<Probe>()->SetEnabled(false);
  child.GetComponent<Probe>()->SetEnabled(true);
  test.engine->Step();
  EXPECT_EQ(EventsOf("Child"), (Strings{"Create", "Enable", "Start", "Disable", "Enable", "Disable", "Enable"}))
      << "creation and start run once";
}

TEST(Lifecycle, UpdatesRunOnlyForEnabledComponentsOfActiveObjects) {
  EngineTest test;
  GameObject& a = CreateObject("A");
  Probe& p = a.AddComponent<Probe>();
  int updates = 0, lates = 0;
  p.onUpdate = [&](Probe&) { ++updates; };
  p.onLateUpdate = [&](Probe&) { ++lates; };
  // Of the six frames only the first two count: in the next two the component is disabled, and in
  // the last two it is enabled on an inactive object.
  test.engine->Run(2);
  p.SetEnabled(false);
  test.engine->Run(2);
  p.SetEnabled(true);
  a.SetActive(false);
  test.engine->Run(2);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(lates, 2);
}

TEST(Lifecycle, StartRunsBeforeTheFirstUpdateOfAComponentAddedDuringAFrame) {
  EngineTest test;
  Probe& maker = CreateObject("Maker").AddComponent<Probe>();
  Probe* made = nullptr;
  maker.onUpdate = [&](Probe&) {
    if (made == nullptr) {
      made = &CreateObject("Made").AddComponent<Probe>();
      made->onUpdate = [](Probe& self) { Events().push_back("Update " + self.Name()); };
    }
  };
  // Made comes into being in the middle of this frame's updates, so its Start and first Update
  // belong to the next step.
  test.engine->Step();
  EXPECT_EQ(EventsOf("Made"), (Strings{"Create", "Enable"}));
  test.engine->Step();
  EXPECT_EQ(EventsOf("Made"), (Strings{"Create", "Enable", "Start", "Update"}));
}

TEST(Lifecycle, DeactivatingDoesNotStopRoutines) {
  EngineTest test;
  GameObject& o = CreateObject("O");
  Probe& p = o.AddComponent<Probe>();
  p.StartRoutine(p.CountFrames());
  o.SetActive(false);
  // Unlike updates, the routine keeps counting on the inactive object: three frames, three counts.
  test.engine->Run(3);
  EXPECT_EQ(p.count, 3);
}

TEST(Destruction, ReferencesEmptyAtOnceAndTheObjectGoesAtTheEndOfTheFrame) {
  EngineTest test;
  GameObject& parent = CreateObject("Parent");
  GameObject& doomed = parent.AddChild("Doomed");
  GameObject& below = doomed.AddChild("Below");
  Probe& probe = below.AddComponent<Probe>();
  Ref<GameObject> refDoomed = &doomed, refBelow = &below;
  Ref<Probe> refProbe = &probe;
  test.engine->Step();

  // Only the top object is destroyed, yet the references to its child and to the child's component
  // empty with it.
  Destroy(&doomed);
  EXPECT_FALSE(refDoomed);
  EXPECT_FALSE(refBelow);
  EXPECT_FALSE(refProbe);
  EXPECT_THROW(refProbe->Poke(), MissingReference);
  EXPECT_EQ(parent.ChildCount(), 1u) << "still listed until the end of the frame";
  EXPECT_EQ(FindByExactName("Below"), nullptr) << "but no search finds it";
  EXPECT_TRUE(EventsOf("Below") == (Strings{"Create", "Enable", "Start"}));

  // Removal brings the two hooks that were still missing, Disable before Destroy.
  test.engine->Step();
  EXPECT_EQ(parent.ChildCount(), 0u);
  EXPECT_EQ(EventsOf("Below"), (Strings{"Create", "Enable", "Start", "Disable", "Destroy"}));
}

TEST(Destruction, RoutinesAndDeferredCallsOfADestroyedComponentNeverRunAgain) {
  EngineTest test;
  GameObject& o = CreateObject("O");
  Probe& p = o.AddComponent<Probe>();
  int counted = 0;
  // A coroutine lambda reaches its captures through the lambda object, so count has to stay alive
  // for as long as its routines can resume.
  auto count = [&]() -> Routine {
    while (true) {
      co_await NextFrame();
      ++counted;
    }
  };
  p.StartRoutine(count());
  bool called = false;
  p.CallLater("later", 0.05, [&] { called = true; });
  test.engine->Step();
  EXPECT_EQ(counted, 1);
  Destroy(&p);
  EXPECT_FALSE(p.IsCallPending("later"));
  EXPECT_FALSE(p.StartRoutine(count())) << "a destroyed component starts nothing";
  // The call was due after 0.05 seconds, about three frames of 1/60 second, so ten frames would
  // have shown it.
  test.engine->Run(10);
  EXPECT_EQ(counted, 1);
  EXPECT_FALSE(called);
  EXPECT_EQ(test.engine->scheduler.RunningRoutines(), 0u);
  EXPECT_EQ(o.Components().size(), 0u);
}

TEST(Destruction, AfterADelayInGameSeconds) {
  EngineTest test;
  Ref<GameObject> o = &CreateObject("Shell");
  Time::SetScale(0.5);
  test.engine->Step();
  Destroy(o, 0.5); // one real second at half speed
  // At 1/60 second a frame and scale 0.5, 60 frames make 0.5 game seconds. After 59 the object
  // must still be there.
  test.engine->Run(59);
  EXPECT_TRUE(o);
  test.engine->Step();
  EXPECT_FALSE(o);
}

TEST(Destruction, HooksCanDestroyMoreWhileObjectsAreRemoved) {
  EngineTest test;
  Ref<GameObject> second = &CreateObject("Second");
  struct Chain : Probe {
    Ref<GameObject> next;
    void OnDestroy() override {
      Probe::OnDestroy();
      // This queues Second while First is already being removed. The same step has to take both,
      // or the scene would still have a root.
      Destroy(next);
    }
  };
  auto& first = CreateObject("First").AddComponent<Chain>();
  first.next = second;
  Destroy(&first.Owner());
  test.engine->Step();
  EXPECT_FALSE(second);
  EXPECT_TRUE(test.engine->ActiveScene().Roots().empty());
}

TEST(Destruction, AFaultInAHookIsLoggedAndEndsThatHookOnly) {
  EngineTest test;
  Probe& faulty = CreateObject("Faulty").AddComponent<Probe>();
  Probe& fine = CreateObject("Fine").AddComponent<Probe>();
  int faultyUpdates = 0, fineUpdates = 0;
  faulty.onUpdate = [&](Probe&) {
    ++faultyUpdates;
    throw std::out_of_range("vector::_M_range_check");
  };
  fine.onUpdate = [&](Probe&) { ++fineUpdates; };
  LogCapture log;
  // Three frames give three throws and three log lines: a throwing component stays enabled, and
  // the other one is updated in the same frames.
  test.engine->Run(3);
  EXPECT_EQ(faultyUpdates, 3);
  EXPECT_EQ(fineUpdates, 3);
  EXPECT_EQ(log.Count("OnUpdate of Probe on /Faulty failed: vector::_M_range_check"), 3u) << log.Joined();
}

TEST(Transform, WorldAndLocalPoses) {
  EngineTest test;
  GameObject& base = CreateObject("Base");
  base.transform.SetLocalPosition({10, 0, 0});
  base.transform.SetLocalEulerAngles({0, 90, 0});
  base.transform.SetLocalScale(glm::vec3(2));
  GameObject& arm = base.AddChild("Arm");
  arm.transform.SetLocalPosition({0, 0, 1}); // one unit forward of the base, scaled by 2

  // The local (0, 0, 1) scales to (0, 0, 2), turns to (2, 0, 0) and lands at x = 10 + 2 = 12.
  const glm::vec3 p = arm.transform.Position();
  EXPECT_NEAR(p.x, 12, 1e-5);
  EXPECT_NEAR(p.z, 0, 1e-5);
  const glm::vec3 f = base.transform.Forward();
  EXPECT_NEAR(f.x, 1, 1e-5) << "a positive turn about y points forward to the right";

  arm.SetParent(nullptr); // world pose kept
  EXPECT_NEAR(arm.transform.Position().x, 12, 1e-5);
  EXPECT_NEAR(arm.transform.LossyScale().x, 2, 1e-5);
  EXPECT_NEAR(arm.transform.EulerAngles().y, 90, 1e-3);

  arm.SetParent(&base, false); // local pose kept: 12 along the base's right (-z after its turn), scaled by 2
  // As a root the arm had local position (12, 0, 0). Scaled that is (24, 0, 0), turned (0, 0,
  // -24), and the base adds 10 to x.
  EXPECT_NEAR(arm.transform.Position().x, 10, 1e-4);
  EXPECT_NEAR(arm.transform.Position().z, -24, 1e-4);

  // Angles have to come back between 0 and 360: 270 must not return as -90, nor 350 as -10.
  for (const glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(350, 5, 0)}) {
    const glm::vec3 back = Transform::ToEuler(Transform::FromEuler(e));
    EXPECT_NEAR(back.x, e.x, 1e-3);
    EXPECT_NEAR(back.y, e.y, 1e-3);
    EXPECT_NEAR(back.z, e.z, 1e-3);
  }
}

TEST(Transform, ReparentingUnderItsOwnChildIsRefused) {
  EngineTest test;
  GameObject& a = CreateObject("A");
  GameObject& b = a.AddChild("B");
  // Accepting this would close a loop of parents with no root, so the call throws and leaves the
  // old link in place.
  EXPECT_THROW(a.SetParent(&b), std::invalid_argument);
  EXPECT_EQ(b.Parent(), &a);
}

} // namespace
} // namespace enginetest
