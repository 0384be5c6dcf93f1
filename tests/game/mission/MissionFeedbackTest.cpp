/*
 * Checks what the mission tells the player during a fight: alert sounds, markers around the
 * reticle, hit sounds, the lock-on sign and the objective counter. CombatFeedback starts base 2
 * and sets the soldier at a known place and heading, so that tests can put an enemy at an offset
 * and know the expected angle. The tests call the manager or an alert action directly, then read
 * the result from the scene's objects. EnemyCounter swaps in its own enemy list, and
 * AlertWithoutMission loads a scene without starting a mission.
 */
#include "MissionTestSupport.h"

#include "game/enemies/PlayerObjectCountCheck.h"
#include "game/player/ButtonController.h"
#include "platform/engine/MissingReference.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/fx/MapMarker.h"
#include "platform/fx/Minimap.h"
#include "platform/kit/ai/ShooterAI.h"
#include "platform/nav/NavMeshAgent.h"

#include <cmath>
#include <string>
#include <vector>

namespace missiontest {
namespace {

// Where the soldier stands at base 2: the level's start point.
constexpr glm::vec3 kSoldierAt{200.0f, 0.0f, 10.0f};

// Base 2, the soldier at the start point facing +z. The reticle holds the original
// damage marker as its first child; copies come after it.
class CombatFeedback : public MissionFixture {
protected:
  // The volume preference is written before the mission starts; the alert test expects it back as
  // 40 / 100 = 0.4. The soldier is placed last, so whatever the start did to position or heading
  // doesn't carry over.
  void SetUp() override {
    prefs->SetInt("SFXVolume", 40);
    StartMission(2);
    Frames(1);
    PlaceSoldier(kSoldierAt, 0.0f);
  }

  void PlaceSoldier(const glm::vec3& at, float yaw) {
    Manager().character->transform.SetPosition(at);
    Manager().character->transform.SetEulerAngles({0.0f, yaw, 0.0f});
  }
  kit::ShooterAI& Ai(const std::string& enemy) { return Get<kit::ShooterAI>("/Level2/Enemies/" + enemy); }
  engine::AudioSource& Speaker(const std::string& enemy) {
    return Get<engine::AudioSource>("/Level2/Enemies/" + enemy);
  }
  // The enemy turns suspicious: its behaviour runs its alert actions.
  void Alert(const std::string& enemy) {
    kit::ShooterAI& ai = Ai(enemy);
    ai.suspiciousActions.at(0)->Run(ai);
  }
  engine::GameObject& HurtImage() { return Object("/Hud/Aim/HurtImage"); }
  // Starts at 1 because child 0 is the original damage marker. A destroyed copy can still be
  // listed among the children, so it is skipped. Copies come in child order, which puts the older
  // marker first; tests rely on that when they use index 0 and 1.
  std::vector<engine::GameObject*> Markers() {
    std::vector<engine::GameObject*> copies;
    const engine::GameObject& aim = Object("/Hud/Aim");
    for (std::size_t i = 1; i < aim.ChildCount(); ++i) {
      if (!aim.Child(i).IsDestroyed()) {
        copies.push_back(&aim.Child(i));
      }
    }
    return copies;
  }
  static bool IsOneOf(const engine::AudioVoice& voice, std::initializer_list<const char*> names) {
    for (const char* name : names) {
      if (voice.clip->Name() == name) {
        return true;
      }
    }
    return false;
  }
};

// The direction a marker points on the screen: its up axis, x right and y up.
glm::vec2 Pointing(const engine::GameObject& marker) {
  return glm::vec2(marker.transform.Up());
}

// A turn about the screen axis by `degrees`, up to the sign of the quaternion.
bool TurnedBy(const engine::GameObject& object, float degrees) {
  // A quaternion and its negative are the same turn, hence the absolute value. The dot product is
  // the cosine of half the angle between the two, so 0.9999 allows about 1.6 degrees of
  // difference, and a larger tilt about another axis fails too.
  const glm::quat expected = engine::Transform::FromEuler({0.0f, 0.0f, degrees});
  return std::abs(glm::dot(object.transform.Rotation(), expected)) > 0.9999f;
}

// The do-while makes the two checks one statement, so the macro takes a semicolon and fits under
// an if without braces. Each argument is evaluated twice, so pass expressions without side
// effects.
#define EXPECT_VEC2_NEAR(actual, expected)                                                                             \
  do {                                                                                                                 \
    EXPECT_NEAR((actual).x, (expected).x, 1e-4f);                                                                      \
    EXPECT_NEAR((actual).y, (expected).y, 1e-4f);                                                                      \
  } while (false)

// ---- enemy alerts ----

TEST_F(CombatFeedback, TwoAlertsInOneFrameSoundOnceAndMarkBoth) {
  Ai("Enemy1").Owner().transform.SetPosition(kSoldierAt + glm::vec3(0.0f, 0.0f, -10.0f)); // behind
  Ai("Enemy2").Owner().transform.SetPosition(kSoldierAt + glm::vec3(10.0f, 0.0f, 0.0f));  // on the right
  Speaker("Enemy1").volume = 1.0f;
  Speaker("Enemy2").volume = 1.0f;

  Alert("Enemy1");
  Alert("Enemy2");

  ASSERT_EQ(Speaker("Enemy1").OneShots().size(), 1u);
  EXPECT_TRUE(IsOneOf(Speaker("Enemy1").OneShots()[0], {"alert1", "alert2"}));
  EXPECT_TRUE(Speaker("Enemy2").OneShots().empty()) << "the first alert still sounds";
  for (const char* enemy : {"Enemy1", "Enemy2"}) {
    EXPECT_EQ(Speaker(enemy).spatialBlend, 1.0f) << enemy;
    EXPECT_FLOAT_EQ(Speaker(enemy).volume, 0.4f) << enemy << ": the effects volume";
  }

  const auto markers = Markers();
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_VEC2_NEAR(Pointing(*markers[0]), glm::vec2(0.0f, -1.0f));
  EXPECT_VEC2_NEAR(Pointing(*markers[1]), glm::vec2(1.0f, 0.0f));
}

TEST_F(CombatFeedback, AnAlertSoundsAgainOnceTheLastHasEnded) {
  Alert("Enemy1");
  // The times add up: an alert at 0 s, a silent one at 1 s, the third at 2.2 s. By then the marker
  // from 0 s has passed its 2 s, while those from 1 s and 2.2 s remain, which makes two.
  Seconds(1);
  Alert("Enemy2");
  EXPECT_TRUE(Speaker("Enemy2").OneShots().empty()) << "one alert at a time";
  Seconds(1.2); // the 2 s alert is over
  ASSERT_FALSE(Speaker("Enemy1").IsPlaying());
  Alert("Enemy2");
  EXPECT_EQ(Speaker("Enemy2").OneShots().size(), 1u);
  EXPECT_EQ(Markers().size(), 2u) << "the first marker is gone after 2 s";
}

struct MarkerCase {
  const char* name;
  float soldierYaw; // degrees, clockwise from +z seen from above
  glm::vec3 offset; // from the soldier to the enemy, world
  float degrees;    // the marker's turn about the screen axis
  glm::vec2 points; // where it points on the screen
};
void PrintTo(const MarkerCase& c, std::ostream* os) {
  *os << c.name;
}

class MarkerDirection : public CombatFeedback, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(MarkerDirection, PointsTowardTheEnemyFromWhereTheSoldierFaces) {
  const MarkerCase& c = GetParam();
  // The marker's turn depends on the soldier's heading as well as the offset. At yaw 90 the
  // soldier looks along +x, so an enemy at -z is on the right: the marker turns by -90 and points
  // to (1, 0), as it does for +x at yaw 0.
  PlaceSoldier(kSoldierAt, c.soldierYaw);
  Manager().CreateHitMarkerObject(kSoldierAt + c.offset);
  const auto markers = Markers();
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_TRUE(TurnedBy(*markers[0], c.degrees)) << "turned by " << markers[0]->transform.EulerAngles().z;
  EXPECT_VEC2_NEAR(Pointing(*markers[0]), c.points);
}

// RightAndHigher repeats Right with 6 units of height and expects the same result, so height must
// stay out of the angle.
INSTANTIATE_TEST_SUITE_P(
    Mission, MarkerDirection,
    ::testing::Values(MarkerCase{"Ahead", 0.0f, {0.0f, 0.0f, 10.0f}, 0.0f, {0.0f, 1.0f}},
                      MarkerCase{"Right", 0.0f, {10.0f, 0.0f, 0.0f}, -90.0f, {1.0f, 0.0f}},
                      MarkerCase{"Left", 0.0f, {-10.0f, 0.0f, 0.0f}, 90.0f, {-1.0f, 0.0f}},
                      MarkerCase{"Behind", 0.0f, {0.0f, 0.0f, -10.0f}, 180.0f, {0.0f, -1.0f}},
                      MarkerCase{"RightAndHigher", 0.0f, {10.0f, 6.0f, 0.0f}, -90.0f, {1.0f, 0.0f}},
                      MarkerCase{"RightOfASoldierFacingEast", 90.0f, {0.0f, 0.0f, -10.0f}, -90.0f, {1.0f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CombatFeedback, EachMarkerIsACopyOfTheDamageMarkerForTwoSeconds) {
  Manager().CreateHitMarkerObject(kSoldierAt + glm::vec3(10.0f, 0.0f, 0.0f));
  const engine::Ref<engine::GameObject> first = Markers().at(0);
  EXPECT_EQ(first->name, "HurtImage");
  EXPECT_TRUE(first->ActiveInHierarchy()) << "the marker shows";
  EXPECT_NE(first->GetComponent<engine::Image>(), nullptr);
  ASSERT_NE(first->FindByPath("Flash"), nullptr);
  EXPECT_NE(first->FindByPath("Flash")->GetComponent<engine::Tween>(), nullptr);
  EXPECT_FALSE(HurtImage().ActiveSelf()) << "the damage marker itself is left alone";
  EXPECT_TRUE(TurnedBy(HurtImage(), 0.0f));

  Seconds(1);
  Manager().CreateHitMarkerObject(kSoldierAt + glm::vec3(0.0f, 0.0f, -10.0f));
  // The first copy is 1 s old and still there, so the new one has index 1. At the checks below the
  // first is 1.9 s and then 2.1 s old, the second 0.9 s and 1.1 s; a further second brings the
  // second to 2.1 s.
  const engine::Ref<engine::GameObject> second = Markers().at(1);
  Seconds(0.9);
  EXPECT_TRUE(first) << "1.9 s";
  Seconds(0.2);
  EXPECT_FALSE(first) << "2.1 s";
  EXPECT_TRUE(second);
  Seconds(1);
  EXPECT_FALSE(second);
  EXPECT_TRUE(Markers().empty());
}

// ---- the damage marker ----

struct HurtCase {
  const char* name;
  glm::vec2 mapCentre; // where the minimap, and so the attacker's marker, is drawn
  float degrees;       // the damage marker sits at the screen centre (640, 360)
};
void PrintTo(const HurtCase& c, std::ostream* os) {
  *os << c.name;
}

class HurtDirection : public CombatFeedback, public ::testing::WithParamInterface<HurtCase> {};

TEST_P(HurtDirection, TurnsTowardTheAttackersMapMarkerAndFlashesFromTheStart) {
  const HurtCase& c = GetParam();
  Get<fx::Minimap>("/Minimap").screenCentre = c.mapCentre;
  // The attacker stands where the soldier does: its marker is in the map's centre.
  engine::GameObject& attacker = engine::CreateObject("Attacker");
  attacker.transform.SetPosition(kSoldierAt);
  attacker.AddComponent<fx::MapMarker>();
  // An earlier flash that has finished.
  auto& flash = Get<engine::Tween>("/Hud/Aim/HurtImage/Flash");
  HurtImage().SetActive(true);
  flash.Play();
  Seconds(0.6);
  // The earlier flash must have ended by now, or the test wouldn't show that PlayHurtImage starts
  // a finished flash over.
  ASSERT_TRUE(flash.IsComplete());
  HurtImage().SetActive(false);

  Manager().PlayHurtImage(&attacker);
  EXPECT_TRUE(HurtImage().ActiveSelf());
  EXPECT_TRUE(TurnedBy(HurtImage(), c.degrees)) << "turned by " << HurtImage().transform.EulerAngles().z;
  EXPECT_TRUE(flash.IsPlaying());
  EXPECT_EQ(flash.Elapsed(), 0.0);
  Seconds(0.25);
  EXPECT_GT(flash.Elapsed(), 0.2);
}

// The angle is that of the line from the screen centre to the map marker, counted from the right,
// unlike the hit markers, whose zero is straight up. Above: (0, 240) gives 90. Left: (-240, 0)
// gives 180. BelowRight: (260, -260) gives -45.
INSTANTIATE_TEST_SUITE_P(Mission, HurtDirection,
                         ::testing::Values(HurtCase{"Above", {640.0f, 600.0f}, 90.0f},
                                           HurtCase{"Left", {400.0f, 360.0f}, 180.0f},
                                           HurtCase{"BelowRight", {900.0f, 100.0f}, -45.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two ways to have no drawn marker: no MapMarker at all, and one 1000 units off that isn't held at
// the map's edge. The call throws in both cases, and the damage marker must still be hidden
// afterwards.
TEST_F(CombatFeedback, TheDamageMarkerNeedsTheAttackerOnTheMinimap) {
  engine::GameObject& unmarked = engine::CreateObject("Unmarked");
  EXPECT_THROW(Manager().PlayHurtImage(&unmarked), engine::MissingReference);

  engine::GameObject& far = engine::CreateObject("FarAway");
  far.transform.SetPosition(kSoldierAt + glm::vec3(0.0f, 0.0f, 1000.0f));
  far.AddComponent<fx::MapMarker>().clampToEdge = false;
  EXPECT_THROW(Manager().PlayHurtImage(&far), engine::MissingReference);
  EXPECT_FALSE(HurtImage().ActiveSelf());
}

// ---- hits and the lock-on ----

struct HitCase {
  const char* name;
  bool speakerBusy;
  bool hitSounds;
  std::size_t atOnce;
  std::size_t aFrameLater;
};
void PrintTo(const HitCase& c, std::ostream* os) {
  *os << c.name;
}

class HitEffect : public CombatFeedback, public ::testing::WithParamInterface<HitCase> {
protected:
  std::size_t HitSoundsPlaying() {
    std::size_t n = 0;
    for (const engine::AudioVoice& voice : Manager().apnaPlayer->OneShots()) {
      n += IsOneOf(voice, {"hit1", "hit2"}) ? 1 : 0;
    }
    return n;
  }
};

TEST_P(HitEffect, PlaysAHitSoundOnTheSpeakerAFrameLateWhenItIsBusy) {
  const HitCase& c = GetParam();
  if (c.speakerBusy) {
    // Ten seconds outlast the test's single frame, so BusySpeaker shows that the hit sound waits
    // one frame and then plays over the voice, rather than waiting for silence.
    Manager().apnaPlayer->PlayOneShot(engine::AudioClip::Make("voice", 10.0));
  }
  if (!c.hitSounds) {
    Manager().hitSFX.clear();
  }
  Manager().PlayHitEffect();
  EXPECT_EQ(HitSoundsPlaying(), c.atOnce);
  Frames(1);
  EXPECT_EQ(HitSoundsPlaying(), c.aFrameLater);
}

INSTANTIATE_TEST_SUITE_P(Mission, HitEffect,
                         ::testing::Values(HitCase{"QuietSpeaker", false, true, 1, 1},
                                           HitCase{"BusySpeaker", true, true, 0, 1},
                                           HitCase{"NoHitSounds", false, false, 0, 0},
                                           HitCase{"NoHitSoundsBusySpeaker", true, false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CombatFeedback, TheLockIndicatorShowsWhetherATargetIsLocked) {
  const auto& lock = Get<engine::Image>("/Hud/TargetLock");
  Manager().Lock_UnlockTarget(true);
  ASSERT_TRUE(lock.sprite);
  EXPECT_EQ(lock.sprite->Name(), "locked");
  Manager().Lock_UnlockTarget(false);
  ASSERT_TRUE(lock.sprite);
  EXPECT_EQ(lock.sprite->Name(), "unlocked");
}

TEST_F(CombatFeedback, TurningOffTheZoomLetsGoOfTheAim) {
  game::ButtonController::Instance->isAiming = true;
  Manager().TurnOffZoom();
  EXPECT_FALSE(game::ButtonController::Instance->isAiming);
}

TEST_F(CombatFeedback, TheDistanceToThePlayerLeavesHeightOut) {
  engine::GameObject& other = engine::CreateObject("Other");
  // 3 and 4 on the ground give 5; with the height of 40 it would be about 40.3. The second place
  // is right below the soldier and gives 0.
  other.transform.SetPosition(kSoldierAt + glm::vec3(3.0f, 40.0f, 4.0f));
  EXPECT_FLOAT_EQ(Manager().distanceToPlayer(other), 5.0f);
  other.transform.SetPosition(kSoldierAt + glm::vec3(0.0f, -7.0f, 0.0f));
  EXPECT_FLOAT_EQ(Manager().distanceToPlayer(other), 0.0f);
}

// ---- the objective counter ----

// Twelve enemies handed to the soldier's enemy list.
class EnemyCounter : public CombatFeedback {
protected:
  void SetUp() override {
    CombatFeedback::SetUp();
    engine::GameObject& squad = engine::CreateObject("Squad");
    // The parent is switched off before the agents are added, so they stay inactive in the scene.
    // The old list is cleared so that the total is exactly 12.
    squad.SetActive(false);
    auto& list = Manager().character->GetComponent<game::PlayerObjectCountCheck>()->enemies;
    list.clear();
    for (int i = 0; i < 12; ++i) {
      list.emplace_back(&engine::CreateObject("Enemy" + std::to_string(i), &squad).AddComponent<nav::NavMeshAgent>());
    }
  }
  void Kill(int n) {
    // Destroyed enemies keep their slot as an empty reference, so the total stays 12 and a later
    // call passes them over and takes the next n. After Kill(3), Kill(2) leaves five gone.
    for (const auto& enemy : Manager().character->GetComponent<game::PlayerObjectCountCheck>()->enemies) {
      if (n > 0 && enemy) {
        engine::Destroy(&enemy->Owner());
        --n;
      }
    }
  }
  std::string Label() { return Get<engine::Text>("/Canvas/Objectives/Task1/Count").GetText(); }
};

TEST_F(EnemyCounter, CountsTheDestroyedEverySecondAndEndsOnTheFullCount) {
  Kill(3);
  const engine::RoutineHandle counter = Manager().StartRoutine(Manager().ShowRemaingEnemies());
  EXPECT_EQ(Label(), "3 / 12");
  Kill(2);
  Seconds(0.5);
  EXPECT_EQ(Label(), "3 / 12") << "not before a second has passed";
  Seconds(0.6);
  EXPECT_EQ(Label(), "5 / 12");
  Kill(7);
  // All 12 are gone (3 + 2 + 7), but the routine learns of it at its next count, 2 s after its
  // start.
  EXPECT_TRUE(counter.IsRunning());
  Seconds(1);
  EXPECT_EQ(Label(), "12 / 12");
  EXPECT_FALSE(counter.IsRunning());
}

TEST_F(EnemyCounter, WithTheSoldierGoneItWritesTheLastCountAndEnds) {
  Kill(3);
  const engine::RoutineHandle counter = Manager().StartRoutine(Manager().ShowRemaingEnemies());
  Kill(2);
  // The enemy list belongs to the soldier and goes with it, so the two killed since the first
  // count can't be counted: the label stays at 3, not 5.
  engine::Destroy(Manager().character);
  Seconds(1.1);
  EXPECT_EQ(Label(), "3 / 12");
  EXPECT_FALSE(counter.IsRunning());
}

// ---- the alert action outside a mission ----

class AlertWithoutMission : public MissionFixture {
protected:
  void SetUp() override { ASSERT_TRUE(engine->scenes.LoadNow(0)); }
};

TEST_F(AlertWithoutMission, NeedsTheMissionAndASpeakerOnTheSoldier) {
  engine::GameObject& guard = engine::CreateObject("Guard");
  auto& ai = guard.AddComponent<kit::ShooterAI>();
  ai.runOnStart = false;
  const auto alert = kit::AiActionRegistry::Create("PlaySFXs");
  ASSERT_NE(alert, nullptr);
  EXPECT_THROW(alert->Run(ai), engine::MissingReference) << "no speaker";
  // With the speaker added, what is still lacking is the mission. Both failures throw the same
  // type, so the order of these steps tells them apart.
  guard.AddComponent<engine::AudioSource>();
  EXPECT_THROW(alert->Run(ai), engine::MissingReference) << "no mission";
}

} // namespace
} // namespace missiontest
