#include "EnemiesTestSupport.h"

#include "game/enemies/PlayerObjectCountCheck.h"
#include "platform/engine/Log.h"
#include "platform/engine/MissingReference.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/kit/ShooterWeapon.h"
#include "platform/kit/ai/ShooterAI.h"
#include "platform/nav/NavMeshAgent.h"

#include <string>
#include <vector>

namespace enemiestest {
namespace {

using game::PlayerObjectCountCheck;

constexpr const char* kStartFailed = "OnStart of PlayerObjectCountCheck on /Player failed";
constexpr const char* kWatchFailed = "routine of PlayerObjectCountCheck on /Player failed";

// The player at the origin with an enemy radius of 10 and a grass radius of 5. Under
// "/Level/Enemies": an enemy exactly at the radius, one just beyond it, and in a squad
// a third that starts switched off; a spare soldier of the same template outside the
// level. Grass exactly at its radius, just beyond it, and a patch that starts off.
class Watch : public EnemiesFixture {
protected:
  void SetUp() override {
    Build(R"({ "name": "Player", "tag": "Player", "components": [
                 { "type": "PlayerObjectCountCheck", "reactiveDistance": 10, "reactiveDistance_ForGrass": 5 } ] },
             { "name": "Level", "children": [ { "name": "Enemies", "children": [ )" +
          TemplateEnemy("AtRadius", "[10, 0, 0]") + ", " + TemplateEnemy("Beyond", "[0, 0, 10.5]") +
          R"(, { "name": "Squad", "children": [ )" + TemplateEnemy("Sleeper", "[0, 0, -2]", false) +
          R"( ] } ] } ] }, )" + TemplateEnemy("Spare", "[50, 0, 50]") + R"(,
             { "name": "Grass", "children": [
                 { "name": "AtRadius", "tag": "Grass", "transform": { "position": [0, 0, -5] } },
                 { "name": "Beyond", "tag": "Grass", "transform": { "position": [5.5, 0, 0] } },
                 { "name": "Withered", "tag": "Grass", "active": false, "transform": { "position": [1, 0, 0] } } ] })");
  }

  PlayerObjectCountCheck& Check() { return Get<PlayerObjectCountCheck>("/Player"); }
  // What the mission does while it builds the level, then the soldier's first frame.
  void Start(int base, bool withParent = true) {
    Prefs().SetInt("CurrentBase", base);
    if (withParent) {
      Check().parent = &Object("/Level/Enemies");
    }
    Frames(1);
  }
  void MovePlayer(float x, float z) { Object("/Player").transform.SetPosition({x, 0.0f, z}); }
  bool Active(const std::string& path) { return Object(path).ActiveSelf(); }
  std::vector<engine::GameObject*> Enemies() {
    std::vector<engine::GameObject*> objects;
    for (const auto& agent : Check().enemies) {
      objects.push_back(agent ? &agent->Owner() : nullptr);
    }
    return objects;
  }

  const std::string e = "/Level/Enemies/";
  const std::string sleeper = "/Level/Enemies/Squad/Sleeper";
};

TEST_F(Watch, StartUpCollectsTunesAndWatchesEveryEnemyUnderTheParent) {
  Start(2);
  EXPECT_EQ(Enemies(),
            (std::vector<engine::GameObject*>{&Object(e + "AtRadius"), &Object(e + "Beyond"), &Object(sleeper)}))
      << "every agent below the parent, switched-off ones too, in hierarchy order";
  for (const std::string& soldier : {e + "AtRadius", e + "Beyond", sleeper}) {
    EXPECT_EQ(Read(soldier), Tuned(Profile::Normal, 2)) << soldier;
  }
  EXPECT_NE(Read("/Spare"), Tuned(Profile::Normal, 2));

  // The first pass ran in this frame: the radius itself counts as near.
  EXPECT_TRUE(Active(e + "AtRadius"));
  EXPECT_FALSE(Active(e + "Beyond"));
  EXPECT_TRUE(Active(sleeper));
  EXPECT_EQ(Check().grass_Trees.size(), 2u) << "switched-off grass is not collected";

  Frames(60);
  EXPECT_TRUE(Active("/Grass/AtRadius"));
  EXPECT_FALSE(Active("/Grass/Beyond"));
  EXPECT_FALSE(Active("/Grass/Withered")) << "never collected, so never switched on";
}

// The watch waits one second of game time between passes, not a scaled second and
// not a real one: at time scale 0.5 it looks every two real seconds.
TEST_F(Watch, TogglesAtMostOnceASecondOfGameTime) {
  Start(1);
  engine::Time::SetScale(0.5);
  MovePlayer(0, 10.5);
  Frames(90);
  EXPECT_TRUE(Active(e + "AtRadius")) << "0.75 s of game time since the first pass";
  EXPECT_FALSE(Active(e + "Beyond"));
  Frames(40);
  EXPECT_FALSE(Active(e + "AtRadius"));
  EXPECT_TRUE(Active(e + "Beyond"));
  EXPECT_FALSE(Active(sleeper));

  MovePlayer(0, 0);
  Frames(90);
  EXPECT_TRUE(Active(e + "Beyond"));
  Frames(40);
  EXPECT_FALSE(Active(e + "Beyond"));
  EXPECT_TRUE(Active(e + "AtRadius"));
}

TEST_F(Watch, SkipsDestroyedEnemies) {
  Start(1);
  engine::LogCapture log;
  engine::Destroy(&Object(e + "AtRadius"));
  MovePlayer(0, 10.5);
  Frames(61);
  EXPECT_FALSE(Check().enemies[0]) << "the entry stays, empty";
  EXPECT_TRUE(Active(e + "Beyond"));
  EXPECT_FALSE(log.Contains(kWatchFailed)) << log.Joined();
}

TEST_F(Watch, EndsWithAnErrorAtADestroyedGrassObject) {
  Start(1);
  Frames(60);
  engine::LogCapture log;
  engine::Destroy(&Object("/Grass/AtRadius"));
  MovePlayer(0, 10.5);
  Frames(61);
  EXPECT_TRUE(log.Contains(kWatchFailed)) << log.Joined();
  EXPECT_TRUE(Active(e + "Beyond")) << "the enemies of that pass came first";

  MovePlayer(0, 0);
  Frames(130);
  EXPECT_TRUE(Active(e + "Beyond")) << "no pass after the error";
  EXPECT_EQ(log.Count(kWatchFailed), 1u);
}

TEST_F(Watch, WithoutAParentOnlyTheGrassIsCollected) {
  const Settings authored = Read(e + "Beyond");
  Start(1, false);
  Frames(130);
  EXPECT_TRUE(Check().enemies.empty());
  EXPECT_EQ(Check().grass_Trees.size(), 2u);
  EXPECT_TRUE(Active(e + "Beyond")) << "no watch";
  EXPECT_TRUE(Active("/Grass/Beyond"));
  EXPECT_EQ(Read(e + "Beyond"), authored);
}

class StartUpOutsideTheTable : public Watch, public ::testing::WithParamInterface<int> {};

// The first enemy gets its death mode and nothing else; the start-up ends there, so the
// later enemies keep their authored settings, no watch runs and no grass is collected.
TEST_P(StartUpOutsideTheTable, EndsAtTheFirstEnemyWithoutAWatch) {
  const Settings authored = Read("/Spare");
  engine::LogCapture log;
  Start(GetParam());
  EXPECT_TRUE(log.Contains(kStartFailed)) << log.Joined();
  Settings first = authored;
  first.values[DeathMode] = static_cast<float>(kit::DeathMode::Ragdoll);
  EXPECT_EQ(Read(e + "AtRadius"), first);
  EXPECT_EQ(Read(e + "Beyond"), authored);

  Frames(130);
  EXPECT_TRUE(Active(e + "Beyond"));
  EXPECT_FALSE(Active(sleeper));
  EXPECT_TRUE(Check().grass_Trees.empty());
}

INSTANTIATE_TEST_SUITE_P(Enemies, StartUpOutsideTheTable, ::testing::Values(kBases + 1, 0));

// A soldier the mission gave no tuning table tunes nobody, not even the first enemy's
// death mode, and starts no watch.
TEST_F(Watch, WithoutATableTheStartUpEndsBeforeTheFirstEnemy) {
  const Settings authored = Read("/Spare");
  Check().tuning = nullptr;
  engine::LogCapture log;
  Start(1);
  EXPECT_TRUE(log.Contains(kStartFailed)) << log.Joined();
  EXPECT_TRUE(log.Contains("tuning table")) << log.Joined();
  EXPECT_EQ(Read(e + "AtRadius"), authored);
  Frames(130);
  EXPECT_TRUE(Active(e + "Beyond")) << "no watch";
}

// The soldier's guns: a rifle and a put-away pistol from the kit's templates (shot sound
// on the muzzle, reload sound on the gun), and a launcher whose projectile sound sits
// elsewhere. Beside them the soldier's own speaker; the enemies: two from the kit's
// template (the gun's speaker and the soldier's alarm speaker) and a sniper whose gun
// has its speaker below it and a projectile sound beside it.
class Volume : public EnemiesFixture {
protected:
  void SetUp() override {
    Build(R"({ "name": "Player", "tag": "Player", "components": [
                 { "type": "PlayerObjectCountCheck", "reactiveDistance": 100, "reactiveDistance_ForGrass": 100 },
                 { "type": "AudioSource", "volume": 0.9 } ],
               "children": [
                 { "template": "templates/kit/rifle.json" },
                 { "template": "templates/kit/pistol.json", "active": false },
                 { "name": "Launcher", "components": [
                     { "type": "ShooterWeapon", "mainAudio": "/Player/Launcher/Shot", "projectileAudio": "/Player/Whizz" } ],
                   "children": [ { "name": "Shot", "components": [ { "type": "AudioSource", "volume": 0.9 } ] } ] },
                 { "name": "Whizz", "components": [ { "type": "AudioSource", "volume": 0.9 } ] } ] },
             { "name": "Enemies", "children": [ )" +
          TemplateEnemy("Rifleman", "[5, 0, 0]", true, R"({ "type": "AudioSource", "volume": 0.9 })") + ", " +
          TemplateEnemy("Gone", "[6, 0, 0]") + R"(,
                 { "name": "Sniper", "components": [ { "type": "NavMeshAgent", "enabled": false },
                                                     { "type": "ShooterAI", "runOnStart": false } ],
                   "children": [
                     { "name": "Gun", "components": [
                         { "type": "ShooterWeapon", "projectileAudio": "/Enemies/Sniper/Whizz" } ],
                       "children": [ { "name": "Body", "components": [ { "type": "AudioSource", "volume": 0.9 } ] } ] },
                     { "name": "Whizz", "components": [ { "type": "AudioSource", "volume": 0.9 } ] } ] } ] })");
    Prefs().SetInt("CurrentBase", 1);
    Get<PlayerObjectCountCheck>("/Player").parent = &Object("/Enemies");
    Frames(1);
    engine::Destroy(&Object("/Enemies/Gone"));
  }
  float VolumeOf(const std::string& path) { return Get<engine::AudioSource>(path).volume; }
};

struct VolumeCase {
  int sfxSound;
  int sfxVolume;
  float expected;
};
void PrintTo(const VolumeCase& c, std::ostream* out) {
  *out << "SFXSound " << c.sfxSound << ", SFXVolume " << c.sfxVolume;
}

class EffectsSetting : public Volume, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(EffectsSetting, ReachesEveryGunSoundAndNothingElse) {
  Prefs().SetInt("SFXSound", GetParam().sfxSound);
  Prefs().SetInt("SFXVolume", GetParam().sfxVolume);
  Get<PlayerObjectCountCheck>("/Player").SetSFXVolume();

  for (const char* gunSound :
       {"/Player/Rifle", "/Player/Rifle/Muzzle", "/Player/Pistol", "/Player/Pistol/Muzzle", "/Player/Launcher/Shot",
        "/Player/Whizz", "/Enemies/Rifleman/Gun", "/Enemies/Sniper/Gun/Body", "/Enemies/Sniper/Whizz"}) {
    EXPECT_FLOAT_EQ(VolumeOf(gunSound), GetParam().expected) << gunSound;
  }
  EXPECT_EQ(VolumeOf("/Player"), 0.9f);
  EXPECT_EQ(VolumeOf("/Enemies/Rifleman"), 0.9f) << "the alarm is not a gun sound";
}

INSTANTIATE_TEST_SUITE_P(Enemies, EffectsSetting,
                         ::testing::Values(VolumeCase{0, 80, 0.0f}, VolumeCase{1, 35, 0.35f}, VolumeCase{1, 100, 1.0f},
                                           VolumeCase{1, 0, 0.0f}));

TEST_F(Volume, APlayerGunWithoutItsShotSoundIsAnAuthoringError) {
  Get<kit::ShooterWeapon>("/Player/Launcher").mainAudio.Reset();
  Prefs().SetInt("SFXSound", 1);
  Prefs().SetInt("SFXVolume", 35);
  EXPECT_THROW(Get<PlayerObjectCountCheck>("/Player").SetSFXVolume(), engine::MissingReference);
}

class SwitchAI : public Watch, public ::testing::WithParamInterface<bool> {
protected:
  // Through the operation itself, or as scene data calls it.
  void Switch(engine::GameObject& character, bool on) {
    if (!GetParam()) {
      Check().TurnOffAI(character, on);
      return;
    }
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find("PlayerObjectCountCheck");
    ASSERT_NE(type, nullptr);
    const engine::OperationInfo* operation = type->FindOperation(on ? "TurnOnAI" : "TurnOffAI");
    ASSERT_NE(operation, nullptr);
    operation->call(Check(), engine::ArgValue{engine::Ref<engine::GameObject>(&character)});
  }
};

TEST_P(SwitchAI, SwitchesTheAgentTheAiAndItsBehaviour) {
  Start(1);
  engine::GameObject& soldier = Object(e + "AtRadius");
  auto& ai = *soldier.GetComponent<kit::ShooterAI>();
  auto& agent = *soldier.GetComponent<nav::NavMeshAgent>();

  Switch(soldier, true);
  EXPECT_TRUE(agent.IsEnabled());
  EXPECT_TRUE(ai.IsEnabled());
  EXPECT_TRUE(ai.IsBehaviourRunning());

  Switch(soldier, false);
  EXPECT_FALSE(ai.IsBehaviourRunning());
  EXPECT_FALSE(ai.IsEnabled());
  EXPECT_FALSE(agent.IsEnabled());

  Switch(soldier, true);
  EXPECT_TRUE(agent.IsEnabled());
  EXPECT_TRUE(ai.IsEnabled());
  EXPECT_TRUE(ai.IsBehaviourRunning());

  EXPECT_THROW(Switch(Object("/Player"), false), engine::MissingReference) << "the player has no AI to switch";
}

INSTANTIATE_TEST_SUITE_P(Enemies, SwitchAI, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "FromSceneData" : "FromCode"; });

} // namespace
} // namespace enemiestest
