/*
 * Checks how a blow travels from a receiver on a bone to the health behind it, and what wounds,
 * deaths and revivals set off. Build makes a target whose event listeners write into the Target
 * struct, so a test strikes the receiver, the health or a gun's aim line and then reads the counts
 * back. BuildRange adds a gun in front of that target for the tests that start from a shot. The
 * KitTest comes before the target in each test, so the objects are created while its engine
 * exists.
 */
#include "KitTestSupport.h"

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/HealthController.h"
#include "platform/kit/ShooterWeapon.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>
#include <variant>

namespace kittest {
namespace {

using kit::Damage;
using kit::DamageReceiver;
using kit::HealthController;
using kit::ShooterWeapon;

// A soldier with 100 health and a head bone worth twice the damage.
struct Target {
  // These pointers have no value until Build fills them, and they own nothing: the objects belong
  // to the scene.
  GameObject* body;
  HealthController* health;
  DamageReceiver* head;
  int deaths = 0;
  int revivals = 0;
  // One entry for each onDamaged event, so the size also counts the blows that took effect.
  std::vector<float> damaged;
};

// The listeners added here hold the address of t, so the struct is filled in place and must not be
// copied elsewhere or go out of scope while events can still fire.
void Build(Target& t, const glm::vec3& at = glm::vec3(0.0f)) {
  GameObject& body = CreateObject("Enemy");
  body.transform.SetPosition(at);
  t.body = &body;
  t.health = &body.AddComponent<HealthController>();
  GameObject& head = body.AddChild("Rig:Head");
  // BuildRange puts its shooter at this same height of 1.7, which is why a level shot meets the
  // head.
  head.transform.SetLocalPosition(glm::vec3(0.0f, 1.7f, 0.0f));
  head.AddComponent<physics::SphereCollider>().radius = 0.15f;
  t.head = &head.AddComponent<DamageReceiver>();
  t.head->damageMultiplier = 2.0f;
  t.health->onDead.AddListener([&t] { ++t.deaths; });
  t.health->onRevived.AddListener([&t] { ++t.revivals; });
  // std::get throws if the event carries anything but a float, so this also pins down the type of
  // the argument.
  t.health->onDamaged.AddListener([&t](const ArgValue& v) { t.damaged.push_back(std::get<float>(v)); });
}

// Leaves the other fields at their defaults; the first test relies on such a blow counting as not
// yet multiplied.
Damage Blow(float amount) {
  Damage d;
  d.amount = amount;
  return d;
}

TEST(KitDamage, HeadReceiverScalesAndDeathComesOnceUntilHealthIsSetAgain) {
  KitTest test;
  Target t;
  Build(t);
  test.Step();

  t.head->TakeDamage(Blow(10));
  EXPECT_FLOAT_EQ(t.health->CurrentHealth(), 80.0f) << "10 through the head counts twice";

  t.head->TakeDamage(Blow(45)); // 90 > 80 left
  // 80 - 90 would be -10; health stops at zero.
  EXPECT_FLOAT_EQ(t.health->CurrentHealth(), 0.0f);
  EXPECT_TRUE(t.health->IsDead());
  EXPECT_EQ(t.deaths, 1);

  // Tries both ways in, through the receiver and straight at the health. The two recorded damages
  // are the earlier blows of 10 and 45.
  t.head->TakeDamage(Blow(10));
  t.health->TakeDamage(Blow(10));
  EXPECT_EQ(t.deaths, 1) << "a dead soldier dies once";
  EXPECT_EQ(t.damaged.size(), 2u) << "and takes no more damage";

  t.health->ChangeHealth(100);
  EXPECT_FALSE(t.health->IsDead());
  EXPECT_FLOAT_EQ(t.health->CurrentHealth(), 100.0f) << "set health takes effect at once";
  EXPECT_EQ(t.revivals, 1);

  // 50 doubled is exactly the 100 left, so reaching zero without overshoot has to kill as well.
  t.head->TakeDamage(Blow(50));
  EXPECT_EQ(t.deaths, 2) << "after a revive the soldier can die again";
}

TEST(KitDamage, ADamageAlreadyScaledIsNotScaledAgain) {
  KitTest test;
  Target t;
  Build(t);
  Damage d = Blow(10);
  // With the flag set the receiver passes the 10 on as it is: 100 - 10 = 90, where scaling would
  // leave 80.
  d.multiplied = true;
  t.head->TakeDamage(d);
  EXPECT_FLOAT_EQ(t.health->CurrentHealth(), 90.0f);
}

TEST(KitDamage, SettingHealthToZeroKillsAndClampsToTheMaximum) {
  KitTest test;
  Target t;
  Build(t);
  t.health->ChangeHealth(250);
  EXPECT_FLOAT_EQ(t.health->CurrentHealth(), 100.0f);
  t.health->ChangeHealth(0);
  EXPECT_TRUE(t.health->IsDead());
  EXPECT_EQ(t.deaths, 1);
  // The target is already dead here, so a second zero must not raise onDead again.
  t.health->ChangeHealth(0);
  EXPECT_EQ(t.deaths, 1);
}

// The names of the clips a source has played once and still plays.
std::vector<std::string> OneShots(const AudioSource& source) {
  std::vector<std::string> names;
  for (const AudioVoice& voice : source.OneShots()) {
    names.push_back(voice.clip->Name());
  }
  return names;
}

TEST(KitDamage, TheDeathSoundPlaysAtEachDeathOnTheSourceGivenOrTheSoldiersOwn) {
  KitTest test;
  Target t;
  Build(t);
  AudioSource& own = t.body->AddComponent<AudioSource>();
  AudioSource& elsewhere = CreateObject("Speaker").AddComponent<AudioSource>();
  // The checks look at sounds still playing, so the clip has to outlast the steps between a death
  // and the last check.
  t.health->deathSound = Asset<AudioClip>("generated/Cry", AudioClip::Make("Cry", 5.0));
  test.Step();

  // The first 60 leaves 40, the second kills, and the third strikes a dead target.
  t.health->TakeDamage(Blow(60));
  EXPECT_TRUE(OneShots(own).empty()) << "a wound is not a death";
  t.health->TakeDamage(Blow(60));
  EXPECT_EQ(OneShots(own), (std::vector<std::string>{"Cry"}));
  t.health->TakeDamage(Blow(60));
  test.Step();
  EXPECT_EQ(OneShots(own), (std::vector<std::string>{"Cry"})) << "the dead cry once";

  t.health->ChangeHealth(100);
  // Until now audioSource was left unset and the cry came from the source on the soldier itself.
  // The one sound still on that source at the end is the first death's.
  t.health->audioSource = &elsewhere;
  t.health->ChangeHealth(0);
  EXPECT_EQ(OneShots(elsewhere), (std::vector<std::string>{"Cry"}));
  EXPECT_EQ(OneShots(own).size(), 1u);
}

// A gun 10 m in front of a target's head, aimed at it.
struct Range {
  Target target;
  ShooterWeapon* gun;
  GameObject* shooter;
};

// The gun hangs on the shooter without an offset, so it sits at height 1.7, level with the head's
// centre 10 m along +z. As Build's listeners point into r.target, r has to stay where it is.
void BuildRange(Range& r) {
  Build(r.target, glm::vec3(0.0f, 0.0f, 10.0f));
  GameObject& shooter = CreateObject("Shooter");
  shooter.transform.SetPosition(glm::vec3(0.0f, 1.7f, 0.0f));
  // The shooter's own body around the muzzle: shots pass it by.
  shooter.AddComponent<physics::SphereCollider>().radius = 0.5f;
  r.shooter = &shooter;
  r.gun = &shooter.AddChild("Gun").AddComponent<ShooterWeapon>();
  r.gun->fireRate = 1000.0f;
  // The head is a sphere of 0.15 m radius, which a shot straying from the line could miss at 10 m.
  r.gun->spread = 0.0f;
}

TEST(KitDamage, ARayShotThroughTheHeadReceiverTakesItsMultiplier) {
  KitTest test;
  Range r;
  BuildRange(r);
  // Equal bounds fix the draw at 15; the head doubles it to 30, which leaves 70.
  r.gun->minDamage = r.gun->maxDamage = 15;
  test.Step();
  ASSERT_TRUE(r.gun->Shoot(glm::vec3(0, 0, 1), r.shooter));
  EXPECT_EQ(r.gun->LastHit(), &r.target.head->Owner());
  EXPECT_FLOAT_EQ(r.target.health->CurrentHealth(), 70.0f);
}

// The bounds as handed to the gun; min may be the larger one.
struct DamageRange {
  int min, max;
};

class KitDamageDraw : public ::testing::TestWithParam<DamageRange> {};

TEST_P(KitDamageDraw, DrawsBetweenTheBoundsAndLeavesThemAsSet) {
  const DamageRange bounds = GetParam();
  KitTest test;
  Range r;
  BuildRange(r);
  // 200 hits of up to 14 add up to 2800, which would kill a target of 100 health and end the
  // damage events early.
  r.target.health->maxHealth = r.target.health->currentHealth = 1e6f;
  // At a multiplier of one, the recorded damage is the gun's own draw.
  r.target.head->damageMultiplier = 1.0f;
  r.gun->minDamage = bounds.min;
  r.gun->maxDamage = bounds.max;
  // Enough rounds for the whole loop without a reload.
  r.gun->clipSize = r.gun->ammoInClip = 200;
  test.Step();
  for (int i = 0; i < 200; ++i) {
    ASSERT_TRUE(r.gun->Shoot(glm::vec3(0, 0, 1), r.shooter)) << "shot " << i;
    test.Step();
  }
  // Sorted copies, so the reversed pair 14, 10 is also checked against 10 to 14.
  const float low = static_cast<float>(std::min(bounds.min, bounds.max));
  const float high = static_cast<float>(std::max(bounds.min, bounds.max));
  ASSERT_EQ(r.target.damaged.size(), 200u);
  // Both start outside the possible damage, so the first value replaces them.
  float seenLow = 1e9f, seenHigh = -1e9f;
  for (float d : r.target.damaged) {
    EXPECT_GE(d, low);
    EXPECT_LE(d, high);
    EXPECT_EQ(d, static_cast<float>(static_cast<int>(d))) << "damage is a whole number";
    seenLow = std::min(seenLow, d);
    seenHigh = std::max(seenHigh, d);
  }
  // With five equally likely values, the chance that 200 draws miss a given end is 0.8 to the
  // power of 200, practically nil.
  EXPECT_EQ(seenLow, low) << "both ends are drawn";
  EXPECT_EQ(seenHigh, high);
  EXPECT_EQ(r.gun->minDamage, bounds.min) << "the bounds are not swapped in storage";
  EXPECT_EQ(r.gun->maxDamage, bounds.max);
}

INSTANTIATE_TEST_SUITE_P(Bounds, KitDamageDraw,
                         ::testing::Values(DamageRange{10, 14}, DamageRange{14, 10}, DamageRange{12, 12}));

} // namespace
} // namespace kittest
