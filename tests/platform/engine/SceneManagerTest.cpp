/*
 * Checks when a scene change takes effect and what survives it. The fixture starts in the menu
 * scene; a test then asks for another scene and steps the engine, since a requested load happens
 * at the end of a frame, whereas LoadNow acts at once. Further cases cover kept objects, refused
 * and unknown scenes, held-back and delayed loads, and reading the build list.
 */
#include "EngineTestSupport.h"

#include "platform/engine/LoadError.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

const char* const kMenu = R"({ "objects": [ { "name": "Menu", "components": [ { "type": "Probe" } ] } ] })";
const char* const kGame = R"({ "objects": [ { "name": "Game", "components": [ { "type": "Probe" } ] },
                                            { "name": "Spare", "components": [ { "type": "Marker" } ] } ] })";
// The first object is valid and only the second is wrong, so a loader that ran objects as it read
// them would give itself away by events from Half.
const char* const kBroken = R"({ "objects": [ { "name": "Half", "components": [ { "type": "Probe" } ] },
                                              { "name": "Bad", "components": [ { "type": "Probe", "count": "x" } ] } ] })";

class SceneChanges : public ::testing::Test {
protected:
  void SetUp() override {
    // The position in this list is the build index: Menu 0, GamePlay 1, Broken 2.
    test.SetScenes({{"Menu", kMenu}, {"GamePlay", kGame}, {"Broken", kBroken}});
    ASSERT_TRUE(test.engine->scenes.LoadNow(0));
  }
  EngineTest test;
};

TEST_F(SceneChanges, ALoadHappensAtTheEndOfTheFrameAndReplacesTheScene) {
  Probe& menu = *FindByExactName("Menu")->GetComponent<Probe>();
  bool sawMenuAfterAsking = false;
  // Asks for the change in the middle of an update, when Menu must still be findable. Menu is
  // destroyed before that Step returns, so the menu reference must not be used afterwards.
  menu.onUpdate = [&](Probe&) {
    Engine::Current().scenes.Load(1);
    sawMenuAfterAsking = FindByExactName("Menu") != nullptr;
  };
  test.engine->Step();
  EXPECT_TRUE(sawMenuAfterAsking);
  EXPECT_EQ(test.engine->scenes.ActiveIndex(), 1);
  EXPECT_EQ(test.engine->scenes.ActiveName(), "GamePlay");
  EXPECT_EQ(FindByExactName("Menu"), nullptr);
  EXPECT_EQ(EventsOf("Menu"), (std::vector<std::string>{"Create", "Enable", "Start", "Disable", "Destroy"}));
  // Start is absent because Game arrived at the end of the frame and has not had a frame of its
  // own yet.
  EXPECT_EQ(EventsOf("Game"), (std::vector<std::string>{"Create", "Enable"}));

  test.engine->scenes.Load("Menu");
  test.engine->Step();
  EXPECT_EQ(test.engine->scenes.ActiveIndex(), 0);
}

TEST_F(SceneChanges, ASceneChangeEndsEveryRoutineButKeptObjectsStay) {
  Probe& menu = *FindByExactName("Menu")->GetComponent<Probe>();
  menu.StartRoutine(menu.CountFrames());
  GameObject& keeper = CreateObject("Keeper");
  Probe& kept = keeper.AddComponent<Probe>();
  kept.StartRoutine(kept.CountFrames());
  KeepAcrossScenes(keeper);
  test.engine->Step();
  test.engine->scenes.Load(1);
  test.engine->Step();
  EXPECT_EQ(test.engine->scheduler.RunningRoutines(), 1u);
  test.engine->Run(2);
  // Two single steps and Run(2) make four frames, so the kept routine missed none across the
  // change.
  EXPECT_EQ(kept.count, 4);
  EXPECT_EQ(FindByExactName("Keeper"), &keeper);
  EXPECT_EQ(FindObjectOfType<Probe>(), FindByExactName("Game")->GetComponent<Probe>()) << "the scene comes first";
}

TEST_F(SceneChanges, RefusedSceneDataKeepsTheCurrentSceneAndRunsNothing) {
  LogCapture log;
  test.engine->scenes.Load(2);
  test.engine->Step();
  EXPECT_EQ(test.engine->scenes.ActiveIndex(), 0);
  EXPECT_NE(FindByExactName("Menu"), nullptr);
  EXPECT_TRUE(EventsOf("Half").empty());
  EXPECT_TRUE(
      log.Contains("scene 2 not loaded: scenes/s2.json, object /Bad, field Probe.count: should be a whole number"))
      << log.Joined();
}

TEST_F(SceneChanges, UnknownScenesAreLoggedAndIgnored) {
  LogCapture log;
  test.engine->scenes.Load(7);
  test.engine->scenes.Load("Credits");
  test.engine->Step();
  EXPECT_EQ(test.engine->scenes.ActiveIndex(), 0);
  EXPECT_TRUE(log.Contains("there is no scene with build index 7"));
  EXPECT_TRUE(log.Contains("there is no scene named 'Credits'"));
}

TEST_F(SceneChanges, BackgroundLoadHeldBackStopsAtNineTenths) {
  auto op = test.engine->scenes.LoadInBackground(1, false);
  test.engine->Run(10);
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(test.engine->scenes.ActiveIndex(), 0);
  EXPECT_TRUE(EventsOf("Game").empty()) << "a held-back scene runs nothing";
  op->AllowActivation();
  test.engine->Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
  EXPECT_EQ(test.engine->scenes.ActiveIndex(), 1);
}

TEST_F(SceneChanges, DelayedLoadWaitsAboutThatManyFramesOfScaledTime) {
  for (double scale : {1.0, 0.25}) {
    // The previous pass ended in scene 1, so each pass has to go back to the menu first.
    test.engine->scenes.LoadNow(0);
    Time::SetScale(scale);
    test.engine->Step();
    Probe& m = *FindByExactName("Menu")->GetComponent<Probe>();
    m.StartRoutine(LoadSceneAfterFrames(3, 1));
    int frames = 0;
    // The limit of 100 turns a load that never comes into a failed check instead of an endless
    // loop.
    while (test.engine->scenes.ActiveIndex() == 0 && frames < 100) {
      test.engine->Step();
      ++frames;
    }
    EXPECT_EQ(frames, 3) << "at time scale " << scale;
  }
}

TEST(BuildList, ReadsTheManifestAndRefusesAMalformedOne) {
  EngineTest good(Files{
      {"scenes.json", R"({ "scenes": [ { "name": "A", "file": "a.json" }, { "name": "B", "file": "b.json" } ] })"}});
  good.engine->scenes.ReadBuildList();
  EXPECT_EQ(good.engine->scenes.SceneCount(), 2);
  EXPECT_EQ(good.engine->scenes.IndexOf("B"), 1);
  // Scene names are matched with case, and -1 means not found.
  EXPECT_EQ(good.engine->scenes.IndexOf("b"), -1);
  good.engine.reset();
  EngineTest bad(Files{{"scenes.json", R"({ "scenes": [ { "name": "A" } ] })"}});
  // The entry has a name but no file, which is enough to refuse the list.
  EXPECT_THROW(bad.engine->scenes.ReadBuildList(), LoadError);
}

} // namespace
} // namespace enginetest
