/*
 * Builds the base map that the map tests run on and gives them the means to open it and fly
 * around. The scene is put together as JSON text from generated lists, one entry per base, and a
 * fixed frame of panels and controllers. The fixture's constructor stores the clips, textures and
 * text files that this text names, then registers the scene among placeholders. A test must call
 * OpenMap before it uses Map or FlyTo, since the controller exists only once the scene is loaded.
 */
#include "MapTestSupport.h"

#include "platform/engine/Color.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Texture.h"
#include "platform/engine/audio/AudioClip.h"

#include <cmath>
#include <vector>

namespace maptest {
namespace {

// Joins finished JSON values with commas and adds no quotes or brackets, so callers quote strings
// themselves. The items "5" and "6" give "5, 6"; an empty list gives nothing, which leaves a valid
// empty array.
std::string List(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& item : items) {
    out += (out.empty() ? "" : ", ") + item;
  }
  return out;
}

// Places pose n on a spiral at height 30, so each one has its own position and turn. Pose 0 stands
// far out at (100, 30, 0). Pose 1 has radius 20 and angle 0.7, which puts it at about (15.3, 30,
// 12.9), turned by 20 degrees.
std::string Pose(const std::string& name, int n) {
  const double radius = n == 0 ? 100.0 : 10.0 + 10.0 * n;
  const double angle = 0.7 * n;
  return R"({ "name": ")" + name + R"(", "transform": { "position": [)" + std::to_string(radius * std::cos(angle)) +
         ", 30, " + std::to_string(radius * std::sin(angle)) + R"(], "rotation": [40, )" + std::to_string(20 * n) +
         R"(, 0] } })";
}

// Numbering is the thing to watch. Buttons, titles and location files run from 1 to kBases, so
// base 1 comes first in those arrays. Poses, centres and speeds start at 0, so there base 1 sits
// at index 1, and each of these lists is one entry longer.
std::string MapScene() {
  std::vector<std::string> buttons, buttonPaths, poses, posePaths, centres, centrePaths, speeds, portraits, titles,
      locations;
  for (int n = 1; n <= kBases; ++n) {
    const std::string name = "Base" + std::to_string(n);
    // Each button passes its own number, counted from 1, to GoToBase. Its indicator starts with
    // the locked picture, while the controller holds the open one as baseimg.
    buttons.push_back(R"({ "name": ")" + name + R"(", "components": [ { "type": "Image" }, { "type": "Button",
        "onClick": [ { "target": "/Map", "component": "CameraEffectsController", "call": "GoToBase", "arg": )" +
                      std::to_string(n) + R"( } ] } ],
      "children": [ { "name": "buttonHighlighter", "components": [ { "type": "Image", "enabled": false } ] },
                    { "name": "BaseIndicator", "components": [ { "type": "Image", "sprite": "textures/locked.png" },
                      { "type": "Tween", "kind": "scale", "from": 1, "to": 1.2, "duration": 0.5, "loops": -1 } ] } ] })");
    // The quotes go in here because List writes its items unchanged.
    buttonPaths.push_back("\"/Canvas/Bases/" + name + "\"");
    // Every base gets the same briefing: two lines, a clip for each, and a single speaker.
    titles.push_back(
        R"({ "subTitles": [ "Line one.", "Line two" ], "baseTitlesSFX": [ "sounds/one.wav", "sounds/two.wav" ],
             "speakers": [ "Ops" ] })");
    locations.push_back("\"texts/location" + std::to_string(n) + ".txt\"");
  }
  for (int n = 0; n <= kBases; ++n) {
    poses.push_back(Pose("Pose" + std::to_string(n), n));
    posePaths.push_back("\"/Poses/Pose" + std::to_string(n) + "\"");
    centres.push_back(R"({ "name": "Centre)" + std::to_string(n) + R"(" })");
    centrePaths.push_back("\"/Centres/Centre" + std::to_string(n) + "\"");
    // Speeds are 5, 6, 7 and so on, a different one for each index, so a mix-up between bases can
    // be noticed.
    speeds.push_back(std::to_string(5 + n));
  }
  for (int k = 1; k <= 10; ++k) {
    portraits.push_back("\"textures/target" + std::to_string(k) + ".png\"");
  }
  // The controller's fields refer to objects by path, and those objects are declared further down
  // in the same text. Renaming or moving one means changing both places. The canvas and most of
  // its panels start inactive, so a test that finds one active knows that something switched it
  // on.
  return R"({ "objects": [
)"
         R"(    { "name": "Camera", "components": [ { "type": "Camera" }, { "type": "RotateAround" },
      { "type": "GlitchEffect_LevelMap" } ] },
    { "name": "Map", "components": [ { "type": "CameraEffectsController",
      "baseButtons": [ )" +
         List(buttonPaths) + R"( ],
      "camPos": [ )" +
         List(posePaths) + R"( ],
      "centerPoints": [ )" +
         List(centrePaths) + R"( ],
      "rotateSpeed": [ )" +
         List(speeds) + R"( ],
      "canvas": "/Canvas", "lockPanel": "/Canvas/Lock", "deatilsPanel": "/Canvas/Details",
      "completedPanel": "/Canvas/Completed", "cam": "/Camera",
      "firstlerpSpeed": 0.5, "lerpSpeed": 2,
      "rogerButton": "/Canvas/Roger", "skipButton": "/Canvas/Skip", "playButton": "/Canvas/Replay",
      "loadingPanel": "/Canvas/Loading",
      "glitchMaterial": "materials/glitch.json",
      "captKiTasverain": [ )" +
         List(portraits) + R"( ],
      "baseTitles": [ )" +
         List(titles) + R"( ],
      "locationDataTextAssets": [ )" +
         List(locations) + R"( ],
      "baseimg": "textures/open.png",
      "subLineBnao": [ "/Canvas/Details/Portrait/Location" ] } ] },
    { "name": "Sounds", "components": [ { "type": "SoundsController_LevelMap", "sfxSounds": "/Sounds/SFX", "uiSounds": "/Sounds/UI",
        "mapShift": "sounds/shift.wav", "camShift": "sounds/shift.wav",
        "glitchEffects": [ "sounds/glitch1.wav", "sounds/glitch2.wav" ] } ],
      "children": [ { "name": "SFX", "components": [ { "type": "AudioSource" } ] },
                    { "name": "UI", "components": [ { "type": "AudioSource" } ] } ] },
    { "name": "Poses", "children": [ )" +
         List(poses) + R"( ] },
    { "name": "Centres", "children": [ )" +
         List(centres) + R"( ] },
    { "name": "Canvas", "active": false, "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Bases", "children": [ )" +
         List(buttons) + R"( ] },
      { "name": "Lock", "active": false, "children": [
        { "name": "Text", "components": [ { "type": "Text" },
          { "type": "AutoWriter", "TextMeshLink": "/Canvas/Lock/Text", "MyTextFile": "texts/locked.txt",
            "TextActive": false, "TypeInterval": 0.05 } ] } ] },
      { "name": "Completed", "active": false, "children": [
        { "name": "Picture", "components": [ { "type": "RawImage" },
          { "type": "Tween", "kind": "scale", "from": 0.5, "to": 1, "duration": 0.3, "autoPlay": false } ] },
        { "name": "Text", "components": [ { "type": "Text" },
          { "type": "AutoWriter", "TextMeshLink": "/Canvas/Completed/Text", "MyTextFile": "texts/completed.txt",
            "TextActive": false, "TypeInterval": 0.05 } ] } ] },
      { "name": "Details", "active": false, "children": [
        { "name": "Portrait", "active": false, "components": [ { "type": "RawImage" } ], "children": [
          { "name": "Extra0", "active": false, "components": [ { "type": "RawImage" } ] },
          { "name": "Extra1", "active": false, "components": [ { "type": "RawImage" } ] },
          { "name": "Location", "components": [ { "type": "Text" },
            { "type": "AutoWriter", "TextMeshLink": "/Canvas/Details/Portrait/Location", "TextActive": false,
              "TypeInterval": 0.05 } ] } ] },
        { "name": "Line", "active": false, "components": [ { "type": "Text" },
          { "type": "AutoWriter_Orvik", "TextMeshLink": "/Canvas/Details/Line", "TextActive": false } ] } ] },
      { "name": "Roger", "active": false, "components": [ { "type": "Image" }, { "type": "Button" } ] },
      { "name": "Skip", "active": false, "components": [ { "type": "Image" }, { "type": "Button",
        "onClick": [ { "target": "/Map", "component": "CameraEffectsController", "call": "SkipIntro" } ] } ] },
      { "name": "Replay", "active": false, "components": [ { "type": "Image" }, { "type": "Button",
        "onClick": [ { "target": "/Map", "component": "CameraEffectsController", "call": "PlayAgain" } ] } ] },
      { "name": "Back", "components": [ { "type": "Image" }, { "type": "Button",
        "onClick": [ { "target": "/Map", "component": "CameraEffectsController", "call": "BackToMain" } ] } ] },
      { "name": "Loading", "active": false } ] } ] })";
}

} // namespace

// Everything the scene text refers to by path is stored here, before OpenMap can load it. A path
// added to MapScene needs its clip, texture or file added here as well.
MapFixture::MapFixture() {
  auto clip = [&](const std::string& path, const std::string& name, double length) {
    engine->assets.Put<engine::AudioClip>(path, engine::AudioClip::Make(name, length));
  };
  // The two spoken lines differ in length, so timing taken from the wrong clip shows up in a test.
  clip("sounds/one.wav", "one", 1.8);
  clip("sounds/two.wav", "two", 2.4);
  clip("sounds/shift.wav", "shift", 0.5);
  clip("sounds/glitch1.wav", "glitch1", 1.5);
  clip("sounds/glitch2.wav", "glitch2", 1.5);
  for (const std::string name : {"locked", "open"}) {
    // Each texture carries its file name without folder and ending, so a test can tell by name
    // which picture is shown.
    engine->assets.Put<engine::Texture>("textures/" + name + ".png",
                                        engine::Texture::Solid(name, 2, 2, engine::Color(1, 1, 1)));
  }
  for (int k = 1; k <= 10; ++k) {
    const std::string name = "target" + std::to_string(k);
    // The count of ten must match the portrait list in MapScene, which names target1 to target10.
    engine->assets.Put<engine::Texture>("textures/" + name + ".png",
                                        engine::Texture::Solid(name, 2, 2, engine::Color(1, 0, 0)));
  }
  for (int n = 1; n <= kBases; ++n) {
    test.Write("texts/location" + std::to_string(n) + ".txt", "Base " + std::to_string(n));
  }
  test.Write("texts/locked.txt", "LOCKED");
  test.Write("texts/completed.txt", "DONE");
  test.Write("materials/glitch.json", R"({ "color": [0.4, 1, 0.6, 0.9] })");
  const std::string placeholder = R"({ "objects": [ { "name": "Placeholder" } ] })";
  // Scenes are told apart by index, so the order of this list matters: one inserted before BaseMap
  // shifts it and must be matched by kMapScene. The placeholders hold a single empty object,
  // enough for a test to leave the map and check where it arrived.
  test.SetScenes({{"Splash", placeholder},
                  {"SignIn", placeholder},
                  {"Privacy", placeholder},
                  {"MainMenu", placeholder},
                  {"BaseMap", MapScene()},
                  {"GamePlay", placeholder}});
}

MapFixture::~MapFixture() = default;

// The unlock level is stored first, so that the map finds it when it starts. A failed load ends
// only this function, as ASSERT_TRUE merely returns; the calling test goes on. The single frame
// lets the new scene run once before it is inspected.
void MapFixture::OpenMap(int unlocked) {
  prefs->SetInt("CurrentBaseLock", unlocked);
  ASSERT_TRUE(engine->scenes.LoadNow(kMapScene));
  Frames(1);
}

// Looks the controller up again on each call, so the fixture keeps no reference to an object of a
// scene that has since been replaced.
game::CameraEffectsController& MapFixture::Map() {
  return Get<game::CameraEffectsController>("/Map");
}

// Waits until the flag is down and the coroutine has ended, as either one alone could still mean a
// flight in progress. False means the limit of 10 ran out first. True says only that no flight is
// running, which also holds if GoToBase started none, so arrival has to be checked separately.
bool MapFixture::FlyTo(int n) {
  Map().GoToBase(n);
  return StepUntil([&] { return !Map().isLerping && !Map().lerping.IsRunning(); }, 10.0);
}

int MapFixture::ActiveScene() const {
  return engine->scenes.ActiveIndex();
}

} // namespace maptest
