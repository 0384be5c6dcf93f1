#pragma once

#include "platform/touch/KeyBindings.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class PrefStore;
} // namespace engine

namespace touch {

// The player's controls: which keys (and mouse buttons) and which gamepad buttons do each
// of the soldier's actions. Every action has two slots on the keyboard and two on the
// gamepad; an empty slot does nothing. What an action does is fixed: it holds a virtual
// button of the touch layer ("Crouch"), pushes a virtual axis one way ("Vertical" +1),
// stands for a raw key of the game ("Escape", the back key) or picks a stick.
//
// Keys are named as the raw input names them ("w", "Left Shift", "Mouse Right"); gamepad
// buttons by the pad's names ("a", "leftshoulder", "dpleft", "righttrigger"); the two
// sticks "Left Stick" and "Right Stick".
//
// Each action and device is kept in the preference store as one string, the two slots
// joined by '|' ("c|" is C and nothing), under "Keys.<action>" and "Pad.<action>". A key
// that is absent, or holds something that is not two valid slots, reads as the action's
// defaults on that device.
class ActionBindings {
public:
  enum class Device { Keyboard, Pad };
  static constexpr int kSlots = 2;
  using Slots = std::array<std::string, kSlots>;

  // Button: holds a virtual button; Axis: pushes a virtual axis; Key: presses a raw key
  // of the game; Window: something the window does itself (a screenshot); Stick: the
  // stick that moves or looks.
  enum class Does { Button, Axis, Key, Window, Stick };
  struct Action {
    std::string id;    // "Crouch"; names the stored keys
    std::string label; // what the settings page calls it: "CROUCH"
    Does does;
    std::string target; // the virtual button, the axis or the raw key
    float value = 0.0f; // what a key adds to the axis
    bool keyboard = true;
    bool pad = true;
    // The first key slot stays as it is (the back key pauses whatever else is bound).
    bool firstKeyFixed = false;
    Slots keys;
    Slots padButtons;
  };

  // Every action, in the order the settings page lists them.
  static const std::vector<Action>& Actions();
  static const Action* FindAction(std::string_view id);
  // The buttons a pad can bind, by the pad's names.
  static const std::vector<std::string>& PadButtonNames();
  // The Escape key is the game's back key and ends a key capture: it cannot be bound.
  static constexpr std::string_view kBackKey = "Escape";
  static constexpr std::string_view kLeftStick = "Left Stick";
  static constexpr std::string_view kRightStick = "Right Stick";

  // The defaults: the keys and buttons the game has always had.
  ActionBindings();

  // What slot `slot` of the action holds on the device; empty when nothing (or no such
  // action or slot).
  const std::string& Get(std::string_view action, Device device, int slot) const;
  const Slots& Get(std::string_view action, Device device) const;
  // Puts `name` in the slot (an empty name clears it). False, changing nothing, when the
  // action, the slot or the name is not one the device can have.
  bool Set(std::string_view action, Device device, int slot, std::string_view name);
  void ResetDefaults();
  bool IsDefault() const;

  // Whether a key or button can go in a slot of the action on that device (see the class
  // comment); an empty name always can.
  static bool IsValid(const Action& action, Device device, std::string_view name);

  // The other actions that the key or button in this slot also does on the same device:
  // a clash the settings page shows. Two move directions on one key, say, or both sticks
  // chosen for moving and for looking.
  std::vector<std::string> Clashes(std::string_view action, Device device, int slot) const;
  bool HasClash(std::string_view action, Device device) const;

  // The actions that a key or pad button does on its device, in table order.
  std::vector<const Action*> ActionsOf(Device device, std::string_view name) const;
  // The stick that moves and the one that looks ("Left Stick", "Right Stick").
  std::string MoveStick() const;
  std::string LookStick() const;

  // The keyboard's part as the touch layer reads it each frame.
  KeyBindings KeyTable() const;

  // Storage.
  static std::string StoreKey(std::string_view action, Device device);
  // The slots a stored text holds, if it is valid for the action on the device.
  static std::optional<Slots> Parse(const Action& action, Device device, std::string_view stored);
  static std::string Format(const Slots& slots);
  // Reads every action from the store (defaults where absent or unreadable).
  static ActionBindings Load(const engine::PrefStore& prefs);
  // Writes one action's slots on one device; false when the store could not commit it.
  bool Save(engine::PrefStore& prefs, std::string_view action, Device device) const;
  // Writes every action on both devices.
  bool SaveAll(engine::PrefStore& prefs) const;

  // How the settings page shows a key or button: "LEFT SHIFT", "RIGHT MOUSE", "RB", "D-PAD LEFT".
  static std::string DisplayName(Device device, std::string_view name);

private:
  struct Entry {
    const Action* action;
    Slots keys;
    Slots padButtons;
  };
  const Entry* Find(std::string_view action) const;
  Entry* Find(std::string_view action);
  std::vector<Entry> entries;
};

} // namespace touch
