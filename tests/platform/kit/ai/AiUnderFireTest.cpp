/*
 * Plays short firefights in a stepped test world and checks how a kit::ShooterAI answers shots
 * that hit it or pass near it. Skirmish builds the duel shared by the tests about taking cover,
 * leaving it and fighting without it; its UnderFire loop fires near misses, steps the world and
 * lets a callback sample the soldier after each frame. The alert tests instead fire one shot at
 * soldiers that cannot see the player, then read state and last known position. The cover-spot
 * suite calls FindCover itself and compares the answer with raycasts and the cover points of the
 * navigation mesh.
 */
#include "AiTestSupport.h"

#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/kit/KitCasts.h"
#include "platform/kit/ai/Battlefield.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"

#include <gtest/gtest.h>

namespace aitest {
namespace {

using kit::AiState;

// Eye height in metres above the spot. The chest point is also 1 m up, so on level ground the
// tested line runs flat.
constexpr float kCrouchEye = 1.0f;

float Horizontal(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Whether the line from the player's chest to a soldier's eyes crouched at `spot` meets
// something that is neither of them.
bool CrouchLineBlocked(const engine::GameObject& player, const engine::GameObject& soldier, const glm::vec3& spot) {
  const glm::vec3 from = player.transform.Position() + glm::vec3(0.0f, 1.0f, 0.0f);
  const glm::vec3 to = spot + glm::vec3(0.0f, kCrouchEye, 0.0f);
  physics::RaycastHit hit;
  // The ray ends at the eyes, where the soldier's own body may stand, so a hit on the soldier
  // counts as an open line. The eyes must not coincide with the chest point, as a zero vector
  // cannot be normalized.
  return kit::KitCasts::Raycast(from, glm::normalize(to - from), glm::distance(from, to),
                                physics::Physics::kDefaultQueryLayers, &player, hit) &&
         !kit::KitCasts::IsOwnedBy(hit.object, &soldier);
}

// A soldier at the origin looking along +z, a player 15 m ahead with a rifle, and, when
// asked, a 1.2 m crate a little ahead and to the soldier's right.
struct Skirmish {
  AiWorld world{3};
  engine::GameObject* player = nullptr;
  kit::ShooterWeapon* rifle = nullptr;
  kit::ShooterAI* soldier = nullptr;

  explicit Skirmish(bool crate) {
    if (crate) {
      // Spans x 1.9 to 3.1 and so leaves the line along x = 0 open: the soldier starts in plain
      // view and has to move to be hidden.
      world.AddWall("Crate", {2.5f, 0.0f, 3.0f}, {1.2f, 1.2f, 1.2f});
    }
    player = &world.MakePlayer({0.0f, 0.0f, 15.0f});
    rifle = &world.GiveRifle(*player);
    // Shots that do land take no health, so a long run under fire cannot kill the soldier.
    rifle->minDamage = rifle->maxDamage = 0;
    soldier = &world.MakeSoldier("Soldier", {0.0f, 0.0f, 0.0f});
    // Both ranges exceed the 15 m to the player, so it can notice and fire from where it starts.
    soldier->maxDistanceToDetect = 30.0f;
    soldier->shootingDistance = 20.0f;
    soldier->suspiciousTime = 0.5f;
    soldier->minShootingTime = 0.5f;
    soldier->maxShootingTime = 0.8f;
    soldier->minShootingWait = 1.0f;
    soldier->maxShootingWait = 1.5f;
  }

  // A shot from the player's rifle that passes a metre to the side of the soldier.
  void NearMiss() {
    // Muzzle and body are read at each call, so the aim follows a soldier that moves. The metre is
    // along world x, which is sideways as long as the shot runs mostly along z.
    const glm::vec3 muzzle = rifle->MuzzlePosition();
    ShootAt(*rifle, muzzle, soldier->BodyCentre() + glm::vec3(1.0f, 0.3f, 0.0f), *player);
  }

  // `seconds` of play with a near miss every half second; `each` runs after every frame.
  void UnderFire(double seconds, const std::function<void()>& each = {}) {
    const int frames = world.FramesIn(seconds);
    for (int frame = 0; frame < frames; ++frame) {
      // At 60 frames a second this fires on frames 0, 30, 60 and so on: 6 s are 360 frames and 12
      // shots.
      if (frame % 30 == 0) {
        NearMiss();
      }
      world.Step();
      // The default is an empty function, and calling one would throw.
      if (each) {
        each();
      }
    }
  }
};

TEST(AiUnderFire, TakesTheCrateNearbyAndRisesBehindItOnlyToFire) {
  Skirmish s(true);
  kit::ShooterAI& ai = *s.soldier;
  s.world.Seconds(1.0); // it has seen the player and begun to fire
  double inCoverAt = -1.0;
  s.UnderFire(6.0, [&] {
    if (inCoverAt < 0.0 && ai.Behaviour().InCover() && ai.IsCrouching()) {
      inCoverAt = engine::Time::GameTime();
    }
  });
  ASSERT_GE(inCoverAt, 0.0) << "in " << ToString(ai.State());
  // The 1.0 is the second played before the first near miss, which leaves 4 s under fire to get
  // there.
  EXPECT_LE(inCoverAt, 1.0 + 4.0) << "it got there quickly";
  const glm::vec3 spot = ai.Owner().transform.Position();
  EXPECT_LE(Horizontal(spot, ai.Behaviour().CoverPosition()), 0.5f);
  EXPECT_LE(Horizontal(spot, {2.5f, 0.0f, 3.0f}), 2.0f) << "beside the crate";
  EXPECT_TRUE(CrouchLineBlocked(*s.player, ai.Owner(), spot)) << "the crate hides it crouched";

  // Behind the crate: it rises, aims for its peek time, fires, and goes down again;
  // never a shot while down.
  kit::ShooterWeapon& gun = *ai.Gun();
  // Starts from the present count and posture, so shots fired on the way to cover are not taken
  // for new ones.
  int shots = gun.ShotsFired(), shotsDown = 0, rises = 0, ducks = 0;
  bool wasDown = ai.IsCrouching();
  double roseAt = -1.0, firstShotAfterRise = -1.0;
  s.UnderFire(10.0, [&] {
    const double now = engine::Time::GameTime();
    const bool down = ai.IsCrouching();
    // Counts changes of posture, not frames. roseAt moves on with each rise, so the delay below is
    // measured from the latest one.
    if (wasDown && !down) {
      ++rises;
      roseAt = now;
    } else if (!wasDown && down) {
      ++ducks;
    }
    wasDown = down;
    if (gun.ShotsFired() != shots) {
      shots = gun.ShotsFired();
      shotsDown += down ? 1 : 0;
      if (firstShotAfterRise < 0.0 && roseAt >= 0.0) {
        firstShotAfterRise = now - roseAt;
      }
    }
  });
  EXPECT_EQ(ai.State(), AiState::Cover);
  EXPECT_GE(rises, 2);
  EXPECT_GE(ducks, 2);
  EXPECT_EQ(shotsDown, 0);
  EXPECT_GT(shots, 0);
  // Rise and shot are seen only at frame ends, so the measured delay may fall short by one frame
  // of 1/60 s; 1e-6 covers rounding.
  EXPECT_GE(firstShotAfterRise, ai.peekTime - 1.0 / 60.0 - 1e-6) << "it aims a while before the first shot";
  EXPECT_LE(Horizontal(ai.Owner().transform.Position(), spot), 0.5f) << "it keeps to its cover";
}

TEST(AiUnderFire, LeavesACoverThatNoLongerHidesIt) {
  Skirmish s(true);
  kit::ShooterAI& ai = *s.soldier;
  s.world.Seconds(1.0);
  bool covered = false;
  s.UnderFire(6.0, [&] { covered = covered || ai.Behaviour().InCover(); });
  ASSERT_TRUE(covered);
  // The player comes round to the soldier's side of the crate.
  s.player->transform.SetPosition({6.0f, 0.0f, -8.0f});
  // Stays true while the soldier is in Cover with an open line to the player, and drops for good
  // on the first frame where either no longer holds: it left, or something hides it again.
  bool exposedInCover = true;
  s.UnderFire(8.0, [&] {
    if (exposedInCover) {
      const glm::vec3 at = ai.Owner().transform.Position();
      exposedInCover = ai.State() == AiState::Cover && !CrouchLineBlocked(*s.player, ai.Owner(), at);
    }
  });
  EXPECT_FALSE(exposedInCover) << "it stayed crouched in view, " << ToString(ai.State());
}

TEST(AiUnderFire, WithNoCoverItKeepsItsFightingDistanceAndStepsAside) {
  Skirmish s(false);
  kit::ShooterAI& ai = *s.soldier;
  int coverEntries = 0;
  // Counts entries as they happen, so a visit to cover that is over by the end is still noticed.
  ai.Behaviour().AddStateListener([&](AiState, AiState to) { coverEntries += to == AiState::Cover ? 1 : 0; });
  s.world.Seconds(1.0);
  const int shotsBefore = ai.Gun()->ShotsFired();
  float widest = 0.0f;
  s.UnderFire(8.0, [&] {
    widest = std::max(widest, std::abs(ai.Owner().transform.Position().x));
    const float range = Horizontal(ai.Owner().transform.Position(), s.player->transform.Position());
    // It may drift 3 m either way from the 15 m it starts at. A sidestep alone hardly shows: 1 m
    // aside gives about 15.03 m.
    EXPECT_GE(range, 12.0f);
    EXPECT_LE(range, 18.0f);
  });
  EXPECT_EQ(coverEntries, 0);
  EXPECT_EQ(ai.State(), AiState::Shoot);
  EXPECT_FALSE(ai.IsCrouching());
  EXPECT_GT(ai.Gun()->ShotsFired(), shotsBefore) << "it fought on";
  EXPECT_GE(widest, 1.0f) << "it stepped out of the line of fire";
}

struct ShotCase {
  // Becomes part of the test's name, so it has to be unique and made of letters and digits.
  const char* name;
  glm::vec3 offset; // from the soldier's body to where the shot is aimed
  bool fromComrade; // fired by another enemy instead of the player
  bool bullet;      // a bullet in flight instead of a ray
  bool alerted;
};

class AiShotAt : public ::testing::TestWithParam<ShotCase> {};

// A soldier looking along +z that cannot see the player 20 m behind it.
TEST_P(AiShotAt, AShotThatHitsOrPassesCloseAlertsItAndTurnsItToTheShooter) {
  const ShotCase& c = GetParam();
  AiWorld world(4);
  engine::GameObject& player = world.MakePlayer({0.0f, 0.0f, -20.0f});
  kit::ShooterWeapon& rifle = world.GiveRifle(player);
  if (c.bullet) {
    world.Write("templates/bullet.json",
                R"({ "name": "Bullet", "components": [ { "type": "Projectile", "speed": 100, "lifetime": 2 } ] })");
    rifle.projectile = engine::Asset<engine::Template>(
        "templates/bullet.json", world.engine->assets.Load<engine::Template>("templates/bullet.json"));
  }
  kit::ShooterAI& ai = world.MakeSoldier("Soldier", {0.0f, 0.0f, 0.0f});
  ai.maxDistanceToDetect = 10.0f;
  ai.suspiciousTime = 3.0f; // it stands alerted where it is
  kit::ShooterAI& comrade = world.MakeSoldier("Comrade", {-3.0f, 0.0f, -6.0f});
  comrade.maxDistanceToDetect = 5.0f;
  world.Seconds(0.5);
  ASSERT_EQ(ai.State(), AiState::Idle);

  kit::ShooterWeapon& gun = c.fromComrade ? *comrade.Gun() : rifle;
  engine::GameObject& shooter = c.fromComrade ? comrade.Owner() : player;
  ASSERT_TRUE(ShootAt(gun, gun.MuzzlePosition(), ai.BodyCentre() + c.offset, shooter));
  world.Seconds(c.bullet ? 0.4 : 0.1); // a bullet takes 0.2 s to get there
  EXPECT_EQ(ai.State(), c.alerted ? AiState::Suspicious : AiState::Idle) << ToString(ai.State());
  EXPECT_EQ(ai.UnderFire(), c.alerted);
  // Time to turn round, yet at most 0.4 + 1.5 = 1.9 s since the shot, within the 3 s of
  // suspiciousTime.
  world.Seconds(1.5);
  const glm::vec3 forward = ai.Owner().transform.Forward();
  const glm::vec3 toShooter = glm::normalize(glm::vec3(0.0f, 0.0f, -20.0f) - ai.Owner().transform.Position());
  if (c.alerted) {
    // 0.95 allows about 18 degrees off the line to the player's place.
    EXPECT_GT(glm::dot(forward, toShooter), 0.95f) << "it faces where the shot came from";
    EXPECT_LE(Horizontal(ai.LastKnownPosition(), player.transform.Position()), 0.5f);
  } else {
    EXPECT_GT(forward.z, 0.99f) << "it kept looking ahead";
  }
  // Knowing where the shooter is must not count as seeing it: even once faced, the player is 20 m
  // away, beyond the 10 m of detection.
  EXPECT_FALSE(ai.SeesTarget());
}

// The comrade's shot is aimed 1 m aside, nearer than the 1.24 m (1.2 aside, 0.3 up) that alerts
// when the player fires, so who fired decides that case, not the distance.
INSTANTIATE_TEST_SUITE_P(AiUnderFire, AiShotAt,
                         ::testing::Values(ShotCase{"HitFromBehind", {0.0f, 0.0f, 0.0f}, false, false, true},
                                           ShotCase{"PassesClose", {1.2f, 0.3f, 0.0f}, false, false, true},
                                           ShotCase{"PassesWide", {4.0f, 0.0f, 0.0f}, false, false, false},
                                           ShotCase{"AComradesShot", {1.0f, 0.0f, 0.0f}, true, false, false},
                                           ShotCase{"BulletPassesClose", {1.2f, 0.3f, 0.0f}, false, true, true},
                                           ShotCase{"BulletPassesWide", {4.0f, 0.0f, 0.0f}, false, true, false}),
                         [](const ::testing::TestParamInfo<ShotCase>& info) { return std::string(info.param.name); });

TEST(AiUnderFire, ComradesWithinTheAlertRadiusAreAlertedAndNoOneBeyondIt) {
  AiWorld world(6);
  engine::GameObject& player = world.MakePlayer({0.0f, 0.0f, -25.0f});
  kit::ShooterWeapon& rifle = world.GiveRifle(player);
  kit::ShooterAI& shot = world.MakeSoldier("Shot", {0.0f, 0.0f, 0.0f});
  kit::ShooterAI& near = world.MakeSoldier("Near", {9.0f, 0.0f, 0.0f});
  kit::ShooterAI& far = world.MakeSoldier("Far", {-16.0f, 0.0f, 0.0f});
  kit::ShooterAI& asleep = world.MakeSoldier("Asleep", {5.0f, 0.0f, 2.0f}); // switched off near the player's way
  // The player is 25 m away, beyond detection, so sight raises no alarm. Asleep stands about 5.4 m
  // from Shot, well inside 12, so only being switched off can keep it out. Far is 25 m from Near,
  // so an alarm passed on by Near would not reach it either.
  for (kit::ShooterAI* ai : {&shot, &near, &far, &asleep}) {
    ai->maxDistanceToDetect = 10.0f;
    ai->alertRadius = 12.0f;
    ai->suspiciousTime = 3.0f;
  }
  world.Seconds(0.5);
  asleep.Owner().SetActive(false);
  ASSERT_TRUE(ShootAt(rifle, rifle.MuzzlePosition(), shot.BodyCentre(), player));
  world.Seconds(0.2);
  EXPECT_EQ(shot.State(), AiState::Suspicious);
  EXPECT_EQ(near.State(), AiState::Suspicious) << "9 m off, within 12";
  EXPECT_LE(Horizontal(near.LastKnownPosition(), player.transform.Position()), 0.5f) << "told where the shot came from";
  EXPECT_FALSE(near.UnderFire()) << "alerted, not shot at";
  EXPECT_EQ(far.State(), AiState::Idle) << "16 m off, beyond 12";
  asleep.Owner().SetActive(true);
  world.Seconds(0.1);
  EXPECT_EQ(asleep.State(), AiState::Idle) << "switched off, it heard nothing";
}

struct PropCase {
  const char* name;
  glm::vec3 size;
  bool corner; // too high to shoot over: it looks past an end
};

class AiCoverSpots : public ::testing::TestWithParam<PropCase> {};

TEST_P(AiCoverSpots, APropBetweenItAndTheThreatHidesItCrouchedAndLetsItShoot) {
  const PropCase& c = GetParam();
  AiWorld world(2);
  world.AddWall("Prop", {0.0f, 0.0f, 3.0f}, c.size);
  // Stands well away from the prop, so a cover point made around it would break the bounds checked
  // at the end.
  auto& trigger = world.AddWall("Trigger", {-8.0f, 0.0f, -8.0f}, {2.0f, 2.0f, 2.0f});
  trigger.GetComponent<physics::BoxCollider>()->isTrigger = true;
  engine::GameObject& player = world.MakePlayer({0.0f, 0.0f, 15.0f});
  kit::ShooterAI& ai = world.MakeSoldier("Soldier", {0.0f, 0.0f, -1.0f});
  ai.runOnStart = false;
  world.Seconds(0.2);

  const glm::vec3 threat = player.transform.Position();
  const std::optional<kit::CoverSpot> spot = ai.FindCover(threat);
  ASSERT_TRUE(spot.has_value());
  // The threat is at z = 15, so the hidden side has the smaller z: below 2.4 for LowCrate, below
  // 2.7 for HighWall.
  EXPECT_LT(spot->position.z, 3.0f - c.size.z / 2.0f) << "on the far side from the threat";
  EXPECT_TRUE(ai.HiddenAt(spot->position, threat));
  EXPECT_TRUE(CrouchLineBlocked(player, ai.Owner(), spot->position));
  EXPECT_TRUE(ai.OpenFrom(spot->peek, threat));
  // Behind a low prop it fires from the spot itself, so peek equals position and that point is
  // open. Behind a high one the spot stays closed and peek is another point.
  EXPECT_EQ(spot->peek != spot->position, c.corner);
  EXPECT_EQ(ai.OpenFrom(spot->position, threat), !c.corner);

  // Every point lies a step out from the prop's faces; the trigger and the floor give none.
  nav::NavMesh& mesh = *world.Level().GetComponent<nav::NavMeshSurface>()->Mesh();
  const kit::CoverPoints& points = kit::Battlefield::Current().Cover(mesh);
  // An empty set would let the loop below pass without checking anything.
  ASSERT_GT(points.Count(), 0u);
  for (std::size_t i = 0; i < points.Count(); ++i) {
    const glm::vec3 p = points.At(i).position;
    // Half the prop plus 1 m: 1.6 m from its middle for LowCrate, and 3 m in x and 1.3 m in z for
    // HighWall.
    EXPECT_LE(std::abs(p.x), c.size.x / 2.0f + 1.0f) << i;
    EXPECT_LE(std::abs(p.z - 3.0f), c.size.z / 2.0f + 1.0f) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(AiUnderFire, AiCoverSpots,
                         ::testing::Values(PropCase{"LowCrate", {1.2f, 1.2f, 1.2f}, false},
                                           PropCase{"HighWall", {4.0f, 2.5f, 0.6f}, true}),
                         [](const ::testing::TestParamInfo<PropCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace aitest
