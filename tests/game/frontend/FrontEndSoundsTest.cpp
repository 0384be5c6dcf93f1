/*
 * Checks how the sound controller turns stored preferences into volumes and gives buttons their
 * click sounds. The fixture stores the clips and the four volume settings; the settings test then
 * adds the on/off switches, loads a small scene and reads the players back by path. Clicks are
 * read from the one-shots recorded on the interface player. The last test uses the shared map
 * fixture instead, because it needs the briefing panel of the base map.
 */
#include "MapTestSupport.h"

#include "game/frontend/SoundsController_LevelMap.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Button.h"
#include "support/SceneText.h"
#include "support/TestEngine.h"
#include "support/TestPrefs.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using testsupport::ComponentAt;

// Two music players, the interface player on the controller's own object, the effects
// player; a canvas with a Play button and two others (one hidden); a second canvas.
const char* kScene = R"({ "objects": [
  { "name": "Sounds", "components": [ { "type": "AudioSource" }, { "type": "SoundsController_LevelMap",
      "musicSources": [ "/Music/A", "/Music/B" ], "sfxSounds": "/SFX",
      "buttonSounds": [ "sounds/click1.wav", "sounds/click2.wav" ], "startButtonSound": "sounds/start.wav" } ] },
  { "name": "Music", "children": [ { "name": "A", "components": [ { "type": "AudioSource" } ] },
                                   { "name": "B", "components": [ { "type": "AudioSource" } ] } ] },
  { "name": "SFX", "components": [ { "type": "AudioSource" } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "PlayButton", "components": [ { "type": "Image" }, { "type": "Button" } ] },
    { "name": "Back", "components": [ { "type": "Image" }, { "type": "Button" } ] },
    { "name": "Panel", "active": false, "children": [
      { "name": "Close", "components": [ { "type": "Image" }, { "type": "Button" } ] } ] } ] },
  { "name": "Other", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Elsewhere", "components": [ { "type": "Image" }, { "type": "Button" } ] } ] } ] })";

// A row holds the four stored switches and the volumes expected from them. The two groups differ
// in order: switches run master, ui, sfx, music, while volumes run listener, music, ui, sfx. Keep
// this in mind when adding a row.
struct Setting {
  const char* what;
  int master, ui, sfx, music;
  float listener, musicVolume, uiVolume, sfxVolume;
};

class FrontEndSounds : public ::testing::TestWithParam<Setting> {
protected:
  // The clips are stored under the very paths that kScene names, so "click1" becomes
  // "sounds/click1.wav". The four volumes all differ, so a group that took another group's setting
  // would fail: 80, 60, 40 and 20 are expected back as 0.8, 0.6, 0.4 and 0.2.
  FrontEndSounds() {
    for (const char* clip : {"click1", "click2", "start"}) {
      test.engine->assets.Put(std::string("sounds/") + clip + ".wav", engine::AudioClip::Make(clip, 0.2));
    }
    prefs->SetInt("MasterVolume", 80);
    prefs->SetInt("UIVolume", 60);
    prefs->SetInt("SFXVolume", 40);
    prefs->SetInt("MusicVolume", 20);
  }

  engine::AudioSource& Source(const std::string& path) { return ComponentAt<engine::AudioSource>(path); }
  std::string LastOneShot(const std::string& path) {
    const auto& shots = Source(path).OneShots();
    // With no shot played the answer is an empty name, so a silent button fails the comparison
    // instead of calling back() on an empty list.
    return shots.empty() ? "" : shots.back().clip->Name();
  }

  // Declared before the engine, so the preferences are set up first and torn down last.
  testsupport::TestPrefs prefs;
  testsupport::TestEngine test;
};

// At its creation the controller applies the stored settings: master off silences the
// listener and leaves every player as it was; otherwise each group gets its volume, or 0.
TEST_P(FrontEndSounds, AppliesTheStoredSettingsAtCreation) {
  const Setting& c = GetParam();
  // The switches have to be stored before the scene loads, since loading it creates the controller
  // that reads them.
  prefs->SetInt("MasterSound", c.master);
  prefs->SetInt("UISound", c.ui);
  prefs->SetInt("SFXSound", c.sfx);
  prefs->SetInt("MusicSound", c.music);
  // The listener's volume is static and outlives a test. No row expects 1, so a pass means the
  // controller wrote the value itself.
  engine::AudioListener::SetVolume(1.0f);
  testsupport::LoadScene(*test.engine, kScene);
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), c.listener);
  EXPECT_FLOAT_EQ(Source("/Music/A").volume, c.musicVolume);
  EXPECT_FLOAT_EQ(Source("/Music/B").volume, c.musicVolume);
  EXPECT_FLOAT_EQ(Source("/Sounds").volume, c.uiVolume);
  EXPECT_FLOAT_EQ(Source("/SFX").volume, c.sfxVolume);
}

// Only the value 1 counts as on for the master switch: 2 gives the same result as 0, a listener at
// 0 and every player still at 1. A group switched off drops to 0 alone, as in MusicOff, where the
// listener stays at 0.8.
INSTANTIATE_TEST_SUITE_P(Settings, FrontEndSounds,
                         ::testing::Values(Setting{"AllOn", 1, 1, 1, 1, 0.8f, 0.2f, 0.6f, 0.4f},
                                           Setting{"MasterOff", 0, 1, 1, 1, 0.0f, 1.0f, 1.0f, 1.0f},
                                           Setting{"MasterNotOne", 2, 1, 1, 1, 0.0f, 1.0f, 1.0f, 1.0f},
                                           Setting{"MusicOff", 1, 1, 1, 0, 0.8f, 0.0f, 0.6f, 0.4f},
                                           Setting{"InterfaceOff", 1, 0, 1, 1, 0.8f, 0.2f, 0.0f, 0.4f},
                                           Setting{"EffectsOff", 1, 1, 0, 1, 0.8f, 0.2f, 0.6f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.what); });

using ButtonClicks = FrontEndSounds;

// Every button under the first canvas, hidden ones included, clicks once: "Play"
// buttons with the start sound, the others with one of the click sounds.
TEST_F(ButtonClicks, GoToEveryButtonOfTheFirstCanvasOnce) {
  testsupport::LoadScene(*test.engine, kScene);
  auto& sounds = ComponentAt<game::SoundsController_LevelMap>("/Sounds");
  sounds.SetButtonEffects();
  // The second call must add no second handler. If it did, the two presses below would leave four
  // one-shots instead of two.
  sounds.SetButtonEffects();
  EXPECT_EQ(sounds.buttons.size(), 3u);
  ComponentAt<engine::Button>("/Canvas/PlayButton").Press();
  EXPECT_EQ(LastOneShot("/Sounds"), "start");
  ComponentAt<engine::Button>("/Canvas/Back").Press();
  // Either click sound is accepted, so the test doesn't depend on which one the controller picks.
  const std::string click = LastOneShot("/Sounds");
  EXPECT_TRUE(click == "click1" || click == "click2") << click;
  EXPECT_EQ(Source("/Sounds").OneShots().size(), 2u) << "one click each, however often the effects are given";
  ComponentAt<engine::Button>("/Other/Elsewhere").Press();
  EXPECT_EQ(Source("/Sounds").OneShots().size(), 2u) << "a button of another canvas";
}

} // namespace

namespace maptest {
namespace {

using MapSounds = MapFixture;

// On the base map the effects volume also goes to every player beside the briefing
// panel, hidden ones included.
TEST_F(MapSounds, TheBriefingPlayersTakeTheEffectsVolume) {
  prefs->SetInt("MasterSound", 1);
  prefs->SetInt("SFXSound", 1);
  prefs->SetInt("SFXVolume", 30);
  OpenMap(1);
  // This player is added after the controller has started, so the settings must be applied again
  // by hand to reach it. The scene text declares both the portrait and its parent panel inactive.
  auto& voice = Object("/Canvas/Details/Portrait").AddComponent<engine::AudioSource>();
  game::SoundsController_LevelMap::Instance->ApplySoundSettings();
  EXPECT_FLOAT_EQ(voice.volume, 0.3f);
  EXPECT_FLOAT_EQ(Get<engine::AudioSource>("/Sounds/SFX").volume, 0.3f);
  // The stored volume stays at 30; the switch alone must bring the player down to 0.
  prefs->SetInt("SFXSound", 0);
  game::SoundsController_LevelMap::Instance->ApplySoundSettings();
  EXPECT_FLOAT_EQ(voice.volume, 0.0f);
}

} // namespace
} // namespace maptest
