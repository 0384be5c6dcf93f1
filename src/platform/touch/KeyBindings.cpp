/*
 * Builds the key table that stands in for the on-screen controls, with separate lists for keys
 * that push an axis and keys that hold a button. Each Bind call appends a row and returns the same
 * table, so a whole table can be written as one chain. The name queries reduce a list to the
 * targets it mentions, which the touch layer registers when it takes a table.
 */
#include "platform/touch/KeyBindings.h"

#include <algorithm>

namespace touch {
namespace {

// Takes the member to read as a pointer, so one body serves both row types. A name keeps the place
// of its first appearance: the eight default axis rows give "Vertical", then "Horizontal".
template <class List, class Field> std::vector<std::string> Distinct(const List& list, Field field) {
  std::vector<std::string> names;
  for (const auto& entry : list) {
    const std::string& name = entry.*field;
    if (std::find(names.begin(), names.end(), name) == names.end()) {
      names.push_back(name);
    }
  }
  return names;
}

} // namespace

KeyBindings KeyBindings::Default() {
  KeyBindings b;
  b.BindAxis("w", "Vertical", 1.0f)
      .BindAxis("s", "Vertical", -1.0f)
      .BindAxis("Up", "Vertical", 1.0f)
      .BindAxis("Down", "Vertical", -1.0f)
      .BindAxis("d", "Horizontal", 1.0f)
      .BindAxis("a", "Horizontal", -1.0f)
      .BindAxis("Right", "Horizontal", 1.0f)
      .BindAxis("Left", "Horizontal", -1.0f)
      .BindButton("Left Ctrl", "RT")
      // The soldier's on-screen buttons, by the names of their virtual buttons.
      .BindButton("Mouse Right", "Aim")
      .BindButton("c", "Crouch")
      .BindButton("z", "Prone")
      .BindButton("Left Shift", "Sprint")
      .BindButton("x", "Slide")
      .BindButton("h", "Holster")
      .BindButton("q", "SwitchGun")
      .BindButton("r", "Reload")
      .BindButton("f", "RT");
  return b;
}

// Rows are not checked against earlier ones, so several keys may share an axis.
KeyBindings& KeyBindings::BindAxis(std::string key, std::string axis, float value) {
  axes.push_back({std::move(key), std::move(axis), value});
  return *this;
}

KeyBindings& KeyBindings::BindButton(std::string key, std::string button) {
  buttons.push_back({std::move(key), std::move(button)});
  return *this;
}

std::vector<std::string> KeyBindings::AxisNames() const {
  return Distinct(axes, &AxisKey::axis);
}

std::vector<std::string> KeyBindings::ButtonNames() const {
  return Distinct(buttons, &ButtonKey::button);
}

} // namespace touch
