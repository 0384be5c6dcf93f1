/*
 * Builds the small game that the mission tests play: JSON for two levels, two environments and the
 * gameplay scene, with sounds and icons made in memory. The constructor writes the content and
 * registers the scenes; StartMission then stores the base and soldier and loads the gameplay
 * scene, whose manager builds the rest from that content. Weapon and outcome parts come from their
 * own helpers as pieces of JSON joined into the same text. Tests rely on the numbers and paths
 * written here.
 */
#include "MissionTestSupport.h"
#include "MissionOutcomeSupport.h"
#include "MissionWeaponsSupport.h"

#include "platform/engine/Color.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Texture.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioListener.h"

#include <algorithm>

namespace missiontest {
namespace {

// The level stands at x 100 and its Start_Point at [5, 0, 3] inside it, which makes [105, 0, 3] in
// the world, where the placement test expects the soldier when no checkpoint is used. The start
// point is turned by 90 degrees, so a camera left unturned can be told from one that follows it.
std::string Level1() {
  // LevelParts and LevelChildren each follow a finished value with no comma between, so each must
  // begin with its own comma, or be empty, and must not end with one.
  return R"({ "name": "Level1", "transform": { "position": [100, 0, 0] })" + outcome::LevelParts() + R"(,
  "children": [
    { "name": "Start_Point", "transform": { "position": [5, 0, 3], "rotation": [0, 90, 0] } },
    { "name": "Enemies", "children": [
      { "name": "Enemy1", "components": [ { "type": "NavMeshAgent", "enabled": false } ] },
      { "name": "Enemy2", "components": [ { "type": "NavMeshAgent", "enabled": false } ] },
      { "name": "Enemy3", "active": false, "components": [ { "type": "NavMeshAgent", "enabled": false } ] } ] } )" +
         outcome::LevelChildren() + R"( ] })";
}

// Unlike the first level's, these enemies carry a ShooterAI and a gun, and the two active ones
// also an AudioSource and the PlaySFXs action. Sleeper is inactive, so it is under Enemies without
// being out in the level. Start_Point comes to [200, 0, 10] in the world.
std::string Level2() {
  return R"({ "name": "Level2", "transform": { "position": [200, 0, 0] })" + outcome::LevelParts() + R"(,
  "children": [
    { "name": "Start_Point", "transform": { "position": [0, 0, 10], "rotation": [0, -90, 0] } },
    { "name": "Enemies", "children": [
      { "name": "Enemy1", "components": [ { "type": "NavMeshAgent", "enabled": false },
                                           { "type": "ShooterAI", "runOnStart": false,
                                             "suspiciousActions": [ "PlaySFXs" ] },
                                           { "type": "AudioSource" } ],
                                           "children": [ { "name": "Gun", "components": [ { "type": "ShooterWeapon" } ] } ] },
      { "name": "Enemy2", "components": [ { "type": "NavMeshAgent", "enabled": false },
                                           { "type": "ShooterAI", "runOnStart": false,
                                             "suspiciousActions": [ "PlaySFXs" ] },
                                           { "type": "AudioSource" } ],
                                           "children": [ { "name": "Gun", "components": [ { "type": "ShooterWeapon" } ] } ] },
      { "name": "Sleeper", "active": false, "components": [ { "type": "NavMeshAgent", "enabled": false },
                                                            { "type": "ShooterAI", "runOnStart": false } ],
                                                            "children": [ { "name": "Gun", "components": [ { "type": "ShooterWeapon" } ] } ] } ] } )" +
         outcome::LevelChildren() + R"( ] })";
}

// A soldier with the parts the control lock switches, an inventory and a gun in hand.
std::string Soldier(const std::string& name) {
  // Soldiers are authored inactive, so the one seen in a test is the one the mission switched on.
  // The item manager and inventory pieces stand next to a comma already written, so neither may be
  // empty or bring its own at that side. The name goes in unescaped and must hold no quotes.
  return R"({ "name": ")" + name + R"(", "tag": "Player", "active": false,
    "components": [
      { "type": "Rigidbody", "useGravity": false },
      { "type": "HealthController", "maxHealth": 150, "currentHealth": 150 },
      { "type": "ShooterInput", "enabled": false, "lockInput": true },
      { "type": "ThirdPersonController", "enabled": false },
      { "type": "DestroyRoutine", "enabled": false },
      { "type": "PlayerObjectCountCheck", "enabled": false }, )" +
         weapons::SoldierItemManager() + R"( ],
    "children": [
      )" +
         weapons::SoldierInventory(name) + R"(,
      { "name": "Gun", "components": [ { "type": "ShooterWeapon" } ] },
      { "name": "Camera", "components": [ { "type": "Camera", "enabled": false } ] } ] })";
}

// The enemy tuning table for the fixture's two bases: every list with an entry per base.
std::string TuningLists() {
  std::string fields;
  for (const game::TuningList& list : game::kTuningLists) {
    // Each entry brings its leading comma, since the result is joined on after other fields. The
    // names come from the game's own table, so a list added there gets values here too.
    fields += ", \"" + std::string(list.name) + "\": [1, 1]";
  }
  return fields;
}

// Two levels, two environments and two names make 1 and 2 the valid bases, and 0 and 3 the ones
// outside the lists. FailPanel and others start active so that tests can see them put away;
// Loading and Tactile start inactive so that tests can see them come up. The volumes 0.9, 0.7 and
// 0.6 and the checkpoint [40, 0, -7] are values that other tests expect.
std::string GameplayScene() {
  // Paths such as /Canvas/PausePanel must match the nested names further down. The weapons' fields
  // and objects follow a comma and must not begin with one, whereas the tuning lists and the
  // outcome pieces must bring their own. The pause panel's tweens run in real time because game
  // time almost stands still during a pause.
  return R"({ "objects": [
    { "name": "GameManager", "components": [
      { "type": "AudioSource", "volume": 0.9 },
      { "type": "GameManager",
        "player_Characters": [ "/Soldiers/Female1", "/Soldiers/Male1" ],
        "game_Levels": [ "templates/level1.json", "templates/level2.json" ],
        "level_Envionments": [ "templates/env1.json", "templates/env2.json" ],
        "gamePanels": [ "/Canvas/PlayControls", "/Canvas/FailPanel", "/Canvas/CompletePanel", "/Canvas/PausePanel",
                        "/Canvas/LeavingPanel", "/Canvas/OutcomePanel", "/Canvas/Loading", "/Canvas/Tactile",
                        "/Canvas/Tactile-Panel", "/Canvas/Reward" ],
        "gameplayMusic": "/Music", "gamePlaySFX": "/Ambience",
        "Environment_objects": "/Scenery",
        "Task_1": [ "/Canvas/Objectives/Task1", "/Canvas/CompletePanel/Task1" ],
        "Task_2": [ "/Canvas/Objectives/Task2", "/Canvas/CompletePanel/Task2" ],
        "Task_3": [ "/Canvas/Objectives/Task3", "/Canvas/CompletePanel/Task3" ],
        "baseNames": [ "/Canvas/BaseLabel", "/Canvas/PausePanel/BaseLabel" ],
        "baseNamesInOrder": [ "Raka", "Zargun" ],
        "mapSystem": "/Minimap",
        "aimAssist": "/Canvas/AimAssist",
        "hurtImage": "/Hud/Aim/HurtImage", "aimImage": "/Hud/Aim",
        "suspiciousSFXs": [ "sounds/alert1.wav", "sounds/alert2.wav" ],
        "hitSFX": [ "sounds/hit1.wav", "sounds/hit2.wav" ],
        "targetLock": "/Hud/TargetLock", "LockTarget": "icons/locked", "unlockTarget": "icons/unlocked",
        "checkPointPosition": [40, 0, -7],
        "MainGPObjects": [ "/Canvas/PlayControls/Move", "/Canvas/PlayControls/Look", "/Canvas/PlayControls/Fire" ],
        "shoot_btn": "/Canvas/PlayControls/Shoot",
        "likhLyBhai": "/Canvas/Subtitle/Line", "blackOut": "/Canvas/BlackOut", "whiteOut": "/Canvas/WhiteOut",
        "videoObj": "/Video", "video": "/Video", "skipButton": "/Video/Skip", )" +
         weapons::ManagerFields() + TuningLists() + outcome::ManagerFields() + R"( } ] },
    { "name": "Main Camera", "tag": "MainCamera", "components": [ { "type": "AudioListener" },
      { "type": "GlitchEffect", "enabled": false }, { "type": "TvNoiseEffect", "enabled": false } ] },
    { "name": "Buttons", "components": [ { "type": "ButtonController" } ] },
    { "name": "Soldiers", "children": [ )" +
         Soldier("Female1") + ", " + Soldier("Male1") + R"( ] },
    { "name": "Music", "components": [ { "type": "AudioSource", "clip": "sounds/music.wav", "volume": 0.7 } ] },
    { "name": "Ambience", "components": [ { "type": "AudioSource", "clip": "sounds/wind.wav", "volume": 0.6 } ] },
    { "name": "Video", "components": [ { "type": "VideoPlayer" } ], "children": [
      { "name": "Skip", "active": false, "components": [
        { "type": "Button", "onClick": [ { "target": "/Video", "call": "Stop" } ] } ] } ] },
    { "name": "Scenery" },
    { "name": "Minimap", "components": [ { "type": "Minimap" } ] },
    { "name": "Canvas", "children": [
      { "name": "PlayControls", "children": [
        { "name": "Move" }, { "name": "Look" }, { "name": "Fire", "children": [ { "name": "FireButton" } ] },
        { "name": "Shoot", "active": false } ] },
      { "name": "FailPanel" },
      { "name": "CompletePanel", "children": [ { "name": "Task1" }, { "name": "Task2" }, { "name": "Task3" } ] },
      { "name": "PausePanel", "active": false,
        "components": [ { "type": "Tween", "kind": "scale", "to": 1.2, "autoPlay": false, "realTime": true } ],
        "children": [
          { "name": "BaseLabel", "components": [ { "type": "Text", "text": "?" } ] },
          { "name": "Title", "components": [ { "type": "Tween", "kind": "scale", "to": 1.1, "autoPlay": false,
                                               "realTime": true } ] } ] },
      { "name": "LeavingPanel" }, { "name": "OutcomePanel" }, { "name": "Loading", "active": false },
      { "name": "Tactile", "active": false }, { "name": "Tactile-Panel" }, { "name": "Reward" },
      { "name": "Objectives", "children": [
        { "name": "Task1", "children": [ { "name": "Tick" },
                                         { "name": "Count", "components": [ { "type": "Text", "text": "" } ] } ] },
        { "name": "Task2" }, { "name": "Task3" } ] },
      { "name": "BaseLabel", "components": [ { "type": "Text", "text": "?" } ] },
      { "name": "AimAssist", "active": false },
      { "name": "Subtitle", "active": false, "children": [
        { "name": "Line", "components": [ { "type": "Text" }, { "type": "AutoWriter_Orvik", "enabled": false,
                                                               "TextMeshLink": "/Canvas/Subtitle/Line" } ] } ] },
      { "name": "BlackOut", "active": false, "components": [
        { "type": "Image", "color": [0, 0, 0, 0] },
        { "type": "Tween", "kind": "fade", "from": 0, "to": 1, "duration": 0.25, "loops": 2, "loopType": "yoyo",
          "autoPlay": false, "autoKill": false, "realTime": true,
          "onComplete": [ { "target": "/Canvas/BlackOut", "call": "Rewind" } ] } ] },
      { "name": "WhiteOut", "active": false, "components": [
        { "type": "Image", "color": [1, 1, 1, 0] },
        { "type": "Tween", "kind": "fade", "from": 1, "to": 0, "duration": 0.5, "autoPlay": false,
          "autoKill": false } ] } ] },
    { "name": "Hud", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Aim", "components": [ { "type": "UiRect", "anchor": "center", "size": [200, 200] } ], "children": [
        { "name": "HurtImage", "active": false,
          "components": [ { "type": "UiRect", "anchor": "center", "size": [80, 80] }, { "type": "Image" } ],
          "children": [ { "name": "Flash", "components": [
            { "type": "Image" },
            { "type": "Tween", "kind": "fade", "from": 1, "to": 0, "duration": 0.5, "autoPlay": false,
              "autoKill": false } ] } ] } ] },
      { "name": "TargetLock", "components": [ { "type": "Image", "sprite": "icons/unlocked" } ] } ] }, )" +
         weapons::SceneObjects() + outcome::SceneObjects() + R"( ] })";
}

// One bare object is enough for a scene that only has to load; index 3 gives an object named
// Scene3.
std::string Placeholder(int index) {
  return R"({ "objects": [ { "name": "Scene)" + std::to_string(index) + R"(" } ] })";
}

} // namespace

MissionFixture::MissionFixture() {
  // These paths are the ones listed in game_Levels and level_Envionments; base 1 takes the first
  // of each, base 2 the second.
  content.Write("templates/level1.json", Level1());
  content.Write("templates/level2.json", Level2());
  content.Write("templates/env1.json", R"({ "name": "Env1" })");
  content.Write("templates/env2.json", R"({ "name": "Env2" })");
  weapons::WriteContent(content, *engine);
  outcome::WriteContent(content, *engine);
  // Put straight into the asset store under the paths the scene uses, so no sound file is needed.
  engine->assets.Put("sounds/music.wav", engine::AudioClip::Make("music", 120.0));
  engine->assets.Put("sounds/wind.wav", engine::AudioClip::Make("wind", 30.0));
  for (const char* sound : {"alert1", "alert2", "hit1", "hit2"}) {
    engine->assets.Put(std::string("sounds/") + sound + ".wav", engine::AudioClip::Make(sound, 2.0));
  }
  // The scene names these sprites without an extension, so they are stored without one.
  for (const char* icon : {"locked", "unlocked"}) {
    engine->assets.Put(std::string("icons/") + icon, engine::Texture::Solid(icon, 4, 4, engine::Color{1, 1, 1, 1}));
  }
  std::vector<std::pair<std::string, std::string>> scenes;
  // A scene's place in this list is its index, so each number up to and including kResultsScene
  // gets an entry, a placeholder unless it is the gameplay scene.
  for (int i = 0; i <= kResultsScene; ++i) {
    scenes.emplace_back(i == kGameplayScene ? "GamePlay" : "Scene" + std::to_string(i),
                        i == kGameplayScene ? GameplayScene() : Placeholder(i));
  }
  test.SetScenes(scenes);
  // The listener's volume and pause are global, so each test starts at full volume and unpaused,
  // whatever ran before.
  engine::AudioListener::SetVolume(1.0f);
  engine::AudioListener::SetPaused(false);
}

// Puts the listener back for tests that do not use this fixture, as a mission's settings may have
// turned it down.
MissionFixture::~MissionFixture() {
  engine::AudioListener::SetVolume(1.0f);
  engine::AudioListener::SetPaused(false);
}

// The base and soldier are stored before the load because the manager uses them as it is created.
// The base is not checked, and tests pass 0 and 3 on purpose. A failed ASSERT leaves only this
// function: the caller runs on with the failure recorded.
void MissionFixture::StartMission(int base) {
  prefs->SetInt("CurrentBase", base);
  prefs->SetString("PlayerCharacter", "Male1");
  ASSERT_TRUE(engine->scenes.LoadNow(kGameplayScene));
}

game::GameManager& MissionFixture::Manager() {
  // Another StartMission loads the scene anew with its own manager, so a reference taken before it
  // must not be used after it.
  return game::GameManager::Instance.Require();
}

int MissionFixture::ActiveScene() const {
  return engine->scenes.ActiveIndex();
}

} // namespace missiontest
