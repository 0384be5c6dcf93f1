#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace touch {

// The keys the touch-control layer can be asked about, by name ("A", "Escape",
// "LeftShift") and by character code (97 for "A"), and the name the engine's raw
// input gives each one ("a", "Escape", "Left Shift"). Names match whatever their
// case and spacing, so "left shift", "LeftShift" and "Left Shift" are one key.
class KeyCodes {
public:
  struct Entry {
    int code;
    std::string name;      // the layer's name: "A", "UpArrow", "LeftControl"
    std::string inputName; // the raw input's name: "a", "Up", "Left Ctrl"
    std::vector<std::string> aliases;
  };

  // Every known key, ordered by code.
  static const std::vector<Entry>& All();
  // By the layer's name, the raw input's name or an alias ("back" is the Escape key).
  static const Entry* Find(std::string_view name);
  static const Entry* Find(int code);

  // The raw input's name for a key: from the table, else the name as given, so that a
  // key the table does not know can still be asked about.
  static std::string InputName(std::string_view name);
  static std::optional<std::string> InputName(int code);

  // The key that the game treats as "back" (the Android back button on a phone).
  static constexpr std::string_view kBackKey = "Escape";
  static bool IsBackKey(std::string_view name);
};

} // namespace touch
