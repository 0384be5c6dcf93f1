/*
 * Tests that a scene load can be held back and let in later, and that a single loader survives
 * scene changes. Each test starts in the first of three tiny scenes, asks the loader for the third
 * and steps the engine until the active index changes.
 */
#include "game/frontend/SceneController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "support/SceneText.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

// The third scene is built without a loader, so a Loader found there must have come from an
// earlier scene.
std::string SceneWith(const std::string& name, bool loader) {
  return R"({ "objects": [ { "name": ")" + name + R"(" })" +
         (loader ? R"(, { "name": "Loader", "components": [ { "type": "SceneController" } ] })" : "") + R"( ] })";
}

class SceneControllerTest : public ::testing::Test {
protected:
  SceneControllerTest() {
    test.SetScenes(
        {{"First", SceneWith("One", true)}, {"Second", SceneWith("Two", true)}, {"Third", SceneWith("Three", false)}});
    EXPECT_TRUE(test.engine->scenes.LoadNow(0));
    test.Step(1);
  }
  game::SceneController& Loader() { return game::SceneController::Instance.Require(); }
  int Active() const { return test.engine->scenes.ActiveIndex(); }

  testsupport::TestEngine test;
};

TEST_F(SceneControllerTest, AHeldBackLoadWaitsUntilItIsLetIn) {
  Loader().StartLoadingScene(2);
  EXPECT_FALSE(Loader().asyncOperation) << "the load starts a frame later";
  test.Step(1);
  // Fatal on purpose, because the progress is read through this operation further down.
  ASSERT_TRUE(Loader().asyncOperation);
  auto progress = Loader().StartRoutine(Loader().CheckLoadingProgress());
  ASSERT_TRUE(test.StepUntil([&] { return !progress.IsRunning(); }, 2.0));
  EXPECT_GE(Loader().asyncOperation->Progress(), 0.9f);
  // Half a second with the load ready but not admitted shows that it does not enter by itself.
  test.Seconds(0.5);
  EXPECT_EQ(Active(), 0) << "held back";
  Loader().AllowSceneActivation();
  ASSERT_TRUE(test.StepUntil([&] { return Active() == 2; }, 2.0));
  EXPECT_NE(engine::FindByExactName("Loader"), nullptr) << "the loader outlives its scene";
}

// With no load to watch, the routine must neither finish nor fail; it ends only after one has
// begun.
TEST_F(SceneControllerTest, TheProgressCheckLooksAgainUntilALoadIsUnderWay) {
  auto progress = Loader().StartRoutine(Loader().CheckLoadingProgress());
  test.Seconds(1.0);
  EXPECT_TRUE(progress.IsRunning());
  Loader().StartLoadingScene(2);
  EXPECT_TRUE(test.StepUntil([&] { return !progress.IsRunning(); }, 2.0));
}

// The second scene brings a loader of its own; it goes, and the first one's pending
// load carries on.
TEST_F(SceneControllerTest, ALaterLoaderDestroysItselfAndTheFirstKeepsItsLoad) {
  // This pointer is used across two scene changes, which works only because the first loader is
  // kept alive.
  game::SceneController* first = &Loader();
  ASSERT_TRUE(test.engine->scenes.LoadNow(1));
  test.Step(1);
  EXPECT_EQ(game::SceneController::Instance.Get(), first);
  EXPECT_EQ(engine::FindObjectsOfType<game::SceneController>().size(), 1u);
  first->StartLoadingScene(2);
  test.Step(2);
  first->AllowSceneActivation();
  ASSERT_TRUE(test.StepUntil([&] { return Active() == 2; }, 2.0));
  EXPECT_EQ(game::SceneController::Instance.Get(), first);
}

} // namespace
