/*
 * Decides whether a text may be saved under a key, by comparing it with the content files and the
 * game's catalogues. RefuseForContent picks the check by the key's name; the string it returns is
 * the reason for a refusal. The base check goes through BaseCount, which on each call reads
 * scenes.json and then the scene files it lists until one yields a count. Content that is missing
 * or cannot be parsed gives no count rather than an error, and the base check then has no upper
 * limit.
 */
#include "PrefCheck.h"

#include "game/data/GunCatalogue.h"
#include "game/data/SoldierCatalogue.h"
#include "platform/engine/Json.h"
#include "platform/engine/SceneLoader.h"
#include "platform/touch/ActionBindings.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string_view>

namespace app {
namespace {

// `mustHold`: a file whose text does not hold it is not parsed (the base count is looked
// for only in a scene naming a GameManager: the menu and the map are long to parse).
std::optional<engine::Json> ReadJson(const std::filesystem::path& file, std::string_view mustHold = {}) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // The search runs on the raw text, so a file can pass it and still hold no GameManager object;
  // BasesIn settles that after the parse.
  if (!mustHold.empty() && text.view().find(mustHold) == std::string_view::npos) {
    return std::nullopt;
  }
  try {
    return engine::SceneLoader::Parse(text.str(), file.string());
  } catch (const std::exception&) {
    return std::nullopt; // the scene's own load says what is wrong with it
  }
}

// The smallest per-base list of the first GameManager in `data`, searched depth first.
std::optional<int> BasesIn(const engine::Json& data) {
  if (data.is_object()) {
    if (data.contains("type") && data["type"] == "GameManager") {
      std::optional<int> bases;
      for (const char* list : {"game_Levels", "level_Envionments"}) {
        if (data.contains(list) && data[list].is_array()) {
          const int size = static_cast<int>(data[list].size());
          // The shorter list sets the limit, so that a base number has an entry in both: lengths 6
          // and 5 give 5. A list that is absent or is no array is left out of the comparison.
          bases = bases ? std::min(*bases, size) : size;
        }
      }
      // A GameManager with neither list does not end the search: its own members are searched
      // next, then the rest of the tree.
      if (bases) {
        return bases;
      }
    }
    for (const auto& [key, value] : data.items()) {
      if (auto found = BasesIn(value)) {
        return found;
      }
    }
  } else if (data.is_array()) {
    for (const auto& value : data) {
      if (auto found = BasesIn(value)) {
        return found;
      }
    }
  }
  return std::nullopt;
}

// A null `keep` lets every entry through.
template <class Entries> std::string NamesOf(const Entries& entries, bool (*keep)(std::string_view)) {
  std::string names;
  for (const auto& entry : entries) {
    if (keep != nullptr && !keep(entry.name)) {
      continue;
    }
    names += names.empty() ? "" : ", ";
    names += entry.name;
  }
  return names;
}

bool IsPistol(std::string_view name) {
  return game::GunCatalogue::IsPistol(name);
}
bool IsMainGun(std::string_view name) {
  return !game::GunCatalogue::IsPistol(name);
}

// A binding given for a control action must be one the action would load: two slots joined
// by '|', each empty or a key (pad button) the action can take on that device.
std::optional<std::string> RefuseBinding(const std::string& key, const std::string& text) {
  using touch::ActionBindings;
  for (const ActionBindings::Device device : {ActionBindings::Device::Keyboard, ActionBindings::Device::Pad}) {
    // With an empty action name the store key is just the part that stands before the name, so
    // what follows it in `key` is the action to look up.
    const std::string prefix = ActionBindings::StoreKey("", device);
    if (!key.starts_with(prefix)) {
      continue;
    }
    const ActionBindings::Action* action = ActionBindings::FindAction(std::string_view(key).substr(prefix.size()));
    // A key with the right prefix but an unknown action is let through, like a key that has no
    // rule.
    if (action == nullptr || ActionBindings::Parse(*action, device, text)) {
      return std::nullopt;
    }
    return key + " should be two " + (device == ActionBindings::Device::Keyboard ? "keys" : "pad buttons") +
           " the action can take, joined by '|' (either may be empty), not '" + text + "'";
  }
  return std::nullopt;
}

} // namespace

std::optional<int> BaseCount(const std::filesystem::path& contentRoot) {
  const auto list = ReadJson(contentRoot / "scenes.json");
  if (!list || !list->is_object() || !list->contains("scenes") || !(*list)["scenes"].is_array()) {
    return std::nullopt;
  }
  for (const auto& scene : (*list)["scenes"]) {
    if (!scene.is_object() || !scene.contains("file") || !scene["file"].is_string()) {
      continue;
    }
    // The name is looked for with its JSON quotes, so a longer name that merely contains it does
    // not match.
    if (const auto data = ReadJson(contentRoot / scene["file"].get<std::string>(), "\"GameManager\"")) {
      if (auto bases = BasesIn(*data)) {
        return bases;
      }
    }
  }
  return std::nullopt;
}

std::optional<std::string> RefuseForContent(const std::string& key, const std::string& text,
                                            const std::filesystem::path& contentRoot) {
  if (key == "CurrentBase") {
    const auto bases = BaseCount(contentRoot);
    int base = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no leading space or plus sign and stops at the first character that is no
    // digit: "3x" leaves `stop` short of `end`, and a number too large for an int sets `error`.
    // Both make `whole` false.
    const auto [stop, error] = std::from_chars(text.data(), end, base);
    const bool whole = !text.empty() && error == std::errc{} && stop == end;
    if (!whole || base < 1 || (bases && base > *bases)) {
      return "CurrentBase should be a base from 1 to " + (bases ? std::to_string(*bases) : std::string("the last")) +
             ", not '" + text + "'";
    }
    return std::nullopt;
  }
  if (key == "GunSelected_1" || key == "GunSelected_2") {
    const bool pistolSlot = key == "GunSelected_2";
    const auto* gun = game::GunCatalogue::Find(text);
    if (gun == nullptr || game::GunCatalogue::IsPistol(text) != pistolSlot) {
      return key + " should be " + (pistolSlot ? "a pistol: " : "a main gun: ") +
             NamesOf(game::GunCatalogue::Guns(), pistolSlot ? &IsPistol : &IsMainGun) + ", not '" + text + "'";
    }
    return std::nullopt;
  }
  if (key == "GunName") {
    if (game::GunCatalogue::Find(text) == nullptr) {
      return key + " should be a gun: " + NamesOf(game::GunCatalogue::Guns(), nullptr) + ", not '" + text + "'";
    }
    return std::nullopt;
  }
  // No refusal means either a good binding or a key that is no binding at all, so the checks go on
  // below.
  if (auto refusal = RefuseBinding(key, text)) {
    return refusal;
  }
  if (key == "PlayerCharacter" || key == "CharacterName") {
    if (game::SoldierCatalogue::Find(text) == nullptr) {
      return key + " should be a soldier: " + NamesOf(game::SoldierCatalogue::Soldiers(), nullptr) + ", not '" + text +
             "'";
    }
    return std::nullopt;
  }
  return std::nullopt;
}

} // namespace app
