/*
 * Builds a settings screen as scene text, loads it into a test engine over a prepared preference
 * store, and checks what the screen writes and redraws. The string functions compose the scene,
 * and the object names they generate are the paths the tests look up later, so the two must change
 * together. The fixture fills the store first, a test may add values of its own, and only then
 * does Open() load the scene, because the first drawing reads the store. After that a test calls a
 * controller handler, moves a slider or presses a button, and compares the store, the markers, the
 * images and the labels with what it expects.
 */
#include "game/frontend/SoundsController_LevelMap.h"
#include "game/settings/SensitivitySliderControl.h"
#include "game/settings/SettingsController.h"
#include "game/settings/VolumeSliderControl.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "support/SceneText.h"
#include "support/TestEngine.h"
#include "support/TestPrefs.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testsupport::ComponentAt;
using testsupport::ObjectAt;

// Path of the object that carries the controller. The references inside the scene text and the
// lookups in the tests both start from it, so it must match the "Canvas" and "Settings" names in
// SettingsScene().
const std::string kRoot = "/Canvas/Settings";

// An empty list gives an empty string, which keeps the surrounding "[ ]" valid; {"a", "b"} gives
// "a, b".
std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& item : items) {
    // The separator depends on the text so far and not on the index, so an empty first item would
    // get no comma after it.
    out += (out.empty() ? "" : ", ") + item;
  }
  return out;
}

// Adds the quotes without escaping anything, so a path must not contain a quote or a backslash.
std::string Quoted(const std::string& path) {
  return "\"" + path + "\"";
}

// Child "O<i>" carries the image for the stored value i. With two options, O0 is the image for 0
// and O1 the image for 1.
std::string Images(const std::string& name, int options) {
  std::vector<std::string> children;
  for (int i = 0; i < options; ++i) {
    children.push_back(R"({ "name": "O)" + std::to_string(i) + R"(", "components": [ { "type": "Image" } ] })");
  }
  return R"({ "name": ")" + name + R"(", "children": [ )" + Join(children) + " ] }";
}

// Buttons B0.. under `name`, each with its marker "Mark" (and a label before it when
// `labelled`); a shooting-mode marker holds an animation.
std::string Buttons(const std::string& name, int count, bool labelled = false) {
  std::vector<std::string> buttons;
  for (int i = 0; i < count; ++i) {
    // The marker is the first child in the plain form but the second, behind the label, in the
    // labelled one. The tween sits one level below the marker, so tests reach it as "Mark/Glow".
    const std::string mark = labelled ? R"({ "name": "Label", "components": [ { "type": "Text" } ] },
        { "name": "Mark", "children": [ { "name": "Glow", "components": [
          { "type": "Tween", "kind": "scale", "from": 1, "to": 1.2, "duration": 0.5, "loops": -1 } ] } ] })"
                                      : R"({ "name": "Mark" })";
    buttons.push_back(R"({ "name": "B)" + std::to_string(i) + R"(", "children": [ )" + mark + " ] }");
  }
  return R"({ "name": ")" + name + R"(", "children": [ )" + Join(buttons) + " ] }";
}

// Gives the references to the objects that Buttons() creates under the same parent. The names are
// generated separately in both places, so the counts must agree or a reference would point at no
// object.
std::vector<std::string> Paths(const std::string& parent, int count) {
  std::vector<std::string> paths;
  for (int i = 0; i < count; ++i) {
    paths.push_back(Quoted(parent + "/B" + std::to_string(i)));
  }
  return paths;
}

// A slider 0..100 with its control, plus and minus buttons and value label.
std::string SliderWith(const std::string& at, const std::string& control) {
  // `control` arrives as an object that is opened but not closed: the shared fields are appended
  // to it here and the brace follows them. `at` is the parent of the slider, so the plus button is
  // found at `at` + "/Slider/Plus".
  return R"({ "name": "Slider", "components": [ { "type": "Slider", "maxValue": 100 }, )" + control +
         R"(, "changeStep": 5, "plusButton": ")" + at + R"(/Slider/Plus", "minusButton": ")" + at +
         R"(/Slider/Minus", "volumeShowOff": ")" + at + R"(/Slider/Value" } ],
    "children": [ { "name": "Plus", "components": [ { "type": "Image" }, { "type": "Button" } ] },
                  { "name": "Minus", "components": [ { "type": "Image" }, { "type": "Button" } ] },
                  { "name": "Value", "components": [ { "type": "Text" } ] } ] })";
}

// The index picks both the volume type and the object name: G0 is master, G1 UI, G2 SFX and G3
// music. It must stay within 0 to 3, since the array is read without a check.
std::string SoundGroup(int i) {
  const char* types[] = {"Master_Volume", "UI_Volume", "SFX_Volume", "Music_Volume"};
  const std::string at = kRoot + "/Sound/G" + std::to_string(i);
  return R"({ "name": "G)" + std::to_string(i) + R"(", "children": [
      { "name": "Off", "components": [ { "type": "Image" } ] }, { "name": "On", "components": [ { "type": "Image" } ] }, )" +
         SliderWith(at,
                    std::string(R"({ "type": "VolumeSliderControl", "volumeControllerType": ")") + types[i] + "\"") +
         " ] }";
}

// `name` becomes the object under "Sens" and `type` the value of the control's field. The control
// text is left open on purpose, as SliderWith() closes it.
std::string Sensitivity(const std::string& name, const std::string& type) {
  const std::string at = kRoot + "/Sens/" + name;
  return R"({ "name": ")" + name + R"(", "children": [ )" +
         SliderWith(at, R"({ "type": "SensitivitySliderControl", "sensitivityType": ")" + type + "\"") + " ] }";
}

// The order matters: SettingsScene() pairs these names by index with the controller's field names.
const std::vector<std::string> kTabs = {"Controls", "Basic", "AudioGraphics", "Sensitivity", "Controller"};

std::string SettingsScene() {
  std::vector<std::string> tabs;
  std::string tabFields;
  // Entry i belongs to kTabs[i], so index 2 joins "audio_GraphicsButton" to the "AudioGraphics"
  // tab. A tab added to kTabs needs its field here too, or the loop reads past the end of this
  // array.
  const char* fields[] = {"controlsButton", "basicButton", "audio_GraphicsButton", "sensitivityButton",
                          "controllerButton"};
  for (std::size_t i = 0; i < kTabs.size(); ++i) {
    const std::string& t = kTabs[i];
    tabs.push_back(R"({ "name": ")" + t + R"(", "children": [ { "name": "Page" }, { "name": "Normal" },
        { "name": "Selected" } ] })");
    const std::string at = kRoot + "/Tabs/" + t;
    // Each field lists page, normal and selected object in that order. The text ends in a comma,
    // so another field has to follow it in the controller's object.
    tabFields += std::string("\"") + fields[i] + "\": [ " +
                 Join({Quoted(at + "/Page"), Quoted(at + "/Normal"), Quoted(at + "/Selected")}) + " ], ";
  }
  std::vector<std::string> groups;
  for (int i = 0; i < 4; ++i) {
    groups.push_back(SoundGroup(i));
    groups.back() = groups.back();
  }
  std::vector<std::string> groupPaths;
  for (int i = 0; i < 4; ++i) {
    // Same order as the groups themselves, so position 1 in "volumeControlButtons" is the UI sound
    // group.
    groupPaths.push_back(Quoted(kRoot + "/Sound/G" + std::to_string(i)));
  }
  // The warning panel starts inactive, so a test that finds it shown knows that a handler raised
  // it. It is a sibling of the settings object and therefore lies outside kRoot.
  return R"({ "objects": [
    { "name": "Listener", "components": [ { "type": "AudioListener" } ] },
    { "name": "Sounds", "components": [ { "type": "SoundsController_LevelMap", "musicSources": [ "/Sounds/Music" ],
        "sfxSounds": "/Sounds/SFX", "uiSounds": "/Sounds/UI" } ],
      "children": [ { "name": "Music", "components": [ { "type": "AudioSource" } ] },
                    { "name": "SFX", "components": [ { "type": "AudioSource" } ] },
                    { "name": "UI", "components": [ { "type": "AudioSource" } ] } ] },
    { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Settings", "components": [ { "type": "SettingsController", )" +
         tabFields + R"(
          "gfxSettingsButtons": [ )" +
         Join(Paths(kRoot + "/Gfx", 6)) + R"( ],
          "frameRateSettingsButtons": [ )" +
         Join(Paths(kRoot + "/Fps", 3)) + R"( ],
          "shootingModesButtons": [ )" +
         Join(Paths(kRoot + "/Shoot", 2)) + R"( ],
          "volumeControlButtons": [ )" +
         Join(groupPaths) + R"( ],
          "camSwipe": ")" +
         kRoot + R"(/Sens/Cam", "aimSwipe": ")" + kRoot + R"(/Sens/Aim", "warningPanel": "/Canvas/Warning",
          "antiAliasButton": ")" +
         kRoot + R"(/AA", "bloomButton": ")" + kRoot + R"(/Bloom", "shadowsButton": ")" + kRoot +
         R"(/Shadows", "weatherButton": ")" + kRoot + R"(/Weather",
          "aimAssist": ")" +
         kRoot + R"(/AimAssist", "quickRun": ")" + kRoot + R"(/QuickRun", "fixedJoyStick": ")" + kRoot +
         R"(/FixedJoy", "HideProneButton": ")" + kRoot + R"(/HideProne" } ],
        "children": [
          { "name": "Tabs", "children": [ )" +
         Join(tabs) + R"( ] },
          )" +
         Buttons("Gfx", 6) + ", " + Buttons("Fps", 3) + ", " + Buttons("Shoot", 2, true) + R"(,
          { "name": "Sound", "children": [ )" +
         Join(groups) + R"( ] },
          { "name": "Sens", "children": [ )" +
         Sensitivity("Cam", "CameraSwipe") + ", " + Sensitivity("Aim", "AimSwipe") + R"( ] },
          )" +
         Images("AA", 2) + ", " + Images("Bloom", 2) + ", " + Images("Shadows", 2) + ", " + Images("Weather", 2) +
         ", " + Images("AimAssist", 2) + ", " + Images("QuickRun", 2) + ", " + Images("FixedJoy", 2) + ", " +
         Images("HideProne", 2) + R"( ] },
      { "name": "Warning", "active": false } ] } ] })";
}

// The settings screen with every group, on a store that holds the first run's settings.
class SettingsScreen : public ::testing::Test {
protected:
  // Runs after the members below are built and before any scene is loaded, so the first drawing
  // already finds these values.
  SettingsScreen() {
    for (const char* key : {"MasterSound", "UISound", "SFXSound", "MusicSound"}) {
      prefs->SetInt(key, 1);
    }
    // Halfway along the slider leaves room for a step either way: with a step of 5, one press of
    // minus gives 45.
    for (const char* key : {"MasterVolume", "UIVolume", "SFXVolume", "MusicVolume", "CameraSwipe", "AimSwipe"}) {
      prefs->SetInt(key, 50);
    }
    // The one toggle that starts on; the other toggles have no stored value unless a test adds
    // one.
    prefs->SetInt("HideProne", 1);
  }

  // Kept apart from the constructor so that a test can change the store before the screen first
  // reads it. The lookups below find their objects only after this call.
  void Open() { testsupport::LoadScene(*test.engine, SettingsScene()); }
  game::SettingsController& Screen() { return ComponentAt<game::SettingsController>(kRoot); }
  // Takes a path relative to kRoot, for example "AA/O0".
  bool ImageOn(const std::string& path) { return ComponentAt<engine::Image>(kRoot + "/" + path).IsEnabled(); }
  // Takes a full path, unlike its neighbours, because the warning panel is not under kRoot.
  bool Shown(const std::string& path) { return ObjectAt(path).ActiveSelf(); }
  engine::Slider& SliderOf(const std::string& path) { return ComponentAt<engine::Slider>(kRoot + "/" + path); }
  // Goes through the button component, so the press reaches the slider's control by the scene's
  // own wiring instead of by a direct call.
  void Press(const std::string& path) { ComponentAt<engine::Button>(kRoot + "/" + path).Press(); }

  // Declared before the engine so that it is built first and destroyed last; the engine's whole
  // life falls within that of the store.
  testsupport::TestPrefs prefs;
  testsupport::TestEngine test;
};

// A null key means that all six graphics keys must keep their old value.
struct Confirmation {
  const char* change;
  const char* key; // written with "TempQuality", or nullptr when nothing is
};

class ConfirmingAChange : public SettingsScreen, public ::testing::WithParamInterface<Confirmation> {};

// The confirmation copies "TempQuality" into the key "Change" names, and hides the
// panel in every case; an empty or unknown word writes nothing.
TEST_P(ConfirmingAChange, StoresThePendingValueUnderItsKeyOnly) {
  const Confirmation& c = GetParam();
  const std::vector<const char*> keys = {"QualityPreset", "FPSPreset", "Anti-Alias", "Bloom", "Shadows", "Weather"};
  for (const char* key : keys) {
    // Zero everywhere and a pending value of 1 make a write to the wrong key visible.
    prefs->SetInt(key, 0);
  }
  Open();
  // Raised by hand because the scene starts with it hidden; otherwise the last check would pass
  // even if nothing had hidden it.
  ObjectAt("/Canvas/Warning").SetActive(true);
  // Both pending entries are written directly, not through a handler, so that words outside the
  // six accepted ones can be tried too.
  prefs->SetInt("TempQuality", 1);
  prefs->SetString("Change", c.change);
  Screen().ChangeSettings();
  for (const char* key : keys) {
    // The comparison binds tighter than the conditional, so the expected value is 1 for the named
    // key and 0 for the rest. For "Shadow", "Shadows" must become 1 and the other five stay 0.
    EXPECT_EQ(prefs->GetInt(key), c.key != nullptr && std::string(c.key) == key ? 1 : 0) << key;
  }
  EXPECT_FALSE(Shown("/Canvas/Warning"));
}

// The last four cases must write nothing. "Shadows" is a key but not the word that selects it, and
// "graphics" differs from the accepted word only in case.
INSTANTIATE_TEST_SUITE_P(Changes, ConfirmingAChange,
                         ::testing::Values(Confirmation{"Graphics", "QualityPreset"},
                                           Confirmation{"Frame", "FPSPreset"}, Confirmation{"Anti", "Anti-Alias"},
                                           Confirmation{"Bloom", "Bloom"}, Confirmation{"Shadow", "Shadows"},
                                           Confirmation{"Weather", "Weather"}, Confirmation{"", nullptr},
                                           Confirmation{"Shadows", nullptr}, Confirmation{"graphics", nullptr},
                                           Confirmation{"Quality", nullptr}));

// The handler is a member pointer, called on the loaded screen, so one test body serves all six
// buttons.
struct Pending {
  void (game::SettingsController::*choose)(int);
  const char* change;
};

class ChoosingAGraphicsOption : public SettingsScreen, public ::testing::WithParamInterface<Pending> {};

// A graphics button only asks: the choice waits in "TempQuality" and "Change", the
// panel comes up, and the setting itself is not written until it is confirmed.
TEST_P(ChoosingAGraphicsOption, WaitsForTheConfirmation) {
  const Pending& c = GetParam();
  // Differs from the choice of 2 made below, so a write without confirmation would change it.
  prefs->SetInt("QualityPreset", 3);
  Open();
  (Screen().*c.choose)(2);
  EXPECT_EQ(prefs->GetInt("TempQuality"), 2);
  EXPECT_EQ(prefs->GetString("Change"), c.change);
  EXPECT_TRUE(Shown("/Canvas/Warning"));
  EXPECT_EQ(prefs->GetInt("QualityPreset"), 3);
  // The fixture never stores this key. Getting the fallback of -1 shows that it is still absent,
  // which a plain read could not tell from a stored 0.
  EXPECT_EQ(prefs->GetInt("FPSPreset", -1), -1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ChoosingAGraphicsOption,
                         ::testing::Values(Pending{&game::SettingsController::ChangeGFXQualitySetting, "Graphics"},
                                           Pending{&game::SettingsController::ChangeFrameQualitySetting, "Frame"},
                                           Pending{&game::SettingsController::ChangeAntiAliasSetting, "Anti"},
                                           Pending{&game::SettingsController::ChangeBloomSetting, "Bloom"},
                                           Pending{&game::SettingsController::ChangeSahdowSetting, "Shadow"},
                                           Pending{&game::SettingsController::ChangeWeatherSetting, "Weather"}));

TEST_F(SettingsScreen, AConfirmedChoiceIsRedrawnAtOnce) {
  prefs->SetInt("QualityPreset", 3);
  Open();
  EXPECT_TRUE(Shown(kRoot + "/Gfx/B3/Mark"));
  // The choice of 1 is only pending here, so the marker must stay on B3, the stored value.
  Screen().ChangeGFXQualitySetting(1);
  EXPECT_TRUE(Shown(kRoot + "/Gfx/B3/Mark")) << "not before it is confirmed";
  Screen().ChangeSettings();
  // The scene is not loaded again in between, so the marker can only have moved through
  // ChangeSettings() itself.
  EXPECT_TRUE(Shown(kRoot + "/Gfx/B1/Mark"));
  EXPECT_FALSE(Shown(kRoot + "/Gfx/B3/Mark"));
}

// `off` and `on` are the expected states of images O0 and O1. They are not opposites: both are
// false for 4 and 8.
struct AntiAlias {
  int stored;
  bool off;
  bool on;
};

class AntiAliasHighlight : public SettingsScreen, public ::testing::WithParamInterface<AntiAlias> {};

// The first run stores a sample count; 1 and 2 read as on, 0 as off, 4 and 8 as neither.
TEST_P(AntiAliasHighlight, FollowsTheStoredValue) {
  const AntiAlias& c = GetParam();
  prefs->SetInt("Anti-Alias", c.stored);
  Open();
  EXPECT_EQ(ImageOn("AA/O0"), c.off);
  EXPECT_EQ(ImageOn("AA/O1"), c.on);
}

INSTANTIATE_TEST_SUITE_P(Values, AntiAliasHighlight,
                         ::testing::Values(AntiAlias{0, true, false}, AntiAlias{1, false, true},
                                           AntiAlias{2, false, true}, AntiAlias{4, false, false},
                                           AntiAlias{8, false, false}));

// The groups get different values, and some keys are left as the fixture made them or not stored
// at all, so stored and absent values are both covered in one load.
TEST_F(SettingsScreen, RedrawsEveryGroupFromTheStore) {
  prefs->SetInt("QualityPreset", 4);
  prefs->SetInt("FPSPreset", 2);
  prefs->SetInt("Bloom", 1);
  prefs->SetInt("Weather", 1);
  prefs->SetInt("AutoShooting", 1);
  prefs->SetInt("QuickRun", 1);
  prefs->SetInt("UISound", 0);
  prefs->SetInt("MusicVolume", 20);
  prefs->SetInt("AimSwipe", 35);
  Open();
  for (int i = 0; i < 6; ++i) {
    // Checks the whole row and not just B4, so a second marker left on would fail.
    EXPECT_EQ(Shown(kRoot + "/Gfx/B" + std::to_string(i) + "/Mark"), i == 4) << i;
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Shown(kRoot + "/Fps/B" + std::to_string(i) + "/Mark"), i == 2) << i;
  }
  EXPECT_TRUE(ImageOn("Bloom/O1"));
  EXPECT_FALSE(ImageOn("Bloom/O0"));
  // Nothing is stored for the shadows, and an absent value draws as 0, which is O0.
  EXPECT_TRUE(ImageOn("Shadows/O0"));
  EXPECT_TRUE(ImageOn("Weather/O1"));
  EXPECT_TRUE(Shown(kRoot + "/Shoot/B1/Mark"));
  EXPECT_FALSE(Shown(kRoot + "/Shoot/B0/Mark"));
  EXPECT_TRUE(ImageOn("QuickRun/O1"));
  EXPECT_TRUE(ImageOn("AimAssist/O0"));
  // Comes from the fixture's stored 1, not from this test.
  EXPECT_TRUE(ImageOn("HideProne/O1"));
  EXPECT_FALSE(ImageOn("HideProne/O0"));
  // UISound is 0 while the master sound keeps the fixture's 1, so G1 shows its off image and G0
  // its on image.
  EXPECT_TRUE(ImageOn("Sound/G1/Off"));
  EXPECT_FALSE(ImageOn("Sound/G1/On"));
  EXPECT_TRUE(ImageOn("Sound/G0/On"));
  EXPECT_FLOAT_EQ(SliderOf("Sound/G3/Slider").Value(), 20.0f);
  EXPECT_EQ(ComponentAt<engine::Text>(kRoot + "/Sound/G3/Slider/Value").GetText(), "20");
  EXPECT_FLOAT_EQ(SliderOf("Sens/Aim/Slider").Value(), 35.0f);
  // Left at the fixture's 50, which shows that the two sensitivity sliders read separate keys.
  EXPECT_FLOAT_EQ(SliderOf("Sens/Cam/Slider").Value(), 50.0f);
}

TEST_F(SettingsScreen, TheTabButtonShowsItsPageAndAnythingElseShowsNone) {
  Open();
  // The object passed in is the tab's normal one; the screen finds the tab that contains it and
  // swaps normal for selected.
  Screen().ClickOnAnyPanel(&ObjectAt(kRoot + "/Tabs/Sensitivity/Normal"));
  for (const std::string& t : kTabs) {
    const std::string at = kRoot + "/Tabs/" + t;
    const bool chosen = t == "Sensitivity";
    EXPECT_EQ(Shown(at + "/Page"), chosen) << t;
    EXPECT_EQ(Shown(at + "/Normal"), !chosen) << t;
    EXPECT_EQ(Shown(at + "/Selected"), chosen) << t;
  }
  // The warning panel belongs to no tab, so the click also closes the page opened above.
  Screen().ClickOnAnyPanel(&ObjectAt("/Canvas/Warning"));
  for (const std::string& t : kTabs) {
    const std::string at = kRoot + "/Tabs/" + t;
    EXPECT_FALSE(Shown(at + "/Page")) << t;
    EXPECT_TRUE(Shown(at + "/Normal")) << t;
    EXPECT_FALSE(Shown(at + "/Selected")) << t;
  }
}

TEST_F(SettingsScreen, TheChosenShootingModeShowsItsMarkerAndPlaysItsAnimation) {
  Open();
  Screen().SetAutoShootingMode(1);
  EXPECT_EQ(prefs->GetInt("AutoShooting"), 1);
  EXPECT_TRUE(Shown(kRoot + "/Shoot/B1/Mark"));
  EXPECT_TRUE(ComponentAt<engine::Tween>(kRoot + "/Shoot/B1/Mark/Glow").IsEnabled());
  EXPECT_FALSE(Shown(kRoot + "/Shoot/B0/Mark"));
  // The tween of the mode not chosen is itself switched off, and not merely hidden along with its
  // marker.
  EXPECT_FALSE(ComponentAt<engine::Tween>(kRoot + "/Shoot/B0/Mark/Glow").IsEnabled());
}

// Key and group are separate because they can differ: aim assist is stored under "AimAssit" while
// its images are under "AimAssist". The key has to match the stored spelling exactly.
struct Toggle {
  void (game::SettingsController::*change)(int);
  const char* key;
  const char* group;
};

class ChangingAToggle : public SettingsScreen, public ::testing::WithParamInterface<Toggle> {};

TEST_P(ChangingAToggle, StoresItAndRedrawsItsGroup) {
  const Toggle& c = GetParam();
  Open();
  // On first and then off, so the second pass has to undo the first. HideProne starts at 1, and
  // for it the 0 is the real change.
  for (int v : {1, 0}) {
    (Screen().*c.change)(v);
    // The fallback of -1 keeps a missing key from passing as a stored 0.
    EXPECT_EQ(prefs->GetInt(c.key, -1), v) << c.key;
    EXPECT_EQ(ImageOn(std::string(c.group) + (v == 1 ? "/O1" : "/O0")), true) << c.key;
    EXPECT_EQ(ImageOn(std::string(c.group) + (v == 1 ? "/O0" : "/O1")), false) << c.key;
  }
}

INSTANTIATE_TEST_SUITE_P(Basic, ChangingAToggle,
                         ::testing::Values(Toggle{&game::SettingsController::ChangeAimAssisst, "AimAssit", "AimAssist"},
                                           Toggle{&game::SettingsController::ChangeQuickRun, "QuickRun", "QuickRun"},
                                           Toggle{&game::SettingsController::ChangeJoyStick, "FixedJoy", "FixedJoy"},
                                           Toggle{&game::SettingsController::ChangeHideProne, "HideProne",
                                                  "HideProne"}));

struct SoundSwitch {
  void (game::SettingsController::*change)(int);
  const char* key;
  const char* group;
};

class SwitchingASoundGroup : public SettingsScreen, public ::testing::WithParamInterface<SoundSwitch> {};

TEST_P(SwitchingASoundGroup, StoresItAndShowsItsOffImage) {
  const SoundSwitch& c = GetParam();
  Open();
  (Screen().*c.change)(0);
  // The fixture stored 1 here, so 0 can only come from the handler.
  EXPECT_EQ(prefs->GetInt(c.key, -1), 0);
  EXPECT_TRUE(ImageOn(std::string("Sound/") + c.group + "/Off"));
  EXPECT_FALSE(ImageOn(std::string("Sound/") + c.group + "/On"));
}

INSTANTIATE_TEST_SUITE_P(
    Groups, SwitchingASoundGroup,
    ::testing::Values(SoundSwitch{&game::SettingsController::ChangeMasterSoundSettings, "MasterSound", "G0"},
                      SoundSwitch{&game::SettingsController::ChangeUISoundSettings, "UISound", "G1"},
                      SoundSwitch{&game::SettingsController::ChangeSFXSoundSettings, "SFXSound", "G2"},
                      SoundSwitch{&game::SettingsController::ChangeMusicSoundSettings, "MusicSound", "G3"}));

// With the master sound off the front end goes silent, and stays so while a volume
// slider moves: the new volume is stored all the same.
TEST_F(SettingsScreen, MasterSoundOffKeepsTheFrontEndSilentWhileAVolumeIsStored) {
  Open();
  // The stored master volume of 50 out of 100 becomes 0.5.
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.5f);
  Screen().ChangeMasterSoundSettings(0);
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.0f);
  // Setting the value runs the slider's control as a drag would, which is what stores the 80.
  SliderOf("Sound/G0/Slider").SetValue(80.0f);
  SliderOf("Sound/G3/Slider").SetValue(90.0f);
  EXPECT_EQ(prefs->GetInt("MasterVolume"), 80);
  EXPECT_EQ(prefs->GetInt("MusicVolume"), 90);
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.0f);
  Screen().ChangeMasterSoundSettings(1);
  // Switching the sound back on applies the volume stored during the silence: 80 becomes 0.8.
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.8f);
  // The source carries its own 90 as 0.9. The master's 0.8 is not multiplied in, as that would
  // give 0.72.
  EXPECT_FLOAT_EQ(ComponentAt<engine::AudioSource>("/Sounds/Music").volume, 0.9f);
}

// `what` becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct SliderCase {
  const char* what;
  const char* slider;
  const char* key;
};

class SettingsSliders : public SettingsScreen, public ::testing::WithParamInterface<SliderCase> {};

// Plus at the maximum moves nothing and so stores nothing: the key keeps what it held.
TEST_P(SettingsSliders, PlusAtTheMaximumStoresNothingNew) {
  const SliderCase& c = GetParam();
  Open();
  SliderOf(c.slider).SetValue(100.0f);
  ASSERT_EQ(prefs->GetInt(c.key), 100);
  // Planted behind the slider's back: writing 100 again would otherwise look the same as writing
  // nothing.
  prefs->SetInt(c.key, 77);
  Press(std::string(c.slider) + "/Plus");
  EXPECT_FLOAT_EQ(SliderOf(c.slider).Value(), 100.0f);
  EXPECT_EQ(prefs->GetInt(c.key), 77);
}

TEST_P(SettingsSliders, PlusAndMinusMoveOneStepAndStoreTheWholePart) {
  const SliderCase& c = GetParam();
  Open();
  Press(std::string(c.slider) + "/Minus");
  EXPECT_EQ(prefs->GetInt(c.key), 45);
  EXPECT_EQ(ComponentAt<engine::Text>(kRoot + "/" + c.slider + "/Value").GetText(), "45");
  SliderOf(c.slider).SetValue(49.9f);
  EXPECT_EQ(prefs->GetInt(c.key), 49) << "truncated, not rounded";
  EXPECT_EQ(ComponentAt<engine::Text>(kRoot + "/" + c.slider + "/Value").GetText(), "49.9");
  // The step starts from the slider's 49.9 and not from the stored 49, so the label reads 54.9
  // while the store gets 54.
  Press(std::string(c.slider) + "/Plus");
  EXPECT_EQ(prefs->GetInt(c.key), 54);
  EXPECT_EQ(ComponentAt<engine::Text>(kRoot + "/" + c.slider + "/Value").GetText(), "54.9");
}

INSTANTIATE_TEST_SUITE_P(Every, SettingsSliders,
                         ::testing::Values(SliderCase{"Master", "Sound/G0/Slider", "MasterVolume"},
                                           SliderCase{"Interface", "Sound/G1/Slider", "UIVolume"},
                                           SliderCase{"Effects", "Sound/G2/Slider", "SFXVolume"},
                                           SliderCase{"Music", "Sound/G3/Slider", "MusicVolume"},
                                           SliderCase{"Look", "Sens/Cam/Slider", "CameraSwipe"},
                                           SliderCase{"Scope", "Sens/Aim/Slider", "AimSwipe"}),
                         [](const auto& info) { return std::string(info.param.what); });

// `text` keeps the fraction and `stored` drops it, so 12.5 is shown as "12.5" and stored as 12.
struct ValueShown {
  float value;
  const char* text;
  int stored;
};

class SliderValues : public SettingsScreen, public ::testing::WithParamInterface<ValueShown> {};

TEST_P(SliderValues, ShowTheShortestNumberAndStoreTheWholePart) {
  const ValueShown& c = GetParam();
  Open();
  // Calls the listener directly, so the value reaches it without passing through the slider.
  ComponentAt<game::SensitivitySliderControl>(kRoot + "/Sens/Cam/Slider").ChangeValueListner(c.value);
  EXPECT_EQ(ComponentAt<engine::Text>(kRoot + "/Sens/Cam/Slider/Value").GetText(), c.text);
  EXPECT_EQ(prefs->GetInt("CameraSwipe"), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Values, SliderValues,
                         ::testing::Values(ValueShown{50.0f, "50", 50}, ValueShown{12.5f, "12.5", 12},
                                           ValueShown{49.9f, "49.9", 49}, ValueShown{0.5f, "0.5", 0},
                                           ValueShown{100.0f, "100", 100}, ValueShown{0.0f, "0", 0}));

// A slider whose type names no key stores nothing; a volume one still has the sounds
// follow the store.
TEST_F(SettingsScreen, ASliderOfNoKnownTypeStoresNothing) {
  Open();
  auto& volume = ComponentAt<game::VolumeSliderControl>(kRoot + "/Sound/G0/Slider");
  // A value that matches none of the four volume types, so no key is chosen.
  volume.volumeControllerType = static_cast<game::SettingsController::VolumeControllerType>(9);
  // Changed in the store only; the listener still plays at 0.5. Hearing 0.3 afterwards proves that
  // the settings were read and applied again.
  prefs->SetInt("MasterVolume", 30);
  volume.ChangeValueListner(70.0f);
  EXPECT_EQ(prefs->GetInt("MasterVolume"), 30);
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.3f) << "the stored settings were applied";
  auto& look = ComponentAt<game::SensitivitySliderControl>(kRoot + "/Sens/Cam/Slider");
  look.sensitivityType = static_cast<game::SettingsController::SensitivityControllerType>(5);
  look.ChangeValueListner(70.0f);
  // Both sensitivity keys are checked, since a fallback to either one would have stored 70.
  EXPECT_EQ(prefs->GetInt("CameraSwipe"), 50);
  EXPECT_EQ(prefs->GetInt("AimSwipe"), 50);
}

} // namespace
