/*
 * Builds a small but complete game out of text and gives the level tests the means to play it. The
 * fixture's constructor stores the sound clips, a template for each base and the scenes;
 * StartMission then saves the player's choices and loads the gameplay scene, whose manager refers
 * to those templates. Run and RunUntil advance the game frame by frame and call Note after each
 * step, which gathers the spoken lines. The parts are tied together by names and paths inside the
 * text, so an object renamed in a template or scene must be renamed in the references and helpers
 * that use it.
 */
#include "LevelsTestSupport.h"

#include "game/enemies/TuningTable.h"
#include "game/frontend/AutoWriter_Orvik.h"
#include "game/levels/Level_1.h"
#include "game/levels/Level_8.h"
#include "game/levels/Other_Levels.h"
#include "game/mission/MissionWeaponsSupport.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/Text.h"
#include "platform/kit/HealthController.h"

#include <variant>

namespace levelstest {
namespace {

// Nothing is escaped, so the text must not hold quotes or backslashes, or the JSON around it
// breaks.
std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// "[ "prefix0", "prefix1", ... ]" with `count` entries.
std::string Numbered(const std::string& prefix, int count, const std::string& suffix = "") {
  std::string list;
  for (int i = 0; i < count; ++i) {
    // With prefix "op" and a count of 2 this gives [ "op0", "op1" ]; a count of zero gives an
    // empty list, which is still valid JSON.
    list += (i == 0 ? "" : ", ") + Quoted(prefix + std::to_string(i) + suffix);
  }
  return "[ " + list + " ]";
}

// A kit soldier that does nothing until it is switched on: its AI's state machine stays
// off, it carries a gun and its health.
std::string KitSoldier(const std::string& name, const glm::vec3& at, bool active, double removeAfter) {
  // The HealthController is what Kill and KillEnemies act on, so a soldier without one can't be
  // killed by them. removeAfter becomes the AI's destroyDelay: enemies get 0.5, targets and guards
  // 5.
  return R"({ "name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
         R"(, "transform": { "position": [)" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " +
         std::to_string(at.z) + R"(] },
      "components": [ { "type": "NavMeshAgent", "enabled": false }, { "type": "HealthController" },
                      { "type": "ShooterAI", "runOnStart": false, "leaveBody": false, "destroyDelay": )" +
         std::to_string(removeAfter) + R"( } ],
      "children": [ { "name": "Gun", "components": [ { "type": "ShooterWeapon" } ] } ] })";
}

// Bases 1 and 8 have scripts of their own and the rest share one. The name also shows up in log
// messages that tests look for, such as a failed routine of Other_Levels on /Level5.
std::string ScriptType(int base) {
  return base == 1 ? "Level_1" : base == 8 ? "Level_8" : "Other_Levels";
}

std::string LevelTemplate(int base, const BaseSetup& setup) {
  std::string enemies;
  for (int i = 1; i <= setup.enemies; ++i) {
    // Enemies are numbered from 1 and stand in a row: Enemy1 at x 2, Enemy2 at x 4, all at z 40.
    // With zero enemies the list stays empty and so does the Enemies object.
    enemies += std::string(i == 1 ? "" : ", ") +
               KitSoldier("Enemy" + std::to_string(i), glm::vec3(2.0f * static_cast<float>(i), 0, 40), true, 0.5);
  }
  // The quotes belong to the value: with guards the field names the Guards object, without them it
  // is a bare JSON null. The Guards object is in the level either way.
  std::string targets =
      R"("specialBnda": "Major", "specialBndyKGuards": )" + std::string(setup.guards ? R"("Guards")" : "null");
  std::string extra;
  // Base 8 needs both halves: the fields added to targets name objects that are only created by
  // the text in extra.
  if (base == 8) {
    targets += R"(, "specialBnda1": "Major1", "specialBnda2": "Major2", "specialBndyKGuards1": "Guards1",
                  "specialBndyKGuards2": "Guards2", "camPos3": "CamPos3", "camPos4": "CamPos4",
                  "specialGameObjective1": "SECOND TARGET", "specialGameObjective2": "THIRD TARGET")";
    // The later targets start switched off. Their guards are active themselves but sit under a
    // group that is off, so switching on the group is enough to show them. The leading comma lets
    // the text follow the last fixed child, and for other bases extra stays empty.
    extra = ", " + KitSoldier("Major1", {0, 0, -60}, false, 5) + ", " + KitSoldier("Major2", {0, 0, -70}, false, 5) +
            R"(, { "name": "Guards1", "active": false, "children": [ )" + KitSoldier("Guard", {3, 0, -60}, true, 5) +
            R"( ] }, { "name": "Guards2", "active": false, "children": [ )" +
            KitSoldier("Guard", {3, 0, -70}, true, 5) + R"( ] },
            { "name": "CamPos3", "transform": { "position": [0, 5, -50] } },
            { "name": "CamPos4", "transform": { "position": [0, 5, -60] } })";
  }
  // Level() finds the object by this name, "/Level7" for base 7. The voice and subtitle lists take
  // their lengths from the setup, so a shorter list lets a test run a script past its end. The
  // constructor stores eight clips for each speaker, so more than eight lines would name clips
  // that it never made.
  return R"({ "name": "Level)" + std::to_string(base) + R"(",
  "components": [ { "type": ")" +
         ScriptType(base) + R"(",
      "voiceOvers_Operator": )" +
         Numbered("sounds/op-clip", setup.operatorLines, ".wav") + R"(,
      "voiceOvers_Seeker": )" +
         Numbered("sounds/sk-clip", setup.seekerLines, ".wav") + R"(,
      "voiceOversSubTitles_Operator": )" +
         Numbered("op", setup.operatorLines) + R"(,
      "voiceOversSubTitles_Seeker": )" +
         Numbered("sk", setup.seekerLines) + R"(,
      "specialBndaPos": "Marker", )" +
         targets + R"(, "camPos1": "CamPos1", "camPos2": "CamPos2",
      "bombPlace": "BombSite", "specialGameObjective": "KILL THE MAJOR", "bombBlastPlace": "BlastPlace" } ],
  "children": [
    { "name": "Start_Point" },
    { "name": "Enemies", "children": [ )" +
         enemies + R"( ] },
    { "name": "BaseTrigger", "transform": { "position": [100, 0, 0] },
      "components": [ { "type": "CheckPlayerIsNearBase", "watchFromStart": true } ] },
    { "name": "BossTrigger", "transform": { "position": [-100, 0, 0] },
      "components": [ )" +
         (setup.bossTrigger ? R"({ "type": "CheckPlayerIsNearBoss", "watchFromStart": )" +
                                  std::string(setup.bossWatchFromStart ? "true" : "false") + " }"
                            : std::string()) +
         R"( ] },
    { "name": "Marker", "active": false },
    )" + KitSoldier("Major", {0, 0, -50}, false, 5) +
         R"(,
    { "name": "Guards", "active": false, "children": [ )" +
         KitSoldier("Guard", {3, 0, -50}, true, 5) + R"( ] },
    { "name": "CamPos1", "transform": { "position": [90, 10, 0], "rotation": [20, 0, 0] } },
    { "name": "CamPos2", "transform": { "position": [0, 5, -40] } },
    { "name": "BombSite", "active": false, "components": [ { "type": "MapMarker", "enabled": false } ],
      "children": [ { "name": "Bomb" }, { "name": "Placeholder" }, { "name": "Planted", "active": false } ] },
    { "name": "BlastPlace", "transform": { "position": [0, 0, -55] } })" +
         extra + R"( ] })";
}

// The value goes in as it is, so a string has to bring its own quotes: "1" gives numbers, while
// the environment template is passed with quotes included.
std::string PerBase(const std::string& value) {
  std::string list;
  for (int i = 0; i < kBases; ++i) {
    list += (i == 0 ? "" : ", ") + value;
  }
  return "[ " + list + " ]";
}

std::string TuningLists() {
  std::string fields;
  for (const game::TuningList& list : game::kTuningLists) {
    // Every field starts with a comma because the text is appended after other fields of the
    // manager. A list added to kTuningLists is filled here without further work.
    fields += ", \"" + std::string(list.name) + "\": " + PerBase("1");
  }
  return fields;
}

// ObjectiveTicked reads Box/Tick and ObjectiveText reads Label, so these children must keep their
// names. The tick starts off and the text empty, which means that whatever the tests find there
// was set by the game.
std::string Objective(int n) {
  return R"({ "name": "Task)" + std::to_string(n) + R"(", "components": [
      { "type": "Tween", "kind": "scale", "from": 1, "to": 1.1, "duration": 0.5, "loops": -1, "loopType": "yoyo",
        "autoPlay": false, "autoKill": false } ],
      "children": [ { "name": "Box", "children": [ { "name": "Tick", "active": false } ] },
                    { "name": "Label", "components": [ { "type": "Text", "text": "" } ] } ] })";
}

std::string GameplayScene() {
  std::string levels;
  // Counting starts at 1 but the list at 0, so base 3 has entry 2. The file names are the ones
  // SetBase writes.
  for (int b = 1; b <= kBases; ++b) {
    levels += std::string(b == 1 ? "" : ", ") + Quoted("templates/level" + std::to_string(b) + ".json");
  }
  // The manager's fields point by path at objects further down in the same text. The soldier is
  // switched off at first, with its input locked and its controls disabled, so the mission has to
  // bring it into play. Its gravity is off because the scene has no ground to stand on. The
  // AutoWriter_Orvik on the subtitle line holds the text that Note pairs with each voice.
  return R"({ "objects": [
    { "name": "GameManager", "components": [
      { "type": "AudioSource" },
      { "type": "GameManager",
        "player_Characters": [ "/Soldiers/Male1" ],
        "game_Levels": [ )" +
         levels + R"( ],
        "level_Envionments": )" +
         PerBase(R"("templates/env.json")") + R"(,
        "gamePanels": [ "/Canvas/PlayControls", "/Canvas/FailPanel", "/Canvas/CompletePanel", "/Canvas/PausePanel",
                        "/Canvas/LeavingPanel", "/Canvas/OutcomePanel", "/Canvas/Loading", "/Canvas/Tactile",
                        "/Canvas/Tactile-Panel", "/Canvas/Reward" ],
        "gameplayMusic": "/Music", "gamePlaySFX": "/Ambience",
        "Environment_objects": "/Scenery",
        "Task_1": [ "/Canvas/Objectives/Task1", "/Canvas/CompletePanel/Task1" ],
        "Task_2": [ "/Canvas/Objectives/Task2", "/Canvas/CompletePanel/Task2" ],
        "Task_3": [ "/Canvas/Objectives/Task3", "/Canvas/CompletePanel/Task3" ],
        "mapSystem": "/Minimap", "aimAssist": "/Canvas/AimAssist",
        "dosraCam": "/CutSceneCam",
        "levelDistance": )" +
         PerBase(std::to_string(kBaseRadius)) + R"(,
        "bossDistance": )" +
         PerBase(std::to_string(kBossRadius)) + R"(,
        "completeEffects": [ "sounds/cue.wav", "sounds/cue.wav", "sounds/cue.wav", "sounds/cue.wav",
                             "sounds/cue.wav", "sounds/cue.wav" ],
        "failEffects": [ "sounds/cue.wav", "sounds/cue.wav", "sounds/cue.wav" ],
        "failPyJoBolnaH": [ "DOWN", "FAILED" ],
        "fireSmokeParticles": "/FireSmoke",
        "MainGPObjects": [ "/Canvas/PlayControls/Move", "/Canvas/PlayControls/Look", "/Canvas/PlayControls/Fire" ],
        "shoot_btn": "/Canvas/PlayControls/Shoot",
        "likhLyBhai": "/Canvas/Subtitle/Line", "blackOut": "/Canvas/BlackOut", "whiteOut": "/Canvas/WhiteOut", )" +
         missiontest::weapons::ManagerFields() + TuningLists() + R"( } ] },
    { "name": "Main Camera", "tag": "MainCamera", "components": [ { "type": "AudioListener" } ] },
    { "name": "CutSceneCam", "active": false, "components": [ { "type": "Camera" }, { "type": "RotateAround", "speed": 30 } ] },
    { "name": "Buttons", "components": [ { "type": "ButtonController" } ] },
    { "name": "Soldiers", "children": [
      { "name": "Male1", "tag": "Player", "active": false,
        "components": [
          { "type": "Rigidbody", "useGravity": false },
          { "type": "HealthController" },
          { "type": "ShooterInput", "enabled": false, "lockInput": true },
          { "type": "ThirdPersonController", "enabled": false },
          { "type": "PlayerObjectCountCheck", "reactiveDistance": 1000, "reactiveDistance_ForGrass": 1000 }, )" +
         missiontest::weapons::SoldierItemManager() + R"( ],
        "children": [ )" +
         missiontest::weapons::SoldierInventory("Male1") + R"(,
          { "name": "Camera", "components": [ { "type": "Camera", "enabled": false } ] } ] } ] },
    { "name": "Music", "components": [ { "type": "AudioSource" } ] },
    { "name": "Ambience", "components": [ { "type": "AudioSource" } ] },
    { "name": "FireSmoke", "active": false, "components": [ { "type": "ParticleSystem", "playOnStart": false } ] },
    { "name": "Ads", "components": [ { "type": "AllAdsSettings" } ] },
    { "name": "Scenery" },
    { "name": "Minimap", "components": [ { "type": "Minimap" } ] },
    { "name": "Canvas", "children": [
      { "name": "PlayControls", "children": [
        { "name": "Move" }, { "name": "Look" }, { "name": "Fire", "children": [ { "name": "FireButton" } ] },
        { "name": "Shoot", "active": false } ] },
      { "name": "FailPanel" },
      { "name": "CompletePanel", "children": [
        { "name": "Task1", "children": [ { "name": "Label", "components": [ { "type": "Text" } ] } ] },
        { "name": "Task2", "children": [ { "name": "Label", "components": [ { "type": "Text" } ] } ] },
        { "name": "Task3", "children": [ { "name": "Label", "components": [ { "type": "Text" } ] } ] } ] },
      { "name": "AimAssist", "active": false },
      { "name": "PausePanel" }, { "name": "LeavingPanel" }, { "name": "OutcomePanel" }, { "name": "Loading" },
      { "name": "Tactile" }, { "name": "Tactile-Panel" }, { "name": "Reward" },
      { "name": "Objectives", "children": [ )" +
         Objective(1) + ", " + Objective(2) + ", " + Objective(3) + R"( ] },
      { "name": "Subtitle", "active": false, "children": [
        { "name": "Line", "components": [ { "type": "Text" }, { "type": "AutoWriter_Orvik", "enabled": false,
                                                               "TextMeshLink": "/Canvas/Subtitle/Line" } ] } ] },
      { "name": "BlackOut", "active": false, "components": [
        { "type": "Image" }, { "type": "Tween", "kind": "fade", "from": 0, "to": 1, "duration": 0.25,
                               "autoPlay": false, "autoKill": false } ] },
      { "name": "WhiteOut", "active": false, "components": [
        { "type": "Image" }, { "type": "Tween", "kind": "fade", "from": 1, "to": 0, "duration": 0.5,
                               "autoPlay": false, "autoKill": false } ] } ] }, )" +
         missiontest::weapons::SceneObjects() + R"( ] })";
}

} // namespace

LevelsFixture::LevelsFixture() {
  log.PassThrough(false);
  test.Write("templates/env.json", R"({ "name": "Env" })");
  missiontest::weapons::WriteContent(test.content, *test.engine);
  // Numbers 0 to 7 are enough for the highest line expected, op-clip7 in the eighth base. The
  // clip's own name has no folder or extension, and that is the form in which Note records it.
  for (int i = 0; i < 8; ++i) {
    test.engine->assets.Put("sounds/op-clip" + std::to_string(i) + ".wav",
                            engine::AudioClip::Make("op-clip" + std::to_string(i), kLineLength));
    test.engine->assets.Put("sounds/sk-clip" + std::to_string(i) + ".wav",
                            engine::AudioClip::Make("sk-clip" + std::to_string(i), kLineLength));
  }
  // Note leaves out clips by this very name, so these effects never mix with the spoken lines.
  test.engine->assets.Put("sounds/cue.wav", engine::AudioClip::Make("cue", 0.1));
  // Every base gets the default setup, so a test needs SetBase only for a base that should differ.
  for (int b = 1; b <= kBases; ++b) {
    SetBase(b, BaseSetup{});
  }
  std::vector<std::pair<std::string, std::string>> scenes;
  // Scenes are loaded by index, so the gameplay scene must sit exactly at kGameplayScene. The
  // places before it are filled with scenes of a single object; were the index 2, the list would
  // be Scene0, Scene1, GamePlay.
  for (int i = 0; i <= kGameplayScene; ++i) {
    scenes.emplace_back(i == kGameplayScene ? "GamePlay" : "Scene" + std::to_string(i),
                        i == kGameplayScene ? GameplayScene()
                                            : R"({ "objects": [ { "name": "Scene)" + std::to_string(i) + R"(" } ] })");
  }
  test.SetScenes(scenes);
}

// Replaces the template that the constructor wrote for this base, and so has to come before
// StartMission.
void LevelsFixture::SetBase(int base, const BaseSetup& setup) {
  test.Write("templates/level" + std::to_string(base) + ".json", LevelTemplate(base, setup));
}

void LevelsFixture::StartMission(int base, int checkPoint) {
  // The choices are saved before the load, so they are in place when the scene starts. Level()
  // reads CurrentBase again later to find the level's object.
  prefs->SetInt("CurrentBase", base);
  prefs->SetInt("CheckPoint", checkPoint);
  prefs->SetString("PlayerCharacter", "Male1");
  prefs->SetString("GunSelected_1", "AK47");
  prefs->SetString("GunSelected_2", "GLOCK");
  // A failed assertion leaves only this function; the calling test carries on with its next
  // statement.
  ASSERT_TRUE(test.engine->scenes.LoadNow(kGameplayScene));
}

// Throwing in place of returning null ends the test with a clear message, as googletest reports an
// exception as a failure. It can succeed only once a mission has put a level script in the scene.
game::LevelFlow& LevelsFixture::Script() {
  game::LevelFlow* script = game::LevelFlow::Current();
  if (script == nullptr) {
    throw std::runtime_error("no level script");
  }
  return *script;
}

// Valid only after StartMission: without a saved base the path would begin with /Level0, which no
// template creates.
engine::GameObject& LevelsFixture::Level(const std::string& child) {
  return Object("/Level" + std::to_string(prefs->GetInt("CurrentBase", 0)) + "/" + child);
}

void LevelsFixture::Note() {
  const auto* speaker = Manager().GetComponent<engine::AudioSource>();
  for (const engine::AudioVoice& voice : speaker->OneShots()) {
    // A voice can stay in the list for several frames, so only ids above the last one recorded
    // count as new. This relies on later voices having higher ids.
    if (voice.id <= lastVoice || voice.clip == nullptr || voice.clip->Name() == "cue") {
      continue;
    }
    lastVoice = voice.id;
    // The subtitle is read in the frame in which the voice is first seen, which is why this has to
    // run after every step; later the text may belong to another line. A missing text is recorded
    // as "?", giving for example "?/sk-clip0".
    const auto& text = Manager().likhLyBhai->MyTextFile;
    said.push_back((text ? *text : std::string("?")) + "/" + voice.clip->Name());
  }
}

void LevelsFixture::Run(double seconds) {
  const int frames = test.FramesIn(seconds);
  for (int i = 0; i < frames; ++i) {
    test.Step();
    // Looking after every single frame keeps a short line from starting and ending unseen.
    Note();
  }
}

bool LevelsFixture::RunUntil(const std::function<bool()>& done, double seconds) {
  const int frames = test.FramesIn(seconds);
  for (int i = 0; i < frames; ++i) {
    // The condition is tested before each step, so one that already holds costs no time. The test
    // after the loop still counts what the last frame brought about.
    if (done()) {
      return true;
    }
    test.Step();
    Note();
  }
  return done();
}

bool LevelsFixture::ObjectiveShown(int n) {
  // The completion panel has a Task1 to Task3 as well; this one asks for those shown during play.
  return Object("/Canvas/Objectives/Task" + std::to_string(n)).ActiveSelf();
}

bool LevelsFixture::ObjectiveTicked(int n) {
  return Object("/Canvas/Objectives/Task" + std::to_string(n) + "/Box/Tick").ActiveSelf();
}

std::string LevelsFixture::ObjectiveText(int n) {
  return testsupport::ComponentAt<engine::Text>("/Canvas/Objectives/Task" + std::to_string(n) + "/Label").GetText();
}

void LevelsFixture::Kill(const std::string& levelChild) {
  engine::GameObject& soldier = Level(levelChild);
  // The argument is the new health, not a change to it, so zero kills. No frame runs here, and the
  // caller has to let time pass before the game can react.
  soldier.GetComponent<kit::HealthController>()->ChangeHealth(0);
}

void LevelsFixture::KillEnemies() {
  engine::GameObject& enemies = Level("Enemies");
  for (const auto& enemy : enemies.Children()) {
    // Children that were killed and removed earlier are skipped, so calling this again does no
    // harm.
    if (!enemy->IsDestroyed()) {
      enemy->GetComponent<kit::HealthController>()->ChangeHealth(0);
    }
  }
  // One second is longer than the enemies' removal delay of 0.5, so they have time to disappear
  // before the caller goes on. Limits in the tests therefore start a second after the kills.
  Run(1.0);
}

void LevelsFixture::MoveSoldierTo(const glm::vec3& where) {
  // Sets the position outright, with no walk in between, so the soldier can land exactly on a
  // trigger's radius. With its gravity off it doesn't fall from there.
  Soldier()->transform.SetPosition(where);
}

} // namespace levelstest
