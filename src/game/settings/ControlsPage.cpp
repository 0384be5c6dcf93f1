/*
 * Edits the key and button bindings in a working copy, loaded from the preferences each time the
 * page is enabled. Capture puts a slot in `capturing` and asks the input for keys, OnUpdate polls
 * until some arrive, and Captured picks one that suits the slot and passes it to Bind. Each
 * accepted change is saved and handed to the touch input, so play and store stay in step with the
 * page. Redraw repaints the slots from `bindings` and `capturing`, so both must be up to date
 * before it runs.
 */
#include "game/settings/ControlsPage.h"

#include "game/data/PrefKeys.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"
#include "platform/touch/TouchInput.h"

#include <stdexcept>

namespace game {
namespace {

using touch::ActionBindings;
using Device = ActionBindings::Device;

// Tells pad buttons from keyboard keys among the captured names; it is cut off before a button
// goes into the bindings.
constexpr std::string_view kPadPrefix = "Pad ";
constexpr std::string_view kClearKey = "Backspace";

// Child 0 of option v shows it chosen.
void Mark(const std::vector<engine::Ref<engine::GameObject>>& group, int v) {
  // A value that matches no index leaves the whole group unmarked.
  for (std::size_t i = 0; i < group.size(); ++i) {
    engine::GameObject& option = group.at(i).Require();
    if (option.ChildCount() > 0) {
      option.Child(0).SetActive(static_cast<int>(i) == v);
    }
  }
}

bool Uses(const ActionBindings::Action& action, Device device) {
  return device == Device::Keyboard ? action.keyboard : action.pad;
}

std::string Shown(Device device, const std::string& name) {
  return name.empty() ? "-" : ActionBindings::DisplayName(device, name);
}

} // namespace

void ControlsPage::Describe(engine::TypeDescription<ControlsPage>& d) {
  d.Field("keyboardRows", &ControlsPage::keyboardRows);
  d.Field("padRows", &ControlsPage::padRows);
  d.Field("deviceButtons", &ControlsPage::deviceButtons);
  d.Field("aimModeButtons", &ControlsPage::aimModeButtons);
  d.Field("invertButtons", &ControlsPage::invertButtons);
  d.Field("hint", &ControlsPage::hint);
  d.Operation("ShowDevice", &ControlsPage::ShowDevice);
  d.Operation("Capture", &ControlsPage::Capture);
  d.Operation("SetAimMode", &ControlsPage::SetAimMode);
  d.Operation("SetInvertLook", &ControlsPage::SetInvertLook);
  d.Operation("ResetDefaults", &ControlsPage::ResetDefaults);
}
REGISTER_COMPONENT(ControlsPage);

void ControlsPage::OnEnable() {
  // ShowHint overwrites this text later, so the authored one is kept from the first time and put
  // back when there is no clash to report.
  if (authoredHint.empty() && hint) {
    authoredHint = hint->GetText();
  }
  bindings = ActionBindings::Load(engine::Prefs());
  const engine::PrefStore& prefs = engine::Prefs();
  Mark(aimModeButtons, GetInt(prefs, keys::AimMode));
  Mark(invertButtons, GetInt(prefs, keys::InvertLook));
  // Keeps the device that was showing before. ShowDevice ends in Redraw, so the bindings have to
  // be loaded by now.
  ShowDevice(padRows && padRows->ActiveSelf() ? 1 : 0);
}

void ControlsPage::OnDisable() {
  // Without this the input would go on capturing for a page that is no longer there to take the
  // key.
  if (capturing) {
    CancelCapture();
  }
}

void ControlsPage::ShowDevice(int device) {
  if (capturing) {
    CancelCapture();
  }
  keyboardRows.Require().SetActive(device == 0);
  padRows.Require().SetActive(device == 1);
  Mark(deviceButtons, device);
  Redraw();
}

// Splits "device:action:slot" at its colons. For "Pad:Fire:1" they are at 3 and 8, and 8 + 2
// equals the length 10, so just one character follows the second; the action is the 4 characters
// from index 4, "Fire", and '1' - '0' gives slot 1.
std::optional<ControlsPage::Slot> ControlsPage::ParseSlot(const std::string& text) {
  const auto first = text.find(':');
  // A missing first colon carries npos over to `second`, so the one check below covers both.
  const auto second = first == std::string::npos ? first : text.find(':', first + 1);
  if (second == std::string::npos || second + 2 != text.size()) {
    return std::nullopt;
  }
  const std::string device = text.substr(0, first);
  const char slot = text.back();
  if ((device != "Keyboard" && device != "Pad") || (slot != '0' && slot != '1')) {
    return std::nullopt;
  }
  Slot s{device == "Keyboard" ? Device::Keyboard : Device::Pad, text.substr(first + 1, second - first - 1), slot - '0'};
  const ActionBindings::Action* action = ActionBindings::FindAction(s.action);
  // The action must exist and have a row for this device; Capture relies on this when it looks the
  // action up again without a null check.
  if (action == nullptr || !Uses(*action, s.device)) {
    return std::nullopt;
  }
  return s;
}

engine::GameObject* ControlsPage::SlotObject(const Slot& s) const {
  engine::GameObject& rows = (s.device == Device::Keyboard ? keyboardRows : padRows).Require();
  // The path looks like "Crouch/Slot0". The result may be null, which Redraw handles.
  return rows.FindByPath(s.action + "/Slot" + std::to_string(s.slot));
}

void ControlsPage::Capture(const std::string& text) {
  const std::optional<Slot> s = ParseSlot(text);
  // Bad text throws before anything changes, so a capture already under way goes on.
  if (!s) {
    throw std::invalid_argument("'" + text + "' names no slot of the controls (Keyboard:Crouch:0, Pad:Fire:1)");
  }
  if (capturing) {
    CancelCapture();
  }
  if (ActionBindings::FindAction(s->action)->does == ActionBindings::Does::Stick) {
    // A stick needs no capture: each tap flips slot 0 between the two sticks. Anything other than
    // the left stick becomes the left one.
    const bool left = bindings.Get(s->action, Device::Pad, 0) == ActionBindings::kLeftStick;
    bindings.Set(s->action, Device::Pad, 0, left ? ActionBindings::kRightStick : ActionBindings::kLeftStick);
    bindings.Save(engine::Prefs(), s->action, Device::Pad);
    touch::TouchInput::Current().SetActions(bindings);
    Redraw();
    return;
  }
  capturing = s;
  captureSeconds = 0.0;
  engine::Input::Current().CaptureKeys();
  Redraw();
}

void ControlsPage::OnUpdate() {
  // Each frame has one of three outcomes while a slot waits: a new touch cancels, a capture still
  // open adds to the clock, and a finished one hands its keys to Captured. The finished case skips
  // the clock, so a key that arrives in the last frame still counts.
  if (!capturing) {
    return;
  }
  engine::Input& input = engine::Input::Current();
  for (const engine::Touch& touch : input.Touches()) {
    if (touch.phase == engine::TouchPhase::Began) {
      CancelCapture(); // a tap elsewhere
      return;
    }
  }
  if (input.Capturing()) {
    captureSeconds += engine::Time::RealDeltaTime();
    if (captureSeconds >= kCaptureSeconds) {
      CancelCapture();
    }
    return;
  }
  Captured(input.TakeCaptured());
}

// The keyboard's slot takes the first key that is not the pad's; the pad's the first of
// its buttons. The back key alone cancels (a pad's B presses it too, for a keyboard slot).
void ControlsPage::Captured(const std::vector<std::string>& keys) {
  const bool pad = capturing->device == Device::Pad;
  bool back = false;
  for (const std::string& key : keys) {
    const bool padKey = key.starts_with(kPadPrefix);
    if (pad && padKey) {
      const std::string button = key.substr(kPadPrefix.size());
      // A button the action does not accept is passed over, and the loop tries the next key of the
      // batch.
      if (ActionBindings::IsValid(*ActionBindings::FindAction(capturing->action), Device::Pad, button)) {
        Bind(button);
        return;
      }
    } else if (!pad && !padKey && key != ActionBindings::kBackKey) {
      Bind(key == kClearKey ? "" : key);
      return;
    }
    // Only remembered here, so a usable key later in the same batch wins over the cancel.
    back = back || key == ActionBindings::kBackKey;
  }
  // With no back key either, the capture is opened again. captureSeconds is not reset, so unusable
  // keys do not stretch the six seconds.
  if (back) {
    CancelCapture();
  } else {
    engine::Input::Current().CaptureKeys(); // nothing for this slot: wait on
  }
}

void ControlsPage::Bind(const std::string& name) {
  // Copied first, because the reset below destroys the slot. The reset has to come before Redraw,
  // or the label would still show the prompt.
  const Slot s = *capturing;
  capturing.reset();
  // When Set returns false nothing is saved or handed on, and the redraw shows the binding as it
  // stands.
  if (bindings.Set(s.action, s.device, s.slot, name)) {
    bindings.Save(engine::Prefs(), s.action, s.device);
    const std::string key = ActionBindings::StoreKey(s.action, s.device);
    engine::Log::Info("controls: " + key + " = " + ActionBindings::Format(bindings.Get(s.action, s.device)));
    touch::TouchInput::Current().SetActions(bindings);
  }
  Redraw();
}

void ControlsPage::CancelCapture() {
  capturing.reset();
  engine::Input::Current().StopCapture();
  Redraw();
}

void ControlsPage::SetAimMode(int mode) {
  SetInt(engine::Prefs(), keys::AimMode, mode);
  Mark(aimModeButtons, mode);
}

void ControlsPage::SetInvertLook(int on) {
  SetInt(engine::Prefs(), keys::InvertLook, on);
  Mark(invertButtons, on);
}

void ControlsPage::ResetDefaults() {
  // Ends the wait before the bindings are replaced, so that no late key lands on top of the
  // defaults.
  if (capturing) {
    CancelCapture();
  }
  bindings.ResetDefaults();
  bindings.SaveAll(engine::Prefs());
  touch::TouchInput::Current().SetActions(bindings);
  // The setters store the value and move the mark together, which Redraw does not do for these two
  // groups.
  SetAimMode(0);
  SetInvertLook(0);
  Redraw();
}

void ControlsPage::Redraw() {
  for (const ActionBindings::Action& action : ActionBindings::Actions()) {
    for (Device device : {Device::Keyboard, Device::Pad}) {
      if (!Uses(action, device)) {
        continue;
      }
      for (int slot = 0; slot < ActionBindings::kSlots; ++slot) {
        const Slot s{device, action.id, slot};
        engine::GameObject* object = SlotObject(s);
        if (object == nullptr) {
          // Slot0 is required for each action a device uses, and Slot1 for each that is not a
          // stick. A page laid out without them fails here, at its first redraw.
          if (slot == 0 || action.does != ActionBindings::Does::Stick) {
            throw std::out_of_range("the controls page has no slot " + action.id + "/Slot" + std::to_string(slot) +
                                    " for the " + (device == Device::Keyboard ? "keyboard" : "gamepad"));
          }
          continue; // a stick has one slot
        }
        const bool waiting =
            capturing && capturing->device == device && capturing->action == action.id && capturing->slot == slot;
        engine::GameObject* label = object->FindByPath("Label");
        if (label != nullptr) {
          if (auto* text = label->GetComponent<engine::Text>()) {
            text->SetText(waiting ? (device == Device::Keyboard ? kPressKey : kPressButton)
                                  : Shown(device, bindings.Get(action.id, device, slot)));
          }
        }
        // The mark stays hidden while the slot waits, since the key it refers to is about to
        // change.
        if (engine::GameObject* clash = object->FindByPath("Clash")) {
          clash->SetActive(!waiting && !bindings.Clashes(action.id, device, slot).empty());
        }
      }
    }
  }
  ShowHint();
}

// The first clash of the rows shown, or how to change a key while one is awaited.
void ControlsPage::ShowHint() {
  if (!hint) {
    return;
  }
  if (capturing) {
    hint->SetText(capturing->device == Device::Keyboard
                      ? "Press the key to use. Esc cancels, Backspace leaves the slot empty."
                      : "Press the button to use. Esc, a tap elsewhere or six seconds without one cancels.");
    return;
  }
  // Follows the rows that are visible, so a clash on the hidden device is not named until that
  // device is shown.
  const Device device = padRows && padRows->ActiveSelf() ? Device::Pad : Device::Keyboard;
  for (const ActionBindings::Action& action : ActionBindings::Actions()) {
    if (!Uses(action, device)) {
      continue;
    }
    for (int slot = 0; slot < ActionBindings::kSlots; ++slot) {
      // Only the first clash found is named, with the first of its other actions; the next one
      // appears once this is resolved and the page redrawn.
      const auto others = bindings.Clashes(action.id, device, slot);
      if (!others.empty()) {
        hint->SetText(Shown(device, bindings.Get(action.id, device, slot)) + " does both " + action.label + " and " +
                      ActionBindings::FindAction(others.front())->label + ": change one of them.");
        return;
      }
    }
  }
  hint->SetText(authoredHint);
}

} // namespace game
