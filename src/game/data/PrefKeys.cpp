/*
 * Lists the preference keys the game knows and finds one by its text. Fixed keys come from tables
 * joined at compile time; the others are built on first use from the gun, soldier and control
 * action catalogues, first as texts and then as typed keys that view those texts. A lookup goes
 * through the fixed keys and then the built ones. The builders at the end make the same texts for
 * callers and for the generated list.
 */
#include "game/data/PrefKeys.h"

#include <algorithm>
#include <array>
#include <source_location>
#include <stdexcept>
#include <vector>

#include "game/data/GunCatalogue.h"
#include "game/data/SoldierCatalogue.h"
#include "platform/engine/Registration.h"
#include "platform/touch/ActionBindings.h"

namespace game {

namespace {

using namespace keys;

// Where the table is written, for the start-up check of its names.
constexpr std::source_location fixedKeysWritten = std::source_location::current();
// A key declared in the header is found by FindPrefKey only if it is also listed here or in the
// subtitle table.
constexpr std::array gameKeys{
    CurrentBase,     CurrentBaseLock, CheckPoint,        Kills,         BaseName,    BaseNumberCheck, CurrentMission,
    PlayerCharacter, GunSelected_1,   GunSelected_2,     CharacterName, GunName,     Scope,           PlayerAvatar,
    Player,          Experince,       LevelOfExperinced, QualityPreset, FPSPreset,   AntiAlias,       TextureQuality,
    Bloom,           Shadows,         Weather,           TempQuality,   Change,      MasterSound,     UISound,
    SFXSound,        MusicSound,      MasterVolume,      UIVolume,      SFXVolume,   MusicVolume,     AutoShooting,
    AimAssit,        QuickRun,        FixedJoy,          HideProne,     CameraSwipe, AimSwipe,        FirstTime,
    playerName,      playerID,        privacy,           rectset,       Reward,      StickLook,       AimMode,
    InvertLook,
};
constexpr std::array subtitleKeys{SubtitleSize, SubtitleBackground, SpeakerNames, Captions};

// The two tables as one, in their order.
template <std::size_t A, std::size_t B>
constexpr std::array<PrefKey, A + B> Joined(const std::array<PrefKey, A>& a, const std::array<PrefKey, B>& b) {
  std::array<PrefKey, A + B> all{};
  std::copy(a.begin(), a.end(), all.begin());
  // The second table starts right after the first: 50 game keys and 4 subtitle keys give 54, with
  // SubtitleSize at index 50.
  std::copy(b.begin(), b.end(), all.begin() + A);
  return all;
}
constexpr std::array fixedKeys = Joined(gameKeys, subtitleKeys);

// A name listed twice is refused as the program starts, naming both entries.
[[maybe_unused]] const bool fixedKeysChecked = engine::RegisterAtStartUp(
    [] { engine::CheckTableNames<PrefKey>("preference key", fixedKeys, &PrefKey::text, fixedKeysWritten); });

// The texts of the keys built from catalogue names, made once and kept for the whole run so
// that keys can view them.
const std::vector<std::string>& NamedKeyTexts() {
  // The list must not change once built. Keys hold views into these strings, and a short string
  // keeps its characters inside the object, so growing the vector would move them and leave the
  // views dangling.
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> made;
    // Each gun adds five texts, for AK5 "AK5Lock", "AK51Lock", "AK52Lock", "AK53Lock" and
    // "AK5Camos". Eleven guns fill indexes 0 to 54, so "Male1Lock" is at 55.
    for (const GunCatalogue::Entry& gun : GunCatalogue::Guns()) {
      made.push_back(LockKey(gun.name));
      for (int variant = 1; variant <= GunCatalogue::VariantCount; ++variant) {
        made.push_back(VariantLockKey(gun.name, variant));
      }
      made.push_back(CamosKey(gun.name));
    }
    for (const SoldierCatalogue::Entry& soldier : SoldierCatalogue::Soldiers()) {
      made.push_back(LockKey(soldier.name));
    }
    for (const touch::ActionBindings::Action& action : touch::ActionBindings::Actions()) {
      // The devices are tested separately, so an action adds two texts, one or none.
      if (action.keyboard) {
        made.push_back(touch::ActionBindings::StoreKey(action.id, touch::ActionBindings::Device::Keyboard));
      }
      if (action.pad) {
        made.push_back(touch::ActionBindings::StoreKey(action.id, touch::ActionBindings::Device::Pad));
      }
    }
    return made;
  }();
  return texts;
}

// The camouflage choice and the control bindings are strings; unlock flags are ints.
const std::vector<PrefKey>& NamedKeys() {
  static const std::vector<PrefKey> named = [] {
    std::vector<PrefKey> made;
    for (const std::string& text : NamedKeyTexts()) {
      using touch::ActionBindings;
      // The prefixes are asked of StoreKey instead of being spelled again here, which works as
      // long as it puts the action id last.
      const bool binding = text.starts_with(ActionBindings::StoreKey("", ActionBindings::Device::Keyboard)) ||
                           text.starts_with(ActionBindings::StoreKey("", ActionBindings::Device::Pad));
      // The type is decided from the text alone: "AK5Camos" becomes a string key and "AK51Lock" an
      // int key. A new family of string keys needs its own test here, or its keys come out as
      // ints.
      made.push_back(text.ends_with("Camos") || binding ? PrefKey::String(text) : PrefKey::Int(text));
    }
    return made;
  }();
  return named;
}

} // namespace

std::span<const PrefKey> AllFixedPrefKeys() {
  return fixedKeys;
}

std::span<const PrefKey> AllNamedPrefKeys() {
  return NamedKeys();
}

std::optional<PrefKey> FindPrefKey(std::string_view text) {
  // Fixed keys are searched first, so one of them would win over a built key with the same text.
  // The built list is made only when a search gets past them or AllNamedPrefKeys is called.
  for (const PrefKey& key : fixedKeys) {
    if (key.text == text) {
      return key;
    }
  }
  for (const PrefKey& key : AllNamedPrefKeys()) {
    if (key.text == text) {
      return key;
    }
  }
  return std::nullopt;
}

std::string LockKey(std::string_view name) {
  return std::string(name) + "Lock";
}

std::string VariantLockKey(std::string_view name, int variant) {
  // Without this check variant 4 of AK5 would give "AK54Lock", a plausible text that the key list
  // does not hold.
  if (variant < 1 || variant > GunCatalogue::VariantCount) {
    throw std::out_of_range("camouflage variant " + std::to_string(variant) + " of " + std::string(name) +
                            " is not one of 1 to " + std::to_string(GunCatalogue::VariantCount));
  }
  // Nothing separates name and number, so a gun named "AK51" would share its lock key with variant
  // 1 of AK5.
  return std::string(name) + std::to_string(variant) + "Lock";
}

std::string CamosKey(std::string_view name) {
  return std::string(name) + "Camos";
}

} // namespace game
