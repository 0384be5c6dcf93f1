// Class-wide values that belong to the running engine: each engine starts them afresh,
// and those kept for the scene go back to their initial value with it.
#include "platform/engine/ClassWide.h"
#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "support/SceneText.h"

#include <gtest/gtest.h>

namespace {

engine::ClassWide<int> sceneCount{7};
engine::ClassWide<int> runCount{7, engine::KeptFor::Engine};

TEST(ClassWide, EveryEngineStartsFromTheInitialValue) {
  {
    engine::Engine first;
    sceneCount = 3;
    runCount = 4;
    EXPECT_EQ(sceneCount.Get(), 3);
    EXPECT_EQ(runCount.Get(), 4);
  }
  engine::Engine second;
  EXPECT_EQ(sceneCount.Get(), 7);
  EXPECT_EQ(runCount.Get(), 7);
}

TEST(ClassWide, ASceneValueGoesWithTheSceneAndAnEngineValueOutlivesIt) {
  engine::Engine running;
  sceneCount = 3;
  runCount = 4;
  running.Run(1);
  EXPECT_EQ(sceneCount.Get(), 3) << "frames do not clear it";
  testsupport::LoadScene(running, testsupport::SceneOf("[]"), "Next", 1);
  EXPECT_EQ(sceneCount.Get(), 7);
  EXPECT_EQ(runCount.Get(), 4);
  sceneCount = 5;
  EXPECT_EQ(sceneCount.Get(), 5) << "the next scene sets its own";
}

TEST(ClassWide, TwoEnginesSideBySideEachKeepTheirOwn) {
  engine::Engine first;
  engine::Engine second;
  {
    engine::Engine::Use use(first);
    runCount = 1;
  }
  {
    engine::Engine::Use use(second);
    EXPECT_EQ(runCount.Get(), 7);
    runCount = 2;
  }
  engine::Engine::Use use(first);
  EXPECT_EQ(runCount.Get(), 1);
}

engine::ClassWide<engine::Ref<engine::GameObject>> current;
engine::ClassWide<engine::Ref<engine::GameObject>> kept{engine::KeptFor::Engine};

// A class-wide reference empties when its object goes, and, kept for the scene, with
// the scene even if its object is kept.
TEST(ClassWide, AReferenceEmptiesWithItsObjectOrItsScene) {
  engine::Engine running;
  testsupport::LoadScene(running, testsupport::SceneOf(R"([ { "name": "Gone" }, { "name": "Kept" } ])"));
  engine::GameObject& keptObject = testsupport::ObjectAt("/Kept");
  engine::KeepAcrossScenes(keptObject);
  current = &testsupport::ObjectAt("/Gone");
  kept = &keptObject;
  EXPECT_EQ(current->name, "Gone");
  engine::Destroy(&testsupport::ObjectAt("/Gone"));
  EXPECT_FALSE(current) << "destroyed";
  current = &keptObject;
  testsupport::LoadScene(running, testsupport::SceneOf("[]"), "Next", 1);
  EXPECT_FALSE(current) << "kept for the scene, gone with it";
  EXPECT_EQ(kept.Get(), &keptObject) << "kept for the run";
}

TEST(ClassWide, OutsideAnEngineItIsOnePlainValueThatNoEngineSees) {
  engine::ClassWide<bool> flag{false};
  flag = true;
  EXPECT_TRUE(flag);
  {
    engine::Engine running;
    EXPECT_FALSE(flag);
  }
  EXPECT_TRUE(flag);
}

} // namespace
