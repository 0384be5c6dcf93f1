/*
 * Keeps which keys and pad buttons trigger each game action, two slots per device, and saves them
 * as preferences. A fixed table of actions holds the defaults; each ActionBindings object copies
 * the slots and points back into that table for the rest. Set and Load let a name in only if it
 * passes the same checks, while two actions sharing a name is allowed and reported by Clashes.
 * KeyTable turns the current keys into the form the input code binds, so it has to be called again
 * after a change.
 */
#include "platform/touch/ActionBindings.h"

#include "platform/engine/PrefStore.h"

#include <algorithm>
#include <cctype>

namespace touch {
namespace {

using Device = ActionBindings::Device;
using Does = ActionBindings::Does;

// Stands between the two slots in the stored text, which is why IsKeyName refuses it inside a
// name.
constexpr char kSeparator = '|';
constexpr std::size_t kLongestKeyName = 24;
constexpr std::string_view kLeftStick = ActionBindings::kLeftStick;
constexpr std::string_view kRightStick = ActionBindings::kRightStick;

// A direction is half an axis: "w" drives Vertical with 1 and "s" drives the same axis with -1.
// These actions have keys only; on the pad the stick actions do this work.
ActionBindings::Action Move(std::string id, std::string label, std::string axis, float value,
                            ActionBindings::Slots keys) {
  return {std::move(id), std::move(label), Does::Axis, std::move(axis), value, true, false, false, std::move(keys), {}};
}

// Starts with both key slots empty, so looking by keyboard does nothing until the player binds a
// key.
ActionBindings::Action Look(std::string id, std::string label, std::string axis, float value) {
  return {std::move(id), std::move(label), Does::Axis, std::move(axis), value, true, false, false, {}, {}};
}

ActionBindings::Action Press(std::string id, std::string label, std::string button, ActionBindings::Slots keys,
                             ActionBindings::Slots pad) {
  return {std::move(id), std::move(label), Does::Button,  std::move(button), 0.0f, true, true,
          false,         std::move(keys),  std::move(pad)};
}

// For the pad only, with the stick's name in the first slot. The second slot stays empty, a rule
// that Set and Parse both keep.
ActionBindings::Action Stick(std::string id, std::string label, std::string_view stick) {
  return {std::move(id), std::move(label), Does::Stick, "", 0.0f, false, true, false, {}, {std::string(stick), ""}};
}

std::vector<ActionBindings::Action> MakeActions() {
  // The keys and buttons the game has always had: WASD and the arrows move, the mouse's
  // drag and the right stick look; the pad's right shoulder fires and its left one aims.
  std::vector<ActionBindings::Action> actions = {
      Move("MoveForward", "MOVE FORWARD", "Vertical", 1.0f, {"w", "Up"}),
      Move("MoveBack", "MOVE BACK", "Vertical", -1.0f, {"s", "Down"}),
      Move("MoveLeft", "MOVE LEFT", "Horizontal", -1.0f, {"a", "Left"}),
      Move("MoveRight", "MOVE RIGHT", "Horizontal", 1.0f, {"d", "Right"}),
      // Down is positive on the look axes, as on the screen.
      Look("LookLeft", "LOOK LEFT", "Look Horizontal", -1.0f),
      Look("LookRight", "LOOK RIGHT", "Look Horizontal", 1.0f),
      Look("LookUp", "LOOK UP", "Look Vertical", -1.0f),
      Look("LookDown", "LOOK DOWN", "Look Vertical", 1.0f),
      Stick("MoveStick", "MOVE", kLeftStick),
      Stick("LookStick", "LOOK", kRightStick),
      Press("Fire", "FIRE", "RT", {"f", "Left Ctrl"}, {"rightshoulder", ""}),
      Press("Aim", "AIM", "Aim", {"Mouse Right", ""}, {"leftshoulder", ""}),
      Press("Crouch", "CROUCH", "Crouch", {"c", ""}, {"x", ""}),
      Press("Prone", "PRONE", "Prone", {"z", ""}, {"a", ""}),
      Press("Run", "RUN", "Sprint", {"Left Shift", ""}, {"", ""}),
      Press("Slide", "SLIDE", "Slide", {"x", ""}, {"", ""}),
      Press("Reload", "RELOAD", "Reload", {"r", ""}, {"y", ""}),
      Press("SwitchGun", "SWITCH GUNS", "SwitchGun", {"q", ""}, {"dpleft", "dpright"}),
      Press("Holster", "HOLSTER", "Holster", {"h", ""}, {"dpdown", ""}),
  };
  // Its first key is fixed, so Set refuses to change that slot and Parse accepts only the default
  // there. The second key and both pad buttons can be changed.
  ActionBindings::Action pause{"Pause", "PAUSE / BACK", Does::Key, "Escape",       0.0f,
                               true,    true,           true,      {"Escape", ""}, {"b", "start"}};
  ActionBindings::Action screenshot{"Screenshot", "SCREENSHOT", Does::Window, "Screenshot", 0.0f,
                                    true,         true,         false,        {"F12", ""},  {"", ""}};
  actions.push_back(std::move(pause));
  actions.push_back(std::move(screenshot));
  return actions;
}

bool Uses(const ActionBindings::Action& action, Device device) {
  return device == Device::Keyboard ? action.keyboard : action.pad;
}

// Checks the form of a name, not whether such a key exists, so stored text of the right shape
// passes. Bytes above 0x7f are allowed.
bool IsKeyName(std::string_view name) {
  if (name.empty() || name.size() > kLongestKeyName || name.front() == ' ' || name.back() == ' ') {
    return false;
  }
  for (char c : name) {
    // As a signed char, a byte above 0x7f would be negative and fail the control character test
    // below.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f || c == kSeparator) {
      return false;
    }
  }
  // The left mouse button is the pointer; the pad's buttons come under their own names.
  return name != "Mouse Left" && !name.starts_with("Pad ");
}

std::string Upper(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    // toupper is undefined for negative values other than EOF, hence the cast to unsigned char
    // first.
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

// Lets Get return a reference that stays valid even for a slot out of range.
const std::string kNothing;

} // namespace

const std::vector<ActionBindings::Action>& ActionBindings::Actions() {
  // Built once and never changed afterwards: entries keep pointers into this vector, so adding to
  // it later could leave them dangling. Copies of ActionBindings share these pointers, which lets
  // actions be compared by address.
  static const std::vector<Action> actions = MakeActions();
  return actions;
}

const ActionBindings::Action* ActionBindings::FindAction(std::string_view id) {
  for (const Action& action : Actions()) {
    if (action.id == id) {
      return &action;
    }
  }
  return nullptr;
}

const std::vector<std::string>& ActionBindings::PadButtonNames() {
  // These spellings are also what gets stored. If one is changed, Parse refuses saved bindings
  // that use the old one and Load falls back to the defaults.
  static const std::vector<std::string> names = {"a",
                                                 "b",
                                                 "x",
                                                 "y",
                                                 "back",
                                                 "guide",
                                                 "start",
                                                 "leftstick",
                                                 "rightstick",
                                                 "leftshoulder",
                                                 "rightshoulder",
                                                 "dpup",
                                                 "dpdown",
                                                 "dpleft",
                                                 "dpright",
                                                 "lefttrigger",
                                                 "righttrigger"};
  return names;
}

ActionBindings::ActionBindings() {
  // Entries follow the order of the table, and so do the results of Clashes and ActionsOf.
  for (const Action& action : Actions()) {
    entries.push_back({&action, action.keys, action.padButtons});
  }
}

const ActionBindings::Entry* ActionBindings::Find(std::string_view action) const {
  for (const Entry& e : entries) {
    if (e.action->id == action) {
      return &e;
    }
  }
  return nullptr;
}

ActionBindings::Entry* ActionBindings::Find(std::string_view action) {
  // Casting const away is allowed here because this overload runs only on an object that is not
  // const.
  return const_cast<Entry*>(std::as_const(*this).Find(action));
}

const ActionBindings::Slots& ActionBindings::Get(std::string_view action, Device device) const {
  static const Slots kEmpty;
  const Entry* e = Find(action);
  // An unknown action reads as two empty slots, the same as an action with nothing bound.
  if (e == nullptr) {
    return kEmpty;
  }
  return device == Device::Keyboard ? e->keys : e->padButtons;
}

const std::string& ActionBindings::Get(std::string_view action, Device device, int slot) const {
  if (slot < 0 || slot >= kSlots) {
    return kNothing;
  }
  return Get(action, device)[static_cast<std::size_t>(slot)];
}

bool ActionBindings::IsValid(const Action& action, Device device, std::string_view name) {
  if (!Uses(action, device)) {
    return false;
  }
  // An empty name clears a slot and is valid for any action that uses the device. That a stick may
  // not be cleared is checked in Set and Parse.
  if (name.empty()) {
    return true;
  }
  if (device == Device::Pad) {
    // Stick actions take only stick names and the others only button names, so the two kinds
    // cannot be swapped.
    if (action.does == Does::Stick) {
      return name == kLeftStick || name == kRightStick;
    }
    const auto& pad = PadButtonNames();
    return std::find(pad.begin(), pad.end(), name) != pad.end();
  }
  return IsKeyName(name) && name != kBackKey;
}

// Changes this object only; Save writes it out. A name in use elsewhere is accepted: setting
// Crouch's first key to "x" succeeds though Slide has "x" by default, and Clashes then lists
// Slide.
bool ActionBindings::Set(std::string_view action, Device device, int slot, std::string_view name) {
  Entry* e = Find(action);
  if (e == nullptr || slot < 0 || slot >= kSlots || !IsValid(*e->action, device, name)) {
    return false;
  }
  if (device == Device::Keyboard && slot == 0 && e->action->firstKeyFixed) {
    return false;
  }
  if (e->action->does == Does::Stick && (slot != 0 || name.empty())) {
    return false; // one stick each, always
  }
  Slots& slots = device == Device::Keyboard ? e->keys : e->padButtons;
  slots[static_cast<std::size_t>(slot)] = std::string(name);
  return true;
}

// The stored preferences keep their old values until Save or SaveAll is called.
void ActionBindings::ResetDefaults() {
  *this = ActionBindings();
}

bool ActionBindings::IsDefault() const {
  // Slots are compared by position, so the default two keys in swapped order do not count as
  // default.
  return std::all_of(entries.begin(), entries.end(),
                     [](const Entry& e) { return e.keys == e.action->keys && e.padButtons == e.action->padButtons; });
}

std::vector<std::string> ActionBindings::Clashes(std::string_view action, Device device, int slot) const {
  std::vector<std::string> others;
  const std::string& name = Get(action, device, slot);
  // This also covers an unknown action or a bad slot, for which Get gives an empty name, so `own`
  // below is never null.
  if (name.empty()) {
    return others;
  }
  const Entry* own = Find(action);
  for (const Entry& e : entries) {
    // The action itself is skipped, so the same key in both of its slots is no clash.
    if (e.action == own->action || !Uses(*e.action, device)) {
      continue;
    }
    // A stick and a button never share a name.
    const Slots& slots = device == Device::Keyboard ? e.keys : e.padButtons;
    if (std::find(slots.begin(), slots.end(), name) != slots.end()) {
      others.push_back(e.action->id);
    }
  }
  return others;
}

bool ActionBindings::HasClash(std::string_view action, Device device) const {
  for (int slot = 0; slot < kSlots; ++slot) {
    if (!Clashes(action, device, slot).empty()) {
      return true;
    }
  }
  return false;
}

std::vector<const ActionBindings::Action*> ActionBindings::ActionsOf(Device device, std::string_view name) const {
  std::vector<const Action*> found;
  // Without this, an empty name would match every action that has a free slot.
  if (name.empty()) {
    return found;
  }
  // Several actions may come back, since clashing bindings are allowed.
  for (const Entry& e : entries) {
    const Slots& slots = device == Device::Keyboard ? e.keys : e.padButtons;
    if (Uses(*e.action, device) && std::find(slots.begin(), slots.end(), name) != slots.end()) {
      found.push_back(e.action);
    }
  }
  return found;
}

std::string ActionBindings::MoveStick() const {
  return Get("MoveStick", Device::Pad, 0);
}

std::string ActionBindings::LookStick() const {
  return Get("LookStick", Device::Pad, 0);
}

KeyBindings ActionBindings::KeyTable() const {
  KeyBindings table;
  for (const Entry& e : entries) {
    for (const std::string& key : e.keys) {
      if (key.empty()) {
        continue;
      }
      // Only axis and button actions go into the table: "Up" becomes Vertical with 1, "f" becomes
      // the button RT. Pause and Screenshot are of other kinds and are left out, as are all pad
      // bindings.
      if (e.action->does == Does::Axis) {
        table.BindAxis(key, e.action->target, e.action->value);
      } else if (e.action->does == Does::Button) {
        table.BindButton(key, e.action->target);
      }
    }
  }
  return table;
}

std::string ActionBindings::StoreKey(std::string_view action, Device device) {
  // Gives "Keys.Fire" and "Pad.Fire", for example. The action's id is part of the stored key, so
  // renaming an id loses what players saved under it.
  return std::string(device == Device::Keyboard ? "Keys." : "Pad.") + std::string(action);
}

std::optional<ActionBindings::Slots> ActionBindings::Parse(const Action& action, Device device,
                                                           std::string_view stored) {
  const auto bar = stored.find(kSeparator);
  // Exactly one separator is required: "x|" gives "x" and an empty slot, while "x" and "a|b|c" are
  // refused.
  if (bar == std::string_view::npos || stored.find(kSeparator, bar + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  Slots slots = {std::string(stored.substr(0, bar)), std::string(stored.substr(bar + 1))};
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const bool fixed = device == Device::Keyboard && i == 0 && action.firstKeyFixed;
    // A fixed key is compared with the default and does not go through IsValid. One bad slot
    // rejects the pair, so a half-read binding is never returned.
    if (fixed ? slots[i] != action.keys[0] : !IsValid(action, device, slots[i])) {
      return std::nullopt;
    }
  }
  if (action.does == Does::Stick && (slots[0].empty() || !slots[1].empty())) {
    return std::nullopt;
  }
  return slots;
}

std::string ActionBindings::Format(const Slots& slots) {
  // Fire's default keys become "f|Left Ctrl". Two empty slots become "|", which is not empty, so
  // Load can tell an action cleared by the player from one never saved.
  return slots[0] + kSeparator + slots[1];
}

ActionBindings ActionBindings::Load(const engine::PrefStore& prefs) {
  // Starts from the defaults, so a missing or malformed entry leaves the default slots of that
  // action and device, and the others still load.
  ActionBindings bindings;
  for (Entry& e : bindings.entries) {
    for (Device device : {Device::Keyboard, Device::Pad}) {
      if (!Uses(*e.action, device)) {
        continue;
      }
      const std::string stored = prefs.GetString(StoreKey(e.action->id, device));
      if (stored.empty()) {
        continue;
      }
      if (auto slots = Parse(*e.action, device, stored)) {
        (device == Device::Keyboard ? e.keys : e.padButtons) = *slots;
      }
    }
  }
  return bindings;
}

bool ActionBindings::Save(engine::PrefStore& prefs, std::string_view action, Device device) const {
  const Entry* e = Find(action);
  // False therefore means either that the action has no such binding or that the store reported
  // failure.
  if (e == nullptr || !Uses(*e->action, device)) {
    return false;
  }
  return prefs.SetString(StoreKey(action, device), Format(device == Device::Keyboard ? e->keys : e->padButtons));
}

bool ActionBindings::SaveAll(engine::PrefStore& prefs) const {
  bool saved = true;
  for (const Entry& e : entries) {
    for (Device device : {Device::Keyboard, Device::Pad}) {
      if (Uses(*e.action, device)) {
        // Save stands first so that it runs even after an earlier failure; the other way round, &&
        // would skip the remaining entries.
        saved = Save(prefs, e.action->id, device) && saved;
      }
    }
  }
  return saved;
}

std::string ActionBindings::DisplayName(Device device, std::string_view name) {
  static const std::vector<std::pair<std::string_view, std::string_view>> kKeys = {{"Mouse Right", "RIGHT MOUSE"},
                                                                                   {"Mouse Middle", "MIDDLE MOUSE"},
                                                                                   {"Mouse X1", "MOUSE 4"},
                                                                                   {"Mouse X2", "MOUSE 5"},
                                                                                   {"Escape", "ESC"},
                                                                                   {"Return", "ENTER"}};
  static const std::vector<std::pair<std::string_view, std::string_view>> kPad = {
      {"leftstick", "L3"},      {"rightstick", "R3"},      {"leftshoulder", "LB"}, {"rightshoulder", "RB"},
      {"lefttrigger", "LT"},    {"righttrigger", "RT"},    {"dpup", "D-PAD UP"},   {"dpdown", "D-PAD DOWN"},
      {"dpleft", "D-PAD LEFT"}, {"dpright", "D-PAD RIGHT"}};
  // The tables hold only names whose label differs from the upper-case form; the rest fall through
  // to Upper, so "Left Shift" becomes "LEFT SHIFT". The result is for display and is not a name
  // that Set should be given.
  for (const auto& [from, to] : device == Device::Keyboard ? kKeys : kPad) {
    if (name == from) {
      return std::string(to);
    }
  }
  return Upper(name);
}

} // namespace touch
