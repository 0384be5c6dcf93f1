/*
 * Keeps one table of keys and looks them up by name or by character code. The lookups go through
 * the two Find overloads, which return a pointer into the table, or null for an unknown key. Both
 * sides of a name comparison are folded first, so callers need not match case, spaces or
 * underscores.
 */
#include "platform/touch/KeyCodes.h"

#include <algorithm>
#include <cctype>

namespace touch {
namespace {

// "Left Shift" -> "leftshift": case, spaces and underscores do not tell keys apart.
std::string Fold(std::string_view name) {
  std::string folded;
  folded.reserve(name.size());
  for (char c : name) {
    if (c != ' ' && c != '_') {
      // tolower is undefined for negative values other than EOF, which a plain char can hold for
      // non-ASCII text, hence the cast to unsigned char.
      folded.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
  }
  return folded;
}

std::vector<KeyCodes::Entry> MakeTable() {
  std::vector<KeyCodes::Entry> keys = {
      {8, "Backspace", "Backspace", {}},
      {9, "Tab", "Tab", {}},
      {13, "Return", "Return", {"Enter"}},
      {27, "Escape", "Escape", {"back", "Esc"}},
      {32, "Space", "Space", {}},
      {127, "Delete", "Delete", {}},
      {273, "UpArrow", "Up", {}},
      {274, "DownArrow", "Down", {}},
      {275, "RightArrow", "Right", {}},
      {276, "LeftArrow", "Left", {}},
      {303, "RightShift", "Right Shift", {}},
      {304, "LeftShift", "Left Shift", {}},
      {305, "RightControl", "Right Ctrl", {}},
      {306, "LeftControl", "Left Ctrl", {}},
      {307, "RightAlt", "Right Alt", {}},
      {308, "LeftAlt", "Left Alt", {}},
  };
  for (char d = '0'; d <= '9'; ++d) {
    const std::string digit(1, d);
    // The character itself is the code: '0' gives 48, and in the next loop 'a' gives 97 with the
    // names "A" and "a".
    keys.push_back({d, digit, digit, {}});
  }
  for (char c = 'a'; c <= 'z'; ++c) {
    keys.push_back({c, std::string(1, static_cast<char>(std::toupper(c))), std::string(1, c), {}});
  }
  for (int f = 1; f <= 12; ++f) {
    // A known GCC 12 false positive: optimising, it loses the bound on the length of this
    // short string's inlined copy and warns of a memcpy of up to 2^63 bytes.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wrestrict"
    const std::string name = "F" + std::to_string(f);
#pragma GCC diagnostic pop
    // F1 gets 282 and F12 gets 293.
    keys.push_back({281 + f, name, name, {}});
  }
  // Digits and letters were appended last but belong between Space (32) and Delete (127).
  std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.code < b.code; });
  return keys;
}

} // namespace

const std::vector<KeyCodes::Entry>& KeyCodes::All() {
  // Built on the first call and not changed afterwards, so the pointers Find hands out stay valid.
  static const std::vector<Entry> table = MakeTable();
  return table;
}

const KeyCodes::Entry* KeyCodes::Find(std::string_view name) {
  const std::string wanted = Fold(name);
  // A name made only of spaces and underscores also folds to nothing and matches no key.
  if (wanted.empty()) {
    return nullptr;
  }
  for (const Entry& e : All()) {
    if (Fold(e.name) == wanted || Fold(e.inputName) == wanted) {
      return &e;
    }
    for (const std::string& alias : e.aliases) {
      if (Fold(alias) == wanted) {
        return &e;
      }
    }
  }
  return nullptr;
}

const KeyCodes::Entry* KeyCodes::Find(int code) {
  for (const Entry& e : All()) {
    if (e.code == code) {
      return &e;
    }
  }
  return nullptr;
}

std::string KeyCodes::InputName(std::string_view name) {
  if (const Entry* e = Find(name)) {
    return e->inputName;
  }
  return std::string(name);
}

std::optional<std::string> KeyCodes::InputName(int code) {
  if (const Entry* e = Find(code)) {
    return e->inputName;
  }
  // Unlike a name, an unknown code offers no text to fall back on.
  return std::nullopt;
}

bool KeyCodes::IsBackKey(std::string_view name) {
  const Entry* e = Find(name);
  return e != nullptr && e->inputName == kBackKey;
}

} // namespace touch
