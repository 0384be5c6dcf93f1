#pragma once

#include "platform/engine/ClassWide.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <string>
#include <vector>

namespace game {

// The settings screen: graphics choices (through a confirmation panel), the shooting
// mode, the four sound groups and their volumes, four basic toggles and the look
// sensitivities. Every choice goes into the preference store at once and the buttons
// are redrawn from the store: a group shows option v by enabling the image of its
// child v, which is why the keys hold button indices.
class SettingsController : public engine::Component {
public:
  static void Describe(engine::TypeDescription<SettingsController>& d);

  static inline engine::ClassWide<engine::Ref<SettingsController>> Instance;

  // The volume a VolumeSliderControl sets.
  enum class VolumeControllerType { Master_Volume = 0, UI_Volume = 1, SFX_Volume = 2, Music_Volume = 3 };
  // The look sensitivity a SensitivitySliderControl sets.
  enum class SensitivityControllerType { CameraSwipe = 0, AimSwipe = 1, StickLook = 2 };

  // One list per tab: [0] the tab's page, [1] the tab button's normal look, [2] its selected look.
  std::vector<engine::Ref<engine::GameObject>> controlsButton;
  std::vector<engine::Ref<engine::GameObject>> basicButton;
  std::vector<engine::Ref<engine::GameObject>> audio_GraphicsButton;
  std::vector<engine::Ref<engine::GameObject>> sensitivityButton;
  std::vector<engine::Ref<engine::GameObject>> controllerButton;
  // Quality and frame-rate buttons; child 0 of each marks it chosen.
  std::vector<engine::Ref<engine::GameObject>> gfxSettingsButtons;
  std::vector<engine::Ref<engine::GameObject>> frameRateSettingsButtons;
  // The last child of each marks it chosen; the animations under that child play while it is.
  std::vector<engine::Ref<engine::GameObject>> shootingModesButtons;
  // Master, interface, effects, music: child 0 the off image, child 1 the on image, a
  // volume slider below.
  std::vector<engine::Ref<engine::GameObject>> volumeControlButtons;
  // Each holds a look-sensitivity slider (normal, through a scope, the gamepad's stick;
  // the stick's may be left out).
  engine::Ref<engine::GameObject> camSwipe;
  engine::Ref<engine::GameObject> aimSwipe;
  engine::Ref<engine::GameObject> stickSwipe;
  // Asks to confirm a graphics change.
  engine::Ref<engine::GameObject> warningPanel;
  // Option groups: child i is the image of option i.
  engine::Ref<engine::GameObject> antiAliasButton;
  engine::Ref<engine::GameObject> bloomButton;
  engine::Ref<engine::GameObject> shadowsButton;
  engine::Ref<engine::GameObject> weatherButton;
  // Toggles: child 0 the off image, child 1 the on image.
  engine::Ref<engine::GameObject> aimAssist;
  engine::Ref<engine::GameObject> quickRun;
  engine::Ref<engine::GameObject> fixedJoyStick;
  engine::Ref<engine::GameObject> HideProneButton;

  // Controls of the screen's buttons.
  void ClickOnAnyPanel(engine::GameObject* obj);
  void ChangeGFXQualitySetting(int whichQuality);
  void ChangeFrameQualitySetting(int whichQuality);
  void ChangeAntiAliasSetting(int whichQuality);
  void ChangeBloomSetting(int whichQuality);
  void ChangeSahdowSetting(int whichQuality);
  void ChangeWeatherSetting(int whichQuality);
  // The confirmation: the pending graphics choice is stored, and the panel goes.
  void ChangeSettings();
  void SetAutoShootingMode(int shootingMode);
  void ChangeMasterSoundSettings(int whichValue);
  void ChangeUISoundSettings(int whichValue);
  void ChangeSFXSoundSettings(int whichValue);
  void ChangeMusicSoundSettings(int whichValue);
  void ChangeAimAssisst(int onOff);
  void ChangeQuickRun(int onOff);
  void ChangeJoyStick(int onOff);
  void ChangeHideProne(int onOff);

  // Redraws, from the store.
  void GetInitialSettings();
  void ChangeGraphicsSettingsUI();
  void ShootingModesUI();
  void ApplySoundSettings();
  void BasicSettingsUI();
  void SensitivityUI();

protected:
  void OnCreate() override;
  void OnEnable() override;

private:
  void AskToConfirm(int value, const std::string& change);
};

} // namespace game

namespace engine {
// The slider types are written by name in scene data ("Master_Volume", "CameraSwipe").
template <> struct FieldCodec<game::SettingsController::VolumeControllerType> {
  static void Read(const Json& value, game::SettingsController::VolumeControllerType& out, LoadContext& context);
};
template <> struct FieldCodec<game::SettingsController::SensitivityControllerType> {
  static void Read(const Json& value, game::SettingsController::SensitivityControllerType& out, LoadContext& context);
};
} // namespace engine
