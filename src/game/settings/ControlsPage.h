#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"
#include "platform/touch/ActionBindings.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

// The settings screen's controls page: a row per action for the keyboard and mouse, and
// one for the gamepad, each with two slots. Tapping a slot waits for the key (or pad
// button) to put there, showing "press a key…" ("press a button…"): the next key pressed
// is taken by the page alone and bound, saved and in use at once. Esc, a tap elsewhere or
// six seconds without a key cancel; Backspace empties the slot. A stick slot switches
// between the two sticks instead. A slot whose key another action uses too shows its
// clash mark, and the hint line names the clash. RESET DEFAULTS puts every binding, the
// aim mode and the look back as the game came.
//
// Under `keyboardRows` and `padRows` each row is named after its action's id ("Crouch"),
// with slots "Slot0" and "Slot1", each holding a "Label" text and a "Clash" mark. The
// option groups (device shown, aim mode, inverted look) are two buttons each, whose
// child 0 marks the chosen one.
class ControlsPage : public engine::Component {
public:
  static void Describe(engine::TypeDescription<ControlsPage>& d);

  engine::Ref<engine::GameObject> keyboardRows;
  engine::Ref<engine::GameObject> padRows;
  std::vector<engine::Ref<engine::GameObject>> deviceButtons;
  std::vector<engine::Ref<engine::GameObject>> aimModeButtons;
  std::vector<engine::Ref<engine::GameObject>> invertButtons;
  engine::Ref<engine::Text> hint;

  // 0 the keyboard and mouse rows, 1 the gamepad's.
  void ShowDevice(int device);
  // "Keyboard:Crouch:0" or "Pad:MoveStick:0": waits for the slot's key, or switches the stick.
  void Capture(const std::string& slot);
  // 0 each press toggles aiming, 1 aims while held.
  void SetAimMode(int mode);
  void SetInvertLook(int on);
  void ResetDefaults();

  static constexpr double kCaptureSeconds = 6.0;
  static constexpr const char* kPressKey = "press a key…";
  static constexpr const char* kPressButton = "press a button…";

protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

private:
  struct Slot {
    touch::ActionBindings::Device device;
    std::string action;
    int slot = 0;
  };
  static std::optional<Slot> ParseSlot(const std::string& text);
  engine::GameObject* SlotObject(const Slot& slot) const;
  // Binds what the capture took, or cancels it.
  void Captured(const std::vector<std::string>& keys);
  void Bind(const std::string& name);
  void CancelCapture();
  void Redraw();
  void ShowHint();

  touch::ActionBindings bindings;
  std::optional<Slot> capturing;
  double captureSeconds = 0.0;
  std::string authoredHint;
};

} // namespace game
