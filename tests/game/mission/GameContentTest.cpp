// The game's own content: every scene of the build list loads with the game's
// components, and the gameplay scene builds its bases from the stored choices.
#include "game/data/GunCatalogue.h"
#include "game/enemies/PlayerObjectCountCheck.h"
#include "game/enemies/TuningTable.h"
#include "game/mission/GameManager.h"
#include "game/player/HitMarker.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Texture.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSystem.h"
#include "platform/engine/video/VideoPlayer.h"
#include "platform/kit/HealthController.h"
#include "platform/kit/Inventory.h"
#include "platform/kit/ItemDefinition.h"
#include "platform/kit/ShooterWeapon.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/kit/ai/ShooterAI.h"
#include "platform/nav/NavMeshAgent.h"
#include "support/SceneText.h"
#include "support/TestEngine.h"
#include "support/TestPrefs.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace missiontest {
namespace {

constexpr int kGameplayScene = 5;

class GameContent : public ::testing::Test {
protected:
  GameContent() { engine->scenes.ReadBuildList(); }

  void StartBase(int base, const std::string& soldier, const std::string& mainGun, const std::string& pistol) {
    prefs->SetInt("CurrentBase", base);
    prefs->SetString("PlayerCharacter", soldier);
    prefs->SetString("GunSelected_1", mainGun);
    prefs->SetString("GunSelected_2", pistol);
    ASSERT_TRUE(engine->scenes.LoadNow(kGameplayScene));
  }
  void Seconds(double seconds) { test.Step(test.FramesIn(seconds)); }
  engine::GameObject& Object(const std::string& path) { return testsupport::ObjectAt(path); }
  std::vector<std::string> StoredGuns() {
    std::vector<std::string> names;
    for (const kit::InventoryItem& item :
         game::GameManager::Instance->character->FindByPath("Inventory")->GetComponent<kit::Inventory>()->items) {
      names.push_back(item.definition->Name());
    }
    return names;
  }
  std::string InHand() {
    const kit::ShooterWeapon* gun =
        game::GameManager::Instance->character->GetComponentInChildren<kit::ShooterWeapon>();
    return gun != nullptr ? gun->Owner().name : "";
  }

  testsupport::TestPrefs prefs;
  testsupport::TestEngine test{
      testsupport::EngineSetup{.content = testsupport::GameContent(), .screen = std::pair{1280, 720}}};
  std::unique_ptr<engine::Engine>& engine = test.engine;
};

TEST_F(GameContent, EverySceneOfTheBuildListLoadsAndOnlyTheGameplaySceneSaysGame) {
  prefs->SetInt("CurrentBase", 1);
  ASSERT_EQ(engine->scenes.SceneCount(), 7);
  for (int i = 0; i < engine->scenes.SceneCount(); ++i) {
    const std::string& name = engine->scenes.BuildList()[static_cast<std::size_t>(i)].name;
    EXPECT_EQ(name.find("Game") != std::string::npos, i == kGameplayScene) << name;
    EXPECT_TRUE(engine->scenes.LoadNow(i)) << name;
    engine->Run(2);
  }
}

// Every tuning list covers every base the game builds: a list a base short would end
// that base's start-up at its first enemy, leaving the enemies untuned and unwatched.
TEST_F(GameContent, EveryTuningListHasAnEntryForEveryBase) {
  StartBase(1, "Male1", "AK47", "GLOCK");
  const game::GameManager& mission = *game::GameManager::Instance;
  ASSERT_FALSE(mission.game_Levels.empty());
  for (const game::TuningList& list : game::kTuningLists) {
    EXPECT_GE(mission.tuning.Entries(list), mission.game_Levels.size()) << list.name;
  }
}

TEST_F(GameContent, AtBaseTwoTheSoldierCarriesTheStoredLoadoutWithThePistolDrawn) {
  StartBase(2, "Girl1", "M4", "COLT");
  Seconds(1.5);
  EXPECT_TRUE(Object("/Soldiers/Girl1").ActiveInHierarchy());
  EXPECT_FALSE(Object("/Soldiers/Male1").ActiveSelf());
  EXPECT_EQ(StoredGuns(), (std::vector<std::string>{"COLT", "M4"}));
  EXPECT_EQ(InHand(), "COLT");
  auto icon = [&](const std::string& button) {
    return Object("/Canvas/PlayControls/GunButtons/" + button + "/Icon")
        .GetComponent<engine::RawImage>()
        ->texture->Name();
  };
  EXPECT_EQ(icon("Pistol"), "COLT");
  EXPECT_EQ(icon("MainGun"), "M4");
}

TEST_F(GameContent, AtBaseOneTheGunsArePickedUpInTheLevel) {
  StartBase(1, "Male1", "AK47", "GLOCK");
  Seconds(1.5);
  EXPECT_TRUE(StoredGuns().empty()) << "the first base hands over no guns at the start";
  EXPECT_FALSE(Object("/Music").GetComponent<engine::AudioSource>()->IsPlaying());

  engine::GameObject& soldier = Object("/Soldiers/Male1");
  const engine::GameObject& level = *game::GameManager::Instance->level;
  for (const char* gun : {"COLT", "AK5"}) {
    const engine::GameObject* pickUp = level.FindByPath(std::string("PickUps/PickUp_") + gun);
    ASSERT_NE(pickUp, nullptr) << gun;
    soldier.transform.SetPosition(pickUp->transform.Position());
    Seconds(0.5);
    EXPECT_FALSE(pickUp->ActiveSelf()) << gun << " is taken";
  }
  EXPECT_EQ(StoredGuns(), (std::vector<std::string>{"COLT", "AK5"}));
}

// The first base opens on its film, shown on the screen-filling picture; the skip
// button comes 10 s in and stops it, and the music starts as the film goes. Other
// bases have no film.
TEST_F(GameContent, TheFirstBaseOpensOnItsFilmWhichTheSkipButtonEnds) {
  for (const bool skip : {true, false}) {
    SCOPED_TRACE(skip ? "skipped" : "watched to its end");
    StartBase(1, "Male1", "AK47", "GLOCK");
    Seconds(0.5);
    engine::GameObject& film = Object("/Canvas/OpeningVideo");
    const engine::VideoPlayer& video = *film.GetComponent<engine::VideoPlayer>();
    const engine::AudioSource& music = *Object("/Music").GetComponent<engine::AudioSource>();
    ASSERT_TRUE(film.ActiveInHierarchy());
    EXPECT_TRUE(video.IsPlaying());
    EXPECT_GT(video.Length(), 12.0) << "long enough for the skip button to matter";
    ASSERT_NE(film.GetComponent<engine::RawImage>()->texture.Get(), nullptr) << "the film is on the screen";
    EXPECT_EQ(film.GetComponent<engine::RawImage>()->texture.Shared(), video.CurrentTexture());
    Seconds(9.4);
    EXPECT_FALSE(Object("/Canvas/OpeningVideo/Skip").ActiveSelf());
    Seconds(0.2);
    ASSERT_TRUE(Object("/Canvas/OpeningVideo/Skip").ActiveInHierarchy());
    EXPECT_FALSE(music.IsPlaying());
    if (skip) {
      Object("/Canvas/OpeningVideo/Skip").GetComponent<engine::Button>()->onClick.Invoke();
      Seconds(0.1);
    } else {
      Seconds(video.Length() - 10.0 + 0.2);
    }
    EXPECT_FALSE(film.ActiveSelf());
    EXPECT_TRUE(music.IsPlaying());
  }
  StartBase(2, "Male1", "AK47", "GLOCK");
  Seconds(0.5);
  EXPECT_FALSE(Object("/Canvas/OpeningVideo").ActiveSelf());
}

// A line of dialogue types into the subtitle box with its key clicks, and a fade covers
// the screen and leaves it clear again.
TEST_F(GameContent, TheSubtitleBoxTypesWithItsSoundAndTheFadeClearsAgain) {
  StartBase(2, "Male1", "AK47", "GLOCK");
  Seconds(1.5);
  game::GameManager& mission = *game::GameManager::Instance;
  mission.StartRoutine(mission.PlaysubtitleWithAudio(
      0, "Seeker, move in.", engine::Asset<engine::AudioClip>("voice", engine::AudioClip::Make("voice", 1.6)), 0));
  Seconds(0.8);
  const engine::Text& line = *Object("/Canvas/Subtitle/Line").GetComponent<engine::Text>();
  EXPECT_TRUE(Object("/Canvas/Subtitle").ActiveInHierarchy());
  EXPECT_TRUE(line.IsActiveAndEnabled());
  EXPECT_GT(line.text.size(), 4u);
  EXPECT_LT(line.text.size(), 14u);
  const engine::AudioSource& keys = *Object("/Canvas/Subtitle/Line").GetComponent<engine::AudioSource>();
  int clicking = 0;
  for (int frame = 0; frame < 30; ++frame) {
    test.Step(1);
    clicking += keys.OneShots().empty() ? 0 : 1;
  }
  EXPECT_GT(clicking, 0) << "the keys click";
  Seconds(0.5);
  EXPECT_EQ(line.text, "Seeker, move in.");

  engine::GameObject& black = Object("/Canvas/BlackOut");
  for (int fade = 0; fade < 2; ++fade) {
    mission.StartRoutine(mission.FadeInAndFadeOut(0));
    Seconds(0.25);
    EXPECT_TRUE(black.ActiveSelf());
    EXPECT_GT(black.GetComponent<engine::Image>()->color.a, 0.9f) << "black halfway through, fade " << fade;
    Seconds(0.3);
    EXPECT_FALSE(black.ActiveSelf());
    EXPECT_FALSE(Object("/Canvas/WhiteOut").ActiveSelf());
  }
}

TEST_F(GameContent, EnemiesNearTheSoldierAreActiveAndFarOnesAreNot) {
  StartBase(2, "Male1", "AK47", "GLOCK");
  Seconds(1.5);
  const engine::GameObject& soldier = *game::GameManager::Instance->character;
  const float radius = soldier.GetComponent<game::PlayerObjectCountCheck>()->reactiveDistance;
  int near = 0, far = 0;
  for (nav::NavMeshAgent* agent : game::GameManager::Instance->level->GetComponentsInChildren<nav::NavMeshAgent>(
           engine::Search::IncludeInactive)) {
    const float distance = glm::distance(agent->Owner().transform.Position(), soldier.transform.Position());
    const bool expected = distance <= radius;
    (expected ? near : far) += 1;
    EXPECT_EQ(agent->Owner().ActiveSelf(), expected) << agent->Owner().Path() << " at " << distance;
  }
  EXPECT_GT(near, 0);
  EXPECT_GT(far, 0);
}

// The soldier fights base 2 with the kit's own shots: every enemy near enough to be
// active is shot down with the gun in hand, and the results screen is left the count.
TEST_F(GameContent, EnemiesShotAtBaseTwoCountAsKillsWhenTheMissionEnds) {
  StartBase(2, "Male1", "AK47", "COLT");
  Seconds(1.5);
  engine::GameObject& soldier = *game::GameManager::Instance->character;
  soldier.GetComponent<kit::HealthController>()->isImmortal = true; // outlasts the fight
  kit::ShooterWeapon* gun = soldier.GetComponentInChildren<kit::ShooterWeapon>();
  ASSERT_NE(gun, nullptr);
  // Objective one counts the fallen, as the level script has it do after the briefing.
  game::GameManager& mission = *game::GameManager::Instance;
  mission.Task_1.at(0)->SetActive(true);
  mission.StartRoutine(mission.ShowRemaingEnemies());
  const std::size_t total = soldier.GetComponent<game::PlayerObjectCountCheck>()->enemies.size();

  int killed = 0;
  for (kit::ShooterAI* enemy : game::GameManager::Instance->level->GetComponentsInChildren<kit::ShooterAI>()) {
    const engine::GameObject* chest = enemy->Owner().FindByPath("Skeleton/Rig:Hips/Rig:Spine/Rig:Spine1");
    ASSERT_NE(chest, nullptr);
    for (int frame = 0; frame < 60 * 20 && !enemy->IsDead(); ++frame) {
      if (!gun->HasAmmo() && !gun->IsReloading()) {
        gun->Reload();
      }
      const glm::vec3 muzzle = gun->MuzzlePosition();
      gun->Shoot(chest->transform.Position() + glm::vec3(0, 0.1f, 0) - muzzle, &soldier);
      engine->Run(1);
    }
    ASSERT_TRUE(enemy->IsDead()) << enemy->Owner().Path() << " survived";
    ++killed;
  }
  ASSERT_GT(killed, 0);
  Seconds(6); // the fallen are cleared away
  EXPECT_EQ(mission.Task_1.at(0)->Child(1).GetComponent<engine::Text>()->text,
            std::to_string(killed) + " / " + std::to_string(total));

  engine->scenes.Load(6);
  engine->Run(2);
  EXPECT_EQ(prefs->GetInt("Kills", -1), killed);
}

// Once the mission has started, the reticle marks the soldier's shots that land on an
// enemy of base 2, and the shot that kills it with the kill mark.
TEST_F(GameContent, ShotsThatLandAndKillAreMarkedOnTheReticle) {
  StartBase(2, "Male1", "AK47", "COLT");
  Seconds(1.5);
  engine::FindByPath("/Canvas/Tactile/Start")->GetComponent<engine::Button>()->Press();
  Seconds(0.5);
  engine::GameObject& soldier = *game::GameManager::Instance->character;
  soldier.GetComponent<kit::HealthController>()->isImmortal = true;
  kit::ShooterWeapon* gun = soldier.GetComponentInChildren<kit::ShooterWeapon>();
  ASSERT_NE(gun, nullptr);
  const auto* marks = engine::FindByPath("/Canvas/PlayControls/Reticle")->GetComponent<game::HitMarker>();
  ASSERT_NE(marks, nullptr);
  kit::ShooterAI* enemy = game::GameManager::Instance->level->GetComponentInChildren<kit::ShooterAI>();
  ASSERT_NE(enemy, nullptr);
  const engine::GameObject* chest = enemy->Owner().FindByPath("Skeleton/Rig:Hips/Rig:Spine/Rig:Spine1");
  ASSERT_NE(chest, nullptr);
  bool hitMarked = false;
  for (int frame = 0; frame < 60 * 20 && !enemy->IsDead(); ++frame) {
    if (!gun->HasAmmo() && !gun->IsReloading()) {
      gun->Reload();
    }
    gun->Shoot(chest->transform.Position() + glm::vec3(0, 0.1f, 0) - gun->MuzzlePosition(), &soldier);
    engine->Run(1);
    hitMarked = hitMarked || engine::FindByPath("/Canvas/PlayControls/Reticle/HitMark") != nullptr;
  }
  ASSERT_TRUE(enemy->IsDead());
  EXPECT_TRUE(hitMarked) << "the hit mark showed";
  EXPECT_GE(marks->HitsShown(), 1);
  EXPECT_EQ(marks->KillsShown(), 1);
  EXPECT_NE(engine::FindByPath("/Canvas/PlayControls/Reticle/KillMark"), nullptr) << "the kill mark shows";
}

// The soldier comes up in front of an enemy of base 2: the enemy that notices him sounds the alert on its own
// speaker and a direction marker shows on the reticle.
TEST_F(GameContent, AnEnemyNoticingTheSoldierSoundsTheAlertAndMarksItsDirection) {
  StartBase(2, "Male1", "AK47", "COLT");
  engine->Run(1);
  engine::GameObject& soldier = *game::GameManager::Instance->character;
  soldier.GetComponent<kit::HealthController>()->isImmortal = true;
  const kit::ShooterAI* sentry = game::GameManager::Instance->level->GetComponentInChildren<kit::ShooterAI>();
  ASSERT_NE(sentry, nullptr);
  ASSERT_EQ(sentry->State(), kit::AiState::Idle) << "the start point lies out of the enemies' sight";
  soldier.transform.SetPosition(sentry->Owner().transform.Position() + sentry->Owner().transform.Forward() * 12.0f);
  const engine::GameObject& reticle = *game::GameManager::Instance->aimImage;
  const std::string& markerName = game::GameManager::Instance->hurtImage->name;
  // Markers are copies of the hurt image beside it on the reticle.
  auto markers = [&] {
    int copies = -1;
    for (std::size_t i = 0; i < reticle.ChildCount(); ++i) {
      copies += reticle.Child(i).name == markerName ? 1 : 0;
    }
    return copies;
  };

  bool alerted = false, marked = false;
  for (int frame = 0; frame < 60 * 10 && !(alerted && marked); ++frame) {
    engine->Run(1);
    for (engine::AudioSource* speaker :
         game::GameManager::Instance->level->GetComponentsInChildren<engine::AudioSource>()) {
      alerted = alerted || (speaker->IsPlaying() && speaker->Owner().GetComponent<kit::ShooterAI>() != nullptr);
    }
    marked = marked || markers() > 0;
  }
  EXPECT_TRUE(alerted) << "no enemy sounded the alert";
  EXPECT_TRUE(marked) << "no direction marker on the reticle";
}

// After the briefing the play controls work the soldier: a drag on the look pad turns
// the camera, and the crouch and prone keys change the soldier's stance.
TEST_F(GameContent, ThePlayControlsTurnTheCameraAndChangeTheStance) {
  prefs->SetInt("CameraSwipe", 50); // the first run's look sensitivity
  StartBase(2, "Male1", "AK47", "COLT");
  Seconds(1.5);
  game::GameManager::Instance->ResumeGame(); // what the briefing's start button does
  engine->Run(2);
  const engine::GameObject& camera = Object("/Main Camera");
  const glm::vec3 before = camera.transform.Forward();

  const auto pad = engine::UiSystem::RectOf(Object("/Canvas/PlayControls/Look"));
  ASSERT_TRUE(pad.has_value());
  engine::Input& input = engine::Input::Current();
  glm::vec2 finger = pad->Center();
  input.PressPointer(0, finger);
  engine->Run(1);
  for (int i = 0; i < 10; ++i) {
    finger.x += 15.0f;
    input.MovePointer(0, finger);
    engine->Run(1);
  }
  input.ReleasePointer(0, finger);
  engine->Run(2);
  const glm::vec3 after = camera.transform.Forward();
  EXPECT_GT(glm::degrees(std::acos(std::clamp(glm::dot(before, after), -1.0f, 1.0f))), 5.0f)
      << "a 150 pixel drag turns the camera";

  const kit::ThirdPersonController& controller = *Object("/Soldiers/Male1").GetComponent<kit::ThirdPersonController>();
  auto key = [&](const char* name) {
    input.PressKey(name);
    engine->Run(1);
    input.ReleaseKey(name);
    engine->Run(3);
  };
  key("c");
  EXPECT_TRUE(controller.IsCrouching());
  key("z");
  EXPECT_TRUE(controller.IsProne());
  EXPECT_FALSE(controller.IsCrouching());
}

// The on-screen FIRE button shoots the gun in hand for as long as it is held, and
// RELOAD fills the clip again.
TEST_F(GameContent, TheFireAndReloadButtonsWorkTheGunInHand) {
  StartBase(2, "Male1", "AK47", "COLT");
  Seconds(1.5);
  game::GameManager::Instance->ResumeGame();
  engine->Run(2);
  kit::ShooterWeapon& gun = *game::GameManager::Instance->character->GetComponentInChildren<kit::ShooterWeapon>();
  const int clip = gun.ammoInClip;

  engine::Input& input = engine::Input::Current();
  const glm::vec2 fire = engine::UiSystem::RectOf(Object("/Canvas/PlayControls/Fire"))->Center();
  input.PressPointer(0, fire);
  Seconds(0.5);
  input.ReleasePointer(0, fire);
  engine->Run(2);
  EXPECT_GT(gun.ShotsFired(), 0);
  EXPECT_LT(gun.ammoInClip, clip);
  const int shot = gun.ShotsFired();
  Seconds(0.5);
  EXPECT_EQ(gun.ShotsFired(), shot) << "let go, it stops";

  const glm::vec2 reload = engine::UiSystem::RectOf(Object("/Canvas/PlayControls/Reload"))->Center();
  input.PressPointer(0, reload);
  engine->Run(2);
  input.ReleasePointer(0, reload);
  Seconds(gun.reloadTime + 0.5);
  EXPECT_EQ(gun.ammoInClip, gun.clipSize);
}

// The gun buttons and the hand never disagree: whatever the player does with the gun
// buttons, the switch key, the holster key and the stances, a lit gun button is the
// button of the gun in the hand, and what fires is that gun.
struct HandCase {
  std::string name;
  int base;
  std::vector<std::string> steps; // "Pistol"/"MainGun" tap a gun button, "take X" picks X up, else a key
};

class GunInHand : public GameContent, public ::testing::WithParamInterface<HandCase> {
protected:
  std::string Held() {
    const kit::ShooterWeapon* gun = game::GameManager::Instance->character->GetComponentInChildren<kit::ShooterWeapon>(
        engine::Search::IncludeInactive);
    return gun != nullptr ? gun->Owner().name : "";
  }
  std::vector<std::string> Lit() {
    std::vector<std::string> lit;
    for (const char* button : {"Pistol", "MainGun"}) {
      const engine::GameObject& b = Object(std::string("/Canvas/PlayControls/GunButtons/") + button);
      if (b.ActiveInHierarchy() && b.Child(0).ActiveSelf()) {
        lit.push_back(b.Child(1).GetComponent<engine::RawImage>()->texture->Name());
      }
    }
    return lit;
  }
};

// The gun buttons stretch every icon over the same rectangle: a pistol drawn small in a
// corner of its picture would sit tiny beside the rifle. Each silhouette reaches across
// its picture's width or down its height, whichever its shape is longer in.
TEST_F(GameContent, EveryGunIconFillsItsPictureOneWayOrTheOther) {
  for (const game::GunCatalogue::Entry& gun : game::GunCatalogue::Guns()) {
    SCOPED_TRACE(std::string(gun.name));
    const auto icon = engine::Texture::LoadAsset(engine->assets, "textures/icons/" + std::string(gun.name) + ".png");
    int left = icon->Width(), right = -1, top = icon->Height(), bottom = -1;
    for (int y = 0; y < icon->Height(); ++y) {
      for (int x = 0; x < icon->Width(); ++x) {
        if (icon->PixelAt(x, y).a > 0.5f) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
      }
    }
    ASSERT_GE(right, 0) << "an empty icon";
    const float across = static_cast<float>(right - left + 1) / static_cast<float>(icon->Width());
    const float down = static_cast<float>(bottom - top + 1) / static_cast<float>(icon->Height());
    EXPECT_GE(std::max(across, down), 0.85f) << "spans " << across << " of the width, " << down << " of the height";
  }
}

// The mission scales a pistol's icon on its gun button far more than a rifle's; on
// screen both fill their buttons alike.
TEST_F(GameContent, TheGunButtonsIconsFillTheirButtonsAlike) {
  StartBase(2, "Male1", "AK47", "GLOCK");
  engine->Run(1);
  std::vector<engine::ScreenRect> icons;
  for (const char* name : {"Pistol", "MainGun"}) {
    SCOPED_TRACE(name);
    const engine::GameObject& button = Object(std::string("/Canvas/PlayControls/GunButtons/") + name);
    const auto around = engine::UiSystem::RectOf(button);
    const auto icon = engine::UiSystem::RectOf(button.Child(1));
    ASSERT_TRUE(around && icon);
    EXPECT_GE(icon->width, 0.8f * around->width);
    EXPECT_GE(icon->height, 0.7f * around->height);
    EXPECT_LE(icon->width, around->width);
    EXPECT_LE(icon->height, around->height);
    icons.push_back(*icon);
  }
  EXPECT_NEAR(icons[0].width, icons[1].width, 1.0f);
  EXPECT_NEAR(icons[0].height, icons[1].height, 1.0f);
}

// The base map's briefing box takes the subtitle options as the mission's box does.
TEST_F(GameContent, TheBriefingBoxFollowsTheSubtitleOptions) {
  prefs->SetInt("SubtitleSize", 2);
  prefs->SetInt("SubtitleBackground", 30);
  ASSERT_TRUE(engine->scenes.LoadNow(4));
  Seconds(1.5); // the map's canvas comes up
  Object("/Canvas/DetailsPanel").SetActive(true);
  ASSERT_TRUE(Object("/Canvas/DetailsPanel").ActiveInHierarchy());
  EXPECT_EQ(Object("/Canvas/DetailsPanel/LineBox/Line").GetComponent<engine::Text>()->fontSize, 28);
  EXPECT_FLOAT_EQ(Object("/Canvas/DetailsPanel/LineBox").GetComponent<engine::Image>()->color.a, 0.3f);
}

TEST_P(GunInHand, TheLitGunButtonIsTheGunInHand) {
  const HandCase& c = GetParam();
  StartBase(c.base, "Male1", "AK47", "COLT");
  Seconds(1.5);
  game::GameManager::Instance->ResumeGame(); // what the briefing's start button does
  engine->Run(2);
  engine::Input& input = engine::Input::Current();
  engine::GameObject& soldier = Object("/Soldiers/Male1");
  for (const std::string& step : c.steps) {
    if (step == "Pistol" || step == "MainGun") {
      const glm::vec2 at = engine::UiSystem::RectOf(Object("/Canvas/PlayControls/GunButtons/" + step))->Center();
      input.PressPointer(0, at);
      engine->Run(1);
      input.ReleasePointer(0, at);
    } else if (step.rfind("take ", 0) == 0) {
      const engine::GameObject* pickUp =
          game::GameManager::Instance->level->FindByPath("PickUps/PickUp_" + step.substr(5));
      ASSERT_NE(pickUp, nullptr) << step;
      soldier.transform.SetPosition(pickUp->transform.Position());
    } else {
      input.PressKey(step);
      engine->Run(1);
      input.ReleaseKey(step);
    }
    Seconds(1.2);
    const std::vector<std::string> lit = Lit();
    ASSERT_LE(lit.size(), 1u) << "after " << step;
    if (!lit.empty()) {
      EXPECT_EQ(lit.front(), Held()) << "after " << step;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, GunInHand,
    ::testing::Values(HandCase{"TapBothButtons", 2, {"MainGun", "Pistol", "MainGun", "c", "z", "z"}},
                      HandCase{"SwitchKey", 2, {"q", "q", "q", "c"}},
                      HandCase{"HolsterThenSwitch", 2, {"h", "q", "h", "q", "Pistol", "q"}},
                      HandCase{"TapTheGunInHand", 2, {"Pistol", "q", "MainGun", "Pistol", "q"}},
                      HandCase{"PickUpsPistolFirst", 1, {"take COLT", "take AK5", "q", "q"}},
                      HandCase{"PickUpsRifleFirst", 1, {"take AK5", "take COLT", "q", "q"}}),
    [](const ::testing::TestParamInfo<HandCase>& info) { return info.param.name; });

} // namespace
} // namespace missiontest
