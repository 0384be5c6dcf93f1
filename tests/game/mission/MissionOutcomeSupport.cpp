/*
 * Builds the content that mission outcome tests add to a gameplay scene: JSON fragments, sound
 * clips made in memory and one template file. The pieces meet only through strings, so a path,
 * object name or field name changed in one fragment must change wherever else it is used. The
 * manager's fields point at root objects from the scene fragment, and the level script's fields
 * name children from the level fragment. The sound paths in both resolve to clips that the content
 * writer stores under the same keys.
 */
#include "MissionOutcomeSupport.h"

#include "platform/engine/TypeDescription.h"
#include "platform/engine/audio/AudioClip.h"

namespace missiontest {

// These strings are the keys the level JSON uses. LevelParts sets four of them and leaves out
// kiaPlayerSafeH, which therefore starts false.
void TestLevelScript::Describe(engine::TypeDescription<TestLevelScript>& d) {
  d.Field("kiaPlayerSafeH", &TestLevelScript::kiaPlayerSafeH);
  d.Field("bombPlace", &TestLevelScript::bombPlace);
  d.Field("bombBlastPlace", &TestLevelScript::bombBlastPlace);
  d.Field("voiceOvers_Operator", &TestLevelScript::voiceOvers_Operator);
  d.Field("voiceOvers_Seeker", &TestLevelScript::voiceOvers_Seeker);
}
REGISTER_COMPONENT(TestLevelScript);

namespace outcome {

std::string ManagerFields() {
  return R"(,
        "completeEffects": [ "sounds/cue0.wav", "sounds/cue1.wav", "sounds/cue2.wav", "sounds/beep.wav",
                             "sounds/blast.wav", "sounds/win.wav" ],
        "failEffects": [ "sounds/lost_line.wav", "sounds/fail.wav", "sounds/down_line.wav" ],
        "failPyJoBolnaH": [ "SOLDIER DOWN", "MISSION FAILED" ],
        "fireSmokeParticles": "/FireSmoke",
        "bombPrefab": "templates/blast.json",
        "UI_bomb": "/OutcomeHud/BombIcon", "bombProccess": "/OutcomeHud/BombProcess",
        "countDown": "/OutcomeHud/CountDown")";
}

// The smoke, icon, planting bar and countdown start inactive, so a test that finds one active
// knows the mission switched it on.
std::string SceneObjects() {
  return R"(,
    { "name": "FireSmoke", "active": false, "components": [ { "type": "ParticleSystem", "playOnStart": false } ] },
    { "name": "Ads", "components": [ { "type": "AllAdsSettings" } ] },
    { "name": "OutcomeHud", "children": [
      { "name": "BombIcon", "active": false, "children": [
        { "name": "Label", "components": [ { "type": "Text", "text": "" } ] } ] },
      { "name": "BombProcess", "active": false, "children": [
        { "name": "Bar", "components": [ { "type": "Image", "imageType": "filled", "fillAmount": 0 },
                                         { "type": "BombFill" } ] } ] },
      { "name": "CountDown", "active": false, "components": [ { "type": "Text", "text": "" } ] } ] })";
}

// The two places are given by bare name and match children from LevelChildren, so both fragments
// belong in the same level.
std::string LevelParts() {
  return R"(,
  "components": [ { "type": "TestLevelScript", "bombPlace": "BombSite", "bombBlastPlace": "BlastPlace",
                    "voiceOvers_Operator": [ "sounds/briefing.wav", "sounds/operator_out.wav" ],
                    "voiceOvers_Seeker": [ "sounds/seeker_out.wav" ] } ])";
}

std::string LevelChildren() {
  return R"(,
    { "name": "BombSite", "components": [ { "type": "ParticleSystem", "loop": true } ], "children": [
      { "name": "Bomb", "active": false, "children": [
        { "name": "Blink", "active": false, "components": [ { "type": "Light", "lightType": "point" } ] } ] },
      { "name": "Placeholder" }, { "name": "Planted", "active": false }, { "name": "PlantedFirstBase", "active": false } ] },
    { "name": "BlastPlace", "transform": { "position": [3, 0, 4], "rotation": [0, 30, 0] } })";
}

void WriteContent(const testsupport::TempDir& content, engine::Engine& engine) {
  // The outcome test searches for an object named exactly "Blast" to tell whether the explosion
  // was created.
  content.Write("templates/blast.json", R"({ "name": "Blast", "components": [
      { "type": "ParticleSystem", "playOnStart": false, "loop": false } ] })");
  auto clip = [&engine](const std::string& name, double seconds) {
    engine.assets.Put("sounds/" + name + ".wav", engine::AudioClip::Make(name, seconds));
  };
  // For i = 1 this stores "sounds/cue1.wav" with a length of 0.7 seconds; the bound must not
  // exceed the size of kCueLengths.
  for (int i = 0; i < 3; ++i) {
    clip("cue" + std::to_string(i), kCueLengths[i]);
  }
  clip("beep", kBeepLength);
  clip("blast", 2.0);
  clip("win", 2.5);
  clip("lost_line", 1.0);
  clip("fail", 1.5);
  clip("down_line", 2.0);
  clip("briefing", 3.0);
  clip("operator_out", kOperatorLength);
  clip("seeker_out", kSeekerLength);
}

} // namespace outcome
} // namespace missiontest
