/*
 * Drives the settings screen with the preferences as its single source: handlers store a value,
 * and the UI methods read the store back and repaint their group. Graphics choices take a detour,
 * because AskToConfirm parks the value and its name in the preferences and opens the warning
 * panel, and ChangeSettings moves the value to its real key. Sound, shooting, basic and tab
 * choices take effect without that question. Stored numbers serve directly as child or button
 * indices, so the order of objects in the scene has to match the values.
 */
#include "game/settings/SettingsController.h"

#include "game/data/PrefKeys.h"
#include "game/frontend/SoundsController_LevelMap.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Require.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/render/EnumByName.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace game {
namespace {

// What a pending graphics change is called in "Change", and the key it is stored in once confirmed.
struct PendingChange {
  // Must equal the text that a handler passes to AskToConfirm, letter for letter.
  std::string_view change;
  const PrefKey* key;
};

// A new graphics setting needs a row here as well as a handler; a name without a row closes the
// warning panel and stores nothing.
const std::array<PendingChange, 6> kChanges = {{
    {"Graphics", &keys::QualityPreset},
    {"Frame", &keys::FPSPreset},
    {"Anti", &keys::AntiAlias},
    {"Bloom", &keys::Bloom},
    {"Shadow", &keys::Shadows},
    {"Weather", &keys::Weather},
}};

// What the stick's slider shows while its speed was never chosen (stored 0): as fast as a finger.
constexpr int kStickLookEven = 50;

// The sound groups, in the order of the screen's volume controls.
struct SoundGroup {
  // The stored value doubles as the index of the child image to light, 0 for off and 1 for on.
  const PrefKey* onOff;
  const PrefKey* volume;
};

// Row i belongs to volumeControlButtons[i], so reordering one without the other would tie a slider
// to the wrong sound group.
const std::array<SoundGroup, 4> kSoundGroups = {{
    {&keys::MasterSound, &keys::MasterVolume},
    {&keys::UISound, &keys::UIVolume},
    {&keys::SFXSound, &keys::SFXVolume},
    {&keys::MusicSound, &keys::MusicVolume},
}};

// Returns a reference, so each child of a highlighted group has to carry an image of its own.
engine::Image& ImageOf(const engine::GameObject& child) {
  return engine::Require<engine::Image>(child, "image");
}

void DisableChildImages(const engine::GameObject& group) {
  for (std::size_t i = 0; i < group.ChildCount(); ++i) {
    ImageOf(group.Child(i)).SetEnabled(false);
  }
}

// Option `v` of a group: every child's image off, then child v's on.
void Highlight(const engine::GameObject& group, int v) {
  // Clearing the whole group first leaves exactly one image lit, whatever was lit before. `v` must
  // be a valid child index; the cast would turn a negative one into a huge number.
  DisableChildImages(group);
  ImageOf(group.Child(static_cast<std::size_t>(v))).SetEnabled(true);
}

engine::Slider& SliderUnder(const engine::GameObject& holder) {
  // Inactive objects are searched too, because GetInitialSettings fills the sliders of all the
  // tabs, including those that are hidden.
  if (auto* slider = holder.GetComponentInChildren<engine::Slider>(engine::Search::IncludeInactive)) {
    return *slider;
  }
  // No return follows although the function owes a reference, so this call must not come back.
  engine::MissingComponent(holder, typeid(engine::Slider), "slider");
}

engine::GameObject& LastChild(const engine::GameObject& button) {
  // The marker is found by position: it has to stay the last child, and the button needs at least
  // one.
  return button.Child(button.ChildCount() - 1);
}

void SetAnimations(const engine::GameObject& marker, bool on) {
  // ShootingModesUI switches a marker off before it stops the marker's tweens, so the search has
  // to include inactive objects.
  for (engine::Tween* tween : marker.GetComponentsInChildren<engine::Tween>(engine::Search::IncludeInactive)) {
    tween->SetEnabled(on);
  }
}

} // namespace
} // namespace game

namespace engine {

void FieldCodec<game::SettingsController::VolumeControllerType>::Read(
    const Json& value, game::SettingsController::VolumeControllerType& out, LoadContext& context) {
  using T = game::SettingsController::VolumeControllerType;
  // The scene data gives the value by name. A new enumerator needs a row here before it can be
  // read.
  static constexpr std::pair<std::string_view, T> kNames[] = {{"Master_Volume", T::Master_Volume},
                                                              {"UI_Volume", T::UI_Volume},
                                                              {"SFX_Volume", T::SFX_Volume},
                                                              {"Music_Volume", T::Music_Volume}};
  ReadEnumByName(value, out, context, kNames);
}

void FieldCodec<game::SettingsController::SensitivityControllerType>::Read(
    const Json& value, game::SettingsController::SensitivityControllerType& out, LoadContext& context) {
  using T = game::SettingsController::SensitivityControllerType;
  // As above, these are the names that the data uses, and each must be paired with its own
  // enumerator.
  static constexpr std::pair<std::string_view, T> kNames[] = {
      {"CameraSwipe", T::CameraSwipe}, {"AimSwipe", T::AimSwipe}, {"StickLook", T::StickLook}};
  ReadEnumByName(value, out, context, kNames);
}

} // namespace engine

namespace game {

void SettingsController::Describe(engine::TypeDescription<SettingsController>& d) {
  d.Field("controlsButton", &SettingsController::controlsButton);
  d.Field("basicButton", &SettingsController::basicButton);
  d.Field("audio_GraphicsButton", &SettingsController::audio_GraphicsButton);
  d.Field("sensitivityButton", &SettingsController::sensitivityButton);
  d.Field("controllerButton", &SettingsController::controllerButton);
  d.Field("gfxSettingsButtons", &SettingsController::gfxSettingsButtons);
  d.Field("frameRateSettingsButtons", &SettingsController::frameRateSettingsButtons);
  d.Field("shootingModesButtons", &SettingsController::shootingModesButtons);
  d.Field("volumeControlButtons", &SettingsController::volumeControlButtons);
  d.Field("camSwipe", &SettingsController::camSwipe);
  d.Field("aimSwipe", &SettingsController::aimSwipe);
  d.Field("stickSwipe", &SettingsController::stickSwipe);
  d.Field("warningPanel", &SettingsController::warningPanel);
  d.Field("antiAliasButton", &SettingsController::antiAliasButton);
  d.Field("bloomButton", &SettingsController::bloomButton);
  d.Field("shadowsButton", &SettingsController::shadowsButton);
  d.Field("weatherButton", &SettingsController::weatherButton);
  d.Field("aimAssist", &SettingsController::aimAssist);
  d.Field("quickRun", &SettingsController::quickRun);
  d.Field("fixedJoyStick", &SettingsController::fixedJoyStick);
  d.Field("HideProneButton", &SettingsController::HideProneButton);
  d.Operation("ClickOnAnyPanel", &SettingsController::ClickOnAnyPanel);
  d.Operation("ChangeGFXQualitySetting", &SettingsController::ChangeGFXQualitySetting);
  d.Operation("ChangeFrameQualitySetting", &SettingsController::ChangeFrameQualitySetting);
  d.Operation("ChangeAntiAliasSetting", &SettingsController::ChangeAntiAliasSetting);
  d.Operation("ChangeBloomSetting", &SettingsController::ChangeBloomSetting);
  d.Operation("ChangeSahdowSetting", &SettingsController::ChangeSahdowSetting);
  d.Operation("ChangeWeatherSetting", &SettingsController::ChangeWeatherSetting);
  d.Operation("ChangeSettings", &SettingsController::ChangeSettings);
  d.Operation("SetAutoShootingMode", &SettingsController::SetAutoShootingMode);
  d.Operation("ChangeMasterSoundSettings", &SettingsController::ChangeMasterSoundSettings);
  d.Operation("ChangeUISoundSettings", &SettingsController::ChangeUISoundSettings);
  d.Operation("ChangeSFXSoundSettings", &SettingsController::ChangeSFXSoundSettings);
  d.Operation("ChangeMusicSoundSettings", &SettingsController::ChangeMusicSoundSettings);
  d.Operation("ChangeAimAssisst", &SettingsController::ChangeAimAssisst);
  d.Operation("ChangeQuickRun", &SettingsController::ChangeQuickRun);
  d.Operation("ChangeJoyStick", &SettingsController::ChangeJoyStick);
  d.Operation("ChangeHideProne", &SettingsController::ChangeHideProne);
  d.Operation("GetInitialSettings", &SettingsController::GetInitialSettings);
}
REGISTER_COMPONENT(SettingsController);

void SettingsController::OnCreate() {
  // The controller created last is the one that Instance refers to.
  Instance = this;
}

void SettingsController::OnEnable() {
  // Repaints on each enable, so values stored while the screen was closed show up when it opens.
  GetInitialSettings();
}

void SettingsController::GetInitialSettings() {
  ChangeGraphicsSettingsUI();
  ShootingModesUI();
  // Unlike its neighbours this also reaches beyond the screen, to the level map's sounds when they
  // are present.
  ApplySoundSettings();
  BasicSettingsUI();
  SensitivityUI();
}

void SettingsController::ClickOnAnyPanel(engine::GameObject* obj) {
  // In each tab, items 0 and 2 are shown when the tab is chosen and item 1 when it is not, so each
  // list needs at least three entries; at() throws on a shorter one.
  const std::array<const std::vector<engine::Ref<engine::GameObject>>*, 5> tabs = {
      &controlsButton, &basicButton, &audio_GraphicsButton, &sensitivityButton, &controllerButton};
  for (const auto* tab : tabs) {
    tab->at(0).Require().SetActive(false);
    tab->at(2).Require().SetActive(false);
    tab->at(1).Require().SetActive(true);
  }
  // With no object given, every tab stays in its unchosen state.
  if (obj == nullptr) {
    return;
  }
  for (const auto* tab : tabs) {
    // Compares identity, so a click on any object listed for a tab chooses it, whichever of its
    // items was showing. An object found in no list leaves all tabs unchosen.
    const bool holds = std::any_of(tab->begin(), tab->end(), [obj](const auto& item) { return item.Get() == obj; });
    if (holds) {
      tab->at(0).Require().SetActive(true);
      tab->at(1).Require().SetActive(false);
      tab->at(2).Require().SetActive(true);
      return;
    }
  }
}

void SettingsController::AskToConfirm(int value, const std::string& change) {
  engine::PrefStore& prefs = engine::Prefs();
  // There is room for one pending change: asking again before confirming replaces both the value
  // and its name. Both are stored before the panel opens, so that confirming finds them in place.
  SetInt(prefs, keys::TempQuality, value);
  SetString(prefs, keys::Change, change);
  warningPanel.Require().SetActive(true);
}

void SettingsController::ChangeGFXQualitySetting(int whichQuality) {
  // These handlers leave the real setting alone until the player confirms, so the highlighted
  // button does not move yet.
  AskToConfirm(whichQuality, "Graphics");
}

void SettingsController::ChangeFrameQualitySetting(int whichQuality) {
  AskToConfirm(whichQuality, "Frame");
}

void SettingsController::ChangeAntiAliasSetting(int whichQuality) {
  AskToConfirm(whichQuality, "Anti");
}

void SettingsController::ChangeBloomSetting(int whichQuality) {
  AskToConfirm(whichQuality, "Bloom");
}

void SettingsController::ChangeSahdowSetting(int whichQuality) {
  AskToConfirm(whichQuality, "Shadow");
}

void SettingsController::ChangeWeatherSetting(int whichQuality) {
  AskToConfirm(whichQuality, "Weather");
}

void SettingsController::ChangeSettings() {
  engine::PrefStore& prefs = engine::Prefs();
  const std::string change = GetString(prefs, keys::Change);
  for (const PendingChange& pending : kChanges) {
    if (pending.change == change) {
      // For example, frame button 2 parks 2 and "Frame"; the second row matches, 2 goes to
      // FPSPreset, and LookSettings reads that index as 60 frames a second. This only stores the
      // choice and does not itself apply it to the renderer.
      SetInt(prefs, *pending.key, GetInt(prefs, keys::TempQuality));
      ChangeGraphicsSettingsUI();
      break;
    }
  }
  // Closes the panel even when the name matched no row.
  warningPanel.Require().SetActive(false);
}

void SettingsController::ChangeGraphicsSettingsUI() {
  const engine::PrefStore& prefs = engine::Prefs();
  // These two groups are lists of separate buttons with a mark as child 0, while the four below
  // are single objects whose children are the options.
  for (const auto* buttons : {&gfxSettingsButtons, &frameRateSettingsButtons}) {
    for (const auto& button : *buttons) {
      button.Require().Child(0).SetActive(false);
    }
  }
  const engine::GameObject& antiAlias = antiAliasButton.Require();
  for (const auto* group : {&antiAliasButton, &bloomButton, &shadowsButton, &weatherButton}) {
    DisableChildImages(group->Require());
  }
  // The first run stores the renderer's sample count (0, 2, 4, 8); a choice here stores 0 or 1.
  const int samples = GetInt(prefs, keys::AntiAlias);
  // Both 1 and 2 light the "on" image, since 2 can come from the first run and 1 from a choice
  // here. A stored 4 or 8 lights neither image.
  if (samples == 1 || samples == 2) {
    ImageOf(antiAlias.Child(1)).SetEnabled(true);
  } else if (samples == 0) {
    ImageOf(antiAlias.Child(0)).SetEnabled(true);
  }
  // The loop above has already called Require on these references, which is why they are
  // dereferenced directly here.
  Highlight(*bloomButton, GetInt(prefs, keys::Bloom));
  Highlight(*shadowsButton, GetInt(prefs, keys::Shadows));
  Highlight(*weatherButton, GetInt(prefs, keys::Weather));
  // The preset is the button's position, so index 1 lights the second button. A stored value
  // beyond the list makes at() throw.
  frameRateSettingsButtons.at(static_cast<std::size_t>(GetInt(prefs, keys::FPSPreset)))
      .Require()
      .Child(0)
      .SetActive(true);
  // The first run stores the renderer's own quality level here, so the list needs a button for
  // each level a device can start with.
  gfxSettingsButtons.at(static_cast<std::size_t>(GetInt(prefs, keys::QualityPreset)))
      .Require()
      .Child(0)
      .SetActive(true);
}

void SettingsController::SetAutoShootingMode(int shootingMode) {
  SetInt(engine::Prefs(), keys::AutoShooting, shootingMode);
  // The value is stored first because the repaint takes it from the preferences, not from the
  // argument.
  ShootingModesUI();
}

void SettingsController::ShootingModesUI() {
  for (const auto& button : shootingModesButtons) {
    engine::GameObject& marker = LastChild(button.Require());
    // Every marker is hidden and its tweens stopped before the chosen one is started, so no marker
    // of an earlier choice keeps animating.
    marker.SetActive(false);
    SetAnimations(marker, false);
  }
  const auto chosen = static_cast<std::size_t>(GetInt(engine::Prefs(), keys::AutoShooting));
  engine::GameObject& marker = LastChild(shootingModesButtons.at(chosen).Require());
  marker.SetActive(true);
  SetAnimations(marker, true);
}

void SettingsController::ChangeMasterSoundSettings(int whichValue) {
  // The value is later used as a child index, so it has to be 0 or 1. The same holds for the three
  // handlers below.
  SetInt(engine::Prefs(), keys::MasterSound, whichValue);
  ApplySoundSettings();
}

void SettingsController::ChangeUISoundSettings(int whichValue) {
  SetInt(engine::Prefs(), keys::UISound, whichValue);
  ApplySoundSettings();
}

void SettingsController::ChangeSFXSoundSettings(int whichValue) {
  SetInt(engine::Prefs(), keys::SFXSound, whichValue);
  ApplySoundSettings();
}

void SettingsController::ChangeMusicSoundSettings(int whichValue) {
  SetInt(engine::Prefs(), keys::MusicSound, whichValue);
  ApplySoundSettings();
}

void SettingsController::ApplySoundSettings() {
  const engine::PrefStore& prefs = engine::Prefs();
  for (std::size_t i = 0; i < kSoundGroups.size(); ++i) {
    const engine::GameObject& group = volumeControlButtons.at(i).Require();
    // Only the off and on images are cleared. DisableChildImages would go through all the children
    // and demand an image of each, although the group also holds the slider.
    ImageOf(group.Child(0)).SetEnabled(false);
    ImageOf(group.Child(1)).SetEnabled(false);
    ImageOf(group.Child(static_cast<std::size_t>(GetInt(prefs, *kSoundGroups[i].onOff)))).SetEnabled(true);
    // The volume is stored as a whole number and handed to the slider unscaled: a stored 50 sets
    // the slider to 50.
    SliderUnder(group).SetValue(static_cast<float>(GetInt(prefs, *kSoundGroups[i].volume)));
  }
  // The screen can be open without the level map's sound controller. The choice is then only
  // stored and shown.
  if (SoundsController_LevelMap::Instance) {
    SoundsController_LevelMap::Instance->ApplySoundSettings();
  }
}

void SettingsController::ChangeAimAssisst(int onOff) {
  SetInt(engine::Prefs(), keys::AimAssit, onOff);
  // Repaints all four basic groups, although only one value changed; the other three are simply
  // read again.
  BasicSettingsUI();
}

void SettingsController::ChangeQuickRun(int onOff) {
  SetInt(engine::Prefs(), keys::QuickRun, onOff);
  BasicSettingsUI();
}

void SettingsController::ChangeJoyStick(int onOff) {
  SetInt(engine::Prefs(), keys::FixedJoy, onOff);
  BasicSettingsUI();
}

void SettingsController::ChangeHideProne(int onOff) {
  SetInt(engine::Prefs(), keys::HideProne, onOff);
  BasicSettingsUI();
}

void SettingsController::BasicSettingsUI() {
  const engine::PrefStore& prefs = engine::Prefs();
  // Each stored value picks the child to light, so these groups keep their "0" option as the first
  // child and "1" as the second.
  Highlight(aimAssist.Require(), GetInt(prefs, keys::AimAssit));
  Highlight(quickRun.Require(), GetInt(prefs, keys::QuickRun));
  Highlight(fixedJoyStick.Require(), GetInt(prefs, keys::FixedJoy));
  Highlight(HideProneButton.Require(), GetInt(prefs, keys::HideProne));
}

void SettingsController::SensitivityUI() {
  const engine::PrefStore& prefs = engine::Prefs();
  SliderUnder(camSwipe.Require()).SetValue(static_cast<float>(GetInt(prefs, keys::CameraSwipe)));
  SliderUnder(aimSwipe.Require()).SetValue(static_cast<float>(GetInt(prefs, keys::AimSwipe)));
  // The stick's slider is optional, so a screen without one skips this part, whereas the two above
  // are required.
  if (stickSwipe) {
    const int stickLook = GetInt(prefs, keys::StickLook);
    // Zero or less is shown as 50, while a stored 30 is shown as 30.
    SliderUnder(stickSwipe.Require()).SetValue(static_cast<float>(stickLook > 0 ? stickLook : kStickLookEven));
  }
}

} // namespace game
