#include "MissionTestSupport.h"

#include "game/enemies/PlayerObjectCountCheck.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Text.h"
#include "platform/fx/Minimap.h"
#include "platform/kit/Inventory.h"
#include "platform/kit/ItemDefinition.h"
#include "platform/touch/TouchInput.h"

#include <glm/gtc/quaternion.hpp>

namespace missiontest {
namespace {

using MissionStart = MissionFixture;

TEST_F(MissionStart, BuildsTheChosenBaseAndCoversTheSetUp) {
  StartMission(2);
  game::GameManager& gm = Manager();
  Frames(1);
  EXPECT_EQ(gm.environment->name, "Env2");
  EXPECT_EQ(gm.level->name, "Level2");
  EXPECT_TRUE(gm.level->ActiveInHierarchy());
  EXPECT_EQ(gm.apnaPlayer.Get(), Object("/GameManager").GetComponent<engine::AudioSource>());

  // Every panel is put away, then the start-up cover and the touch controls come up,
  // although both are in the panel list themselves.
  for (const char* hidden : {"PlayControls", "FailPanel", "CompletePanel", "PausePanel", "LeavingPanel", "OutcomePanel",
                             "Tactile-Panel", "Reward"}) {
    EXPECT_FALSE(Object(std::string("/Canvas/") + hidden).ActiveSelf()) << hidden;
  }
  EXPECT_TRUE(Object("/Canvas/Loading").ActiveSelf());
  EXPECT_TRUE(Object("/Canvas/Tactile").ActiveSelf());
  for (const char* task : {"Task1", "Task2", "Task3"}) {
    EXPECT_FALSE(Object(std::string("/Canvas/Objectives/") + task).ActiveSelf()) << task;
  }
}

TEST_F(MissionStart, StartsFromAClearSlate) {
  game::GameManager::isWin = true;
  engine::AudioListener::SetPaused(true);
  engine::Time::SetScale(0.4);
  Frames(1);
  StartMission(2);
  EXPECT_EQ(game::GameManager::Instance.Get(), Object("/GameManager").GetComponent<game::GameManager>());
  EXPECT_FALSE(game::GameManager::isWin);
  EXPECT_FALSE(engine::AudioListener::IsPaused());
  Frames(1);
  EXPECT_EQ(engine::Time::Scale(), 1.0);
}

struct Placement {
  int checkPoint;
  glm::vec3 position;
};

class SoldierPlacement : public MissionFixture, public ::testing::WithParamInterface<Placement> {};

// Restarted from a checkpoint, the soldier stands where the checkpoint was saved (the
// authored position while none has been saved); the camera looks the way the start
// point does in both cases.
TEST_P(SoldierPlacement, PutsTheChosenSoldierInPlaceAndPointsTheCameraLikeTheStartPoint) {
  prefs->SetInt("CheckPoint", GetParam().checkPoint);
  StartMission(1);
  game::GameManager& gm = Manager();
  engine::GameObject& male = Object("/Soldiers/Male1");
  EXPECT_EQ(gm.character.Get(), &male);
  EXPECT_TRUE(male.ActiveSelf());
  EXPECT_FALSE(Object("/Soldiers/Female1").ActiveSelf());

  const glm::vec3 at = male.transform.Position();
  EXPECT_NEAR(at.x, GetParam().position.x, 1e-4f);
  EXPECT_NEAR(at.y, GetParam().position.y, 1e-4f);
  EXPECT_NEAR(at.z, GetParam().position.z, 1e-4f);

  const glm::quat startRotation = gm.level->FindByPath("Start_Point")->transform.Rotation();
  const glm::quat cameraRotation = Object("/Main Camera").transform.Rotation();
  EXPECT_NEAR(std::abs(glm::dot(startRotation, cameraRotation)), 1.0f, 1e-5f);
  EXPECT_LT(std::abs(glm::dot(cameraRotation, glm::quat(1, 0, 0, 0))), 0.9f) << "the camera has turned";

  EXPECT_EQ(male.GetComponent<game::PlayerObjectCountCheck>()->parent.Get(), gm.level->FindByPath("Enemies"));
  EXPECT_EQ(Get<fx::Minimap>("/Minimap").target.Get(), &male);
  EXPECT_EQ(gm.playerInventory.Get(), Object("/Soldiers/Male1/Inventory").GetComponent<kit::Inventory>());
}

INSTANTIATE_TEST_SUITE_P(Mission, SoldierPlacement,
                         ::testing::Values(Placement{0, {105, 0, 3}}, Placement{1, {40, 0, -7}}));

TEST_F(MissionStart, AtTheFirstBaseNeitherMusicNorGunsComeAtCreation) {
  StartMission(1);
  game::GameManager& gm = Manager();
  EXPECT_FALSE(gm.gameplayMusic->IsPlaying());
  EXPECT_FALSE(gm.gamePlaySFX->IsPlaying());
  EXPECT_TRUE(Get<kit::Inventory>("/Soldiers/Male1/Inventory").items.empty());
}

TEST_F(MissionStart, AtOtherBasesTheMusicLoopsAndTheGunsAreHandedOver) {
  prefs->SetString("GunSelected_1", "AK47");
  prefs->SetString("GunSelected_2", "GLOCK");
  StartMission(2);
  game::GameManager& gm = Manager();
  EXPECT_TRUE(gm.gameplayMusic->IsPlaying());
  EXPECT_TRUE(gm.gameplayMusic->loop);
  EXPECT_TRUE(gm.gamePlaySFX->IsPlaying());
  EXPECT_TRUE(gm.gamePlaySFX->loop);
  std::vector<std::string> carried;
  for (const kit::InventoryItem& item : Get<kit::Inventory>("/Soldiers/Male1/Inventory").items) {
    carried.push_back(item.definition->Name());
  }
  EXPECT_EQ(carried, (std::vector<std::string>{"GLOCK", "AK47"}));
}

// The labels name the base being played in capitals, whatever the store holds: nothing,
// the name of the base played before (both said in the log), or its own name.
struct BaseNameCase {
  const char* stored; // nullptr: never stored
  int base;
  const char* shown;
  bool logged;
};

void PrintTo(const BaseNameCase& c, std::ostream* out) {
  *out << (c.stored != nullptr ? c.stored : "(never stored)") << " at base " << c.base;
}

class MissionBaseName : public MissionFixture, public ::testing::WithParamInterface<BaseNameCase> {};

TEST_P(MissionBaseName, FollowsTheCurrentBase) {
  const BaseNameCase& c = GetParam();
  if (c.stored != nullptr) {
    prefs->SetString("BaseName", c.stored);
  }
  engine::LogCapture log;
  StartMission(c.base);
  EXPECT_EQ(Get<engine::Text>("/Canvas/BaseLabel").GetText(), c.shown);
  EXPECT_EQ(Get<engine::Text>("/Canvas/PausePanel/BaseLabel").GetText(), c.shown);
  EXPECT_EQ(log.Contains("\"BaseName\" is"), c.logged) << log.Joined();
}

INSTANTIATE_TEST_SUITE_P(Stored, MissionBaseName,
                         ::testing::Values(BaseNameCase{nullptr, 2, "ZARGUN BASE", true},
                                           BaseNameCase{"RAKA", 2, "ZARGUN BASE", true},
                                           BaseNameCase{"Zargun", 2, "ZARGUN BASE", false},
                                           BaseNameCase{"RAKA", 1, "RAKA BASE", false},
                                           BaseNameCase{nullptr, 1, "RAKA BASE", true}));

// A scene that does not list the bases' names shows the stored name, "RAKA" when absent.
TEST_F(MissionStart, WithoutTheBasesNamesTheLabelsShowTheStoredName) {
  StartMission(2);
  game::GameManager& gm = Manager();
  gm.baseNamesInOrder.clear();
  EXPECT_EQ(gm.BaseNameOf(2), "RAKA");
  prefs->SetString("BaseName", "Dera Bugti");
  EXPECT_EQ(gm.BaseNameOf(2), "DERA BUGTI");
}

TEST_F(MissionStart, TheLoadingCoverComesOffOneSecondAfterCreation) {
  StartMission(2);
  Seconds(0.95);
  EXPECT_TRUE(Object("/Canvas/Loading").ActiveSelf());
  Seconds(0.1);
  EXPECT_FALSE(Object("/Canvas/Loading").ActiveSelf());
  EXPECT_TRUE(Object("/Canvas/Tactile").ActiveSelf());
}

// The settings screen may have stored automatic shooting on and aim assist off; a
// mission always starts with the first off and the second on.
TEST_F(MissionStart, StartsWithAutomaticShootingOffAndAimAssistOn) {
  prefs->SetInt("AutoShooting", 1);
  prefs->SetInt("AimAssit", 0);
  StartMission(2);
  EXPECT_EQ(prefs->GetInt("AutoShooting"), 0);
  Seconds(1.1);
  game::GameManager& gm = Manager();
  EXPECT_EQ(prefs->GetInt("AimAssit"), 1);
  EXPECT_TRUE(Object("/Canvas/AimAssist").ActiveSelf());
  EXPECT_FALSE(gm.isAutoShooting);

  // Switched on during the mission, a resume applies it.
  prefs->SetInt("AutoShooting", 1);
  gm.ApplyShootingSettings();
  EXPECT_TRUE(gm.isAutoShooting);
}

// The fire button is tapped once: pressed and let go in the same frame and never held,
// so the gun in hand fires nothing (a held frame used to cost the pistol a round).
TEST_F(MissionStart, TapsTheRightTriggerOnceWithoutHoldingIt) {
  StartMission(2);
  touch::TouchInput& input = touch::TouchInput::Current();
  Frames(1);
  EXPECT_TRUE(input.GetButtonDown("RT"));
  EXPECT_TRUE(input.GetButtonUp("RT"));
  EXPECT_FALSE(input.GetButton("RT"));
  Frames(1);
  EXPECT_FALSE(input.GetButtonDown("RT"));
  EXPECT_FALSE(input.GetButton("RT"));
}

class BaseOutsideTheLists : public MissionFixture, public ::testing::WithParamInterface<int> {};

// Base 0 and a base past the per-base lists both fall outside them: creation ends at
// the lists, says so in the debug log, and builds nothing further.
TEST_P(BaseOutsideTheLists, EndsTheSetUpAtTheListsAndLogsIt) {
  engine::LogCapture log;
  StartMission(GetParam());
  EXPECT_TRUE(log.Contains("OnCreate of GameManager on /GameManager failed")) << log.Joined();
  EXPECT_FALSE(Manager().level);
  EXPECT_FALSE(Object("/Canvas/Loading").ActiveSelf()) << "the cover never came up";
  EXPECT_FALSE(Manager().IsCallPending("StartGame"));
}

INSTANTIATE_TEST_SUITE_P(Mission, BaseOutsideTheLists, ::testing::Values(0, 3));

} // namespace
} // namespace missiontest
