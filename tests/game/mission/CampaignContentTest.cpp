// The campaign's content, base by base: each base builds, its script has every line it
// speaks (with a voice of positive length), and the pieces its story reaches for are
// there: special targets with guards and camera poses, the bomb site with the children
// the bomb shows, the safe zone and the mission area.
#include "game/levels/LevelFlow.h"
#include "game/levels/Level_8.h"
#include "game/mission/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Texture.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/render/Light.h"
#include "platform/kit/ItemDefinition.h"
#include "platform/kit/ai/ShooterAI.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/TriggerEvents.h"
#include "support/SceneText.h"
#include "support/TestEngine.h"
#include "support/TestPrefs.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string>

namespace missiontest {
namespace {

constexpr int kGameplayScene = 5;
constexpr int kBases = 10;

// What each base's story needs of its level.
struct BaseNeeds {
  int base;
  int seekerLines;   // subtitles (and clips) the seeker speaks: indices 0..n-1
  int operatorLines; // subtitles the operator speaks
  int operatorClips; // clips the operator's lines name
  int targets;       // special targets, each with guards and a camera pose
  bool bomb;         // a bomb site and a safe zone
};

void PrintTo(const BaseNeeds& needs, std::ostream* out) {
  *out << "base " << needs.base;
}

constexpr BaseNeeds kNeeds[] = {
    {1, 5, 5, 5, 0, false}, {2, 7, 5, 5, 0, false}, {3, 7, 5, 5, 0, false}, {4, 7, 5, 5, 0, false},
    {5, 7, 5, 5, 0, false}, {6, 7, 5, 5, 1, false}, {7, 7, 5, 5, 1, false}, {8, 7, 7, 8, 3, false},
    {9, 7, 5, 5, 1, true},  {10, 7, 5, 5, 1, true},
};

class CampaignContent : public ::testing::TestWithParam<BaseNeeds> {
protected:
  CampaignContent() { engine->scenes.ReadBuildList(); }

  void StartBase(int base) {
    prefs->SetInt("CurrentBase", base);
    prefs->SetString("PlayerCharacter", "Male1");
    prefs->SetString("GunSelected_1", "M4");
    prefs->SetString("GunSelected_2", "GLOCK");
    ASSERT_TRUE(engine->scenes.LoadNow(kGameplayScene));
    test.Step(test.FramesIn(0.5));
  }

  testsupport::TestPrefs prefs;
  testsupport::TestEngine test{
      testsupport::EngineSetup{.content = testsupport::GameContent(), .screen = std::pair{1280, 720}}};
  std::unique_ptr<engine::Engine>& engine = test.engine;
};

int EnemiesAt(const engine::GameObject& level) {
  const engine::GameObject* enemies = level.FindByPath("Enemies");
  return enemies == nullptr
             ? 0
             : static_cast<int>(
                   enemies->GetComponentsInChildren<kit::ShooterAI>(engine::Search::IncludeInactive).size());
}

// A trigger area of the level that calls `call` on the level's script when the
// soldier comes in (or goes out).
bool CallsOnTouch(const engine::GameObject& level, const std::string& call, bool onExit) {
  for (physics::TriggerEvents* events :
       level.GetComponentsInChildren<physics::TriggerEvents>(engine::Search::IncludeInactive)) {
    for (const auto& bound : (onExit ? events->onExit : events->onEnter).Calls()) {
      if (bound.operation == call) {
        return true;
      }
    }
  }
  return false;
}

TEST_P(CampaignContent, TheBaseHasWhatItsStoryReachesFor) {
  const BaseNeeds needs = GetParam();
  StartBase(needs.base);
  const game::GameManager& mission = *game::GameManager::Instance;
  ASSERT_TRUE(mission.level);
  ASSERT_TRUE(mission.environment);
  game::LevelFlow* script = game::LevelFlow::Current();
  ASSERT_NE(script, nullptr);

  // Every line the script speaks has its subtitle and a voice that lasts.
  EXPECT_GE(script->voiceOversSubTitles_Seeker.size(), static_cast<std::size_t>(needs.seekerLines));
  EXPECT_GE(script->voiceOvers_Seeker.size(), static_cast<std::size_t>(needs.seekerLines));
  EXPECT_GE(script->voiceOversSubTitles_Operator.size(), static_cast<std::size_t>(needs.operatorLines));
  EXPECT_GE(script->voiceOvers_Operator.size(), static_cast<std::size_t>(needs.operatorClips));
  for (const auto* clips : {&script->voiceOvers_Seeker, &script->voiceOvers_Operator}) {
    for (const auto& clip : *clips) {
      ASSERT_NE(clip.Get(), nullptr);
      EXPECT_GT(clip->Length(), 0.3) << clip->Name();
    }
  }
  for (const auto* lines : {&script->voiceOversSubTitles_Seeker, &script->voiceOversSubTitles_Operator}) {
    for (const std::string& line : *lines) {
      EXPECT_FALSE(line.empty());
    }
  }

  // The ground's navigation mesh comes baked with the content: a first start loads it.
  const auto* surface = mission.environment->GetComponentInChildren<nav::NavMeshSurface>();
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->Source(), nav::MeshSource::Shipped)
      << "content/navmeshes holds no mesh for this base's ground as it is now: run tools/bake_navmeshes.sh";

  const engine::GameObject& level = *mission.level;
  EXPECT_NE(level.FindByPath("Start_Point"), nullptr);
  const int enemies = EnemiesAt(level);
  EXPECT_GE(enemies, 3);
  EXPECT_LE(enemies, 30) << "the kit's cost grows with the soldiers of a base";
  EXPECT_FALSE(engine::FindObjectsWithTag("Grass").empty()) << "the environment's grass hides the soldier";

  // Every base has a health pack and a mission area.
  EXPECT_NE(level.FindByPath("PickUps/HealthPack"), nullptr);
  EXPECT_TRUE(CallsOnTouch(level, "CheckIfPlayerIsOutRange", true)) << "leaving the mission area counts down";
  EXPECT_TRUE(CallsOnTouch(level, "CheckIfPlayerIsInRange", false)) << "coming back stops the count";

  if (needs.targets > 0) {
    ASSERT_TRUE(script->specialBndaPos);
    EXPECT_TRUE(script->camPos1) << "the base-in-sight pose";
    std::vector<game::SpecialTarget> targets{{script->specialBnda, script->specialBndyKGuards, script->camPos2}};
    if (needs.targets == 3) {
      const game::Level_8& eighth = *game::Level_8::Instance;
      targets.push_back({eighth.specialBnda1, eighth.specialBndyKGuards1, eighth.camPos3});
      targets.push_back({eighth.specialBnda2, eighth.specialBndyKGuards2, eighth.camPos4});
      EXPECT_FALSE(eighth.specialGameObjective1.empty());
      EXPECT_FALSE(eighth.specialGameObjective2.empty());
    }
    for (std::size_t k = 0; k < targets.size(); ++k) {
      SCOPED_TRACE("target " + std::to_string(k));
      ASSERT_TRUE(targets[k].bnda);
      EXPECT_FALSE(targets[k].bnda->ActiveSelf()) << "hidden until revealed";
      EXPECT_NE(targets[k].bnda->GetComponent<kit::ShooterAI>(), nullptr);
      ASSERT_TRUE(targets[k].guards);
      EXPECT_FALSE(targets[k].guards->GetComponentsInChildren<kit::ShooterAI>(engine::Search::IncludeInactive).empty());
      EXPECT_TRUE(targets[k].camPos);
    }
    EXPECT_NE(script->specialGameObjective, "NO TARGET HERE");
  }

  if (!needs.bomb) {
    // The script of such a base never opens a bomb site, so there is none to find.
    EXPECT_FALSE(script->bombPlace);
    EXPECT_EQ(level.FindByPath("BombPlace"), nullptr);
    EXPECT_FALSE(CallsOnTouch(level, "PlantBomb", false));
  }
  if (needs.bomb) {
    ASSERT_TRUE(script->bombPlace);
    ASSERT_TRUE(script->bombBlastPlace);
    const engine::GameObject& site = *script->bombPlace;
    // The bomb (its light inside), the placeholder, what shows once planted.
    ASSERT_GE(site.ChildCount(), 3u);
    EXPECT_NE(site.Child(0).GetComponentInChildren<engine::Light>(engine::Search::IncludeInactive), nullptr);
    EXPECT_FALSE(site.Child(2).ActiveSelf());
    EXPECT_TRUE(CallsOnTouch(level, "PlantBomb", false));
    EXPECT_TRUE(CallsOnTouch(level, "IsPlayerReachedSafeZone", false));
    // The safe zone comes with the plant: the way in does not count as getting clear.
    EXPECT_FALSE(script->kiaPlayerSafeH) << "safe before the bomb is planted";
    const engine::GameObject* safe = site.FindByPath("Planted/SafeZone");
    ASSERT_NE(safe, nullptr) << "the safe zone shows with the planted bomb";
    // Running (6 m/s) from the end of the plant, the soldier gets there before the blast
    // (about 17 s later) with time to spare for the way round what stands between.
    const glm::vec3 from = site.transform.Position();
    const glm::vec3 to = safe->transform.Position();
    EXPECT_LT(glm::length(glm::vec2(to.x - from.x, to.z - from.z)), 60.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Bases, CampaignContent, ::testing::ValuesIn(kNeeds),
                         [](const auto& info) { return "Base" + std::to_string(info.param.base); });

// The ramp: the list of bases covers all ten, each has its own level and scenery, and
// no base has fewer enemies than the one before it.
TEST(CampaignRamp, TenBasesEachWithItsOwnLevelAndMoreEnemiesThanTheLast) {
  testsupport::TestPrefs prefs;
  testsupport::TestEngine test{
      testsupport::EngineSetup{.content = testsupport::GameContent(), .screen = std::pair{1280, 720}}};
  test.engine->scenes.ReadBuildList();
  int before = 0;
  std::set<std::string> levels;
  for (int base = 1; base <= kBases; ++base) {
    SCOPED_TRACE("base " + std::to_string(base));
    prefs->SetInt("CurrentBase", base);
    prefs->SetString("PlayerCharacter", "Male1");
    ASSERT_TRUE(test.engine->scenes.LoadNow(kGameplayScene));
    test.Step(2);
    const game::GameManager& mission = *game::GameManager::Instance;
    ASSERT_EQ(mission.game_Levels.size(), static_cast<std::size_t>(kBases));
    ASSERT_EQ(mission.level_Envionments.size(), static_cast<std::size_t>(kBases));
    ASSERT_TRUE(mission.level);
    EXPECT_TRUE(levels.insert(mission.level->name).second) << mission.level->name;
    const int enemies = EnemiesAt(*mission.level);
    EXPECT_GE(enemies, before);
    before = enemies;
  }
  EXPECT_GE(before, 25) << "the last base is the hardest";
}

// The catalogue's names are the join key between scenes: the gameplay scene finds each
// gun's kit item, icon and loose copy, and each soldier's model, by the name.
TEST(CampaignCatalogue, EveryGunAndSoldierNameHasItsObjectsInPlay) {
  testsupport::TestPrefs prefs;
  testsupport::TestEngine test{
      testsupport::EngineSetup{.content = testsupport::GameContent(), .screen = std::pair{1280, 720}}};
  test.engine->scenes.ReadBuildList();
  prefs->SetInt("CurrentBase", 2);
  prefs->SetString("PlayerCharacter", "Male1");
  ASSERT_TRUE(test.engine->scenes.LoadNow(kGameplayScene));
  test.Step(2);
  const game::GameManager& mission = *game::GameManager::Instance;
  auto contains = [](const std::string& text, const std::string& name) { return text.find(name) != std::string::npos; };
  for (const std::string gun :
       {"AK5", "AK47", "FAMAS", "M4", "MP5", "BENELLI", "M870", "L96", "M82", "COLT", "GLOCK"}) {
    SCOPED_TRACE(gun);
    EXPECT_TRUE(std::any_of(mission.gunModelWithControllers.begin(), mission.gunModelWithControllers.end(),
                            [&](const auto& item) { return item && contains(item->Name(), gun); }))
        << "kit item";
    EXPECT_TRUE(std::any_of(mission.gunSprites.begin(), mission.gunSprites.end(), [&](const auto& icon) {
      return icon.Get() && contains(icon->Name(), gun);
    })) << "icon";
    EXPECT_TRUE(std::any_of(mission.gunWithoutControl.begin(), mission.gunWithoutControl.end(), [&](const auto& loose) {
      return loose.Get() && contains(loose->Path(), gun);
    })) << "loose copy";
  }
  for (const std::string soldier : {"Male1", "Male2", "Girl1", "Girl2"}) {
    EXPECT_TRUE(std::any_of(mission.player_Characters.begin(), mission.player_Characters.end(), [&](const auto& model) {
      return model && contains(model->name, soldier);
    })) << soldier;
  }
}

} // namespace
} // namespace missiontest
