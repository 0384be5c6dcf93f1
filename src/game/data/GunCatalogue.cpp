/*
 * Holds the gun table and answers questions about guns by name. Lookup in the table needs the
 * exact name and can fail, while the rules for slot, scope and hand mount search the name for
 * fixed texts and give an answer for any string. A gun added to the table therefore gets its
 * behaviour in play from those texts, not from its handling column.
 */
#include "game/data/GunCatalogue.h"

#include <array>
#include <source_location>

#include "game/data/PrefKeys.h"
#include "platform/engine/Registration.h"

namespace game {

namespace {

using Entry = GunCatalogue::Entry;

// Where the table is written, for the start-up check of its names.
constexpr std::source_location gunsWritten = std::source_location::current();
// The size is written out: too many rows do not compile, but too few leave entries with empty
// names at the end. Row order is also the order in which the gun keys are generated.
constexpr std::array<Entry, 11> guns{{
    {"AK5", GunSlot::Main, GunHandling::Standard, true, true},
    {"AK47", GunSlot::Main, GunHandling::Standard, false, true},
    {"FAMAS", GunSlot::Main, GunHandling::Standard, false, true},
    {"M4", GunSlot::Main, GunHandling::Standard, false, true},
    {"MP5", GunSlot::Main, GunHandling::Standard, false, true},
    {"BENELLI", GunSlot::Main, GunHandling::ShotgunMount0, false, true},
    {"M870", GunSlot::Main, GunHandling::ShotgunMount1, false, true},
    {"L96", GunSlot::Main, GunHandling::Sniper, false, true},
    {"M82", GunSlot::Main, GunHandling::Sniper, false, true},
    {"COLT", GunSlot::Pistol, GunHandling::Pistol, true, true},
    {"GLOCK", GunSlot::Pistol, GunHandling::Pistol, false, false},
}};

// A name listed twice is refused as the program starts, naming both entries.
[[maybe_unused]] const bool gunsChecked =
    engine::RegisterAtStartUp([] { engine::CheckTableNames<Entry>("gun", guns, &Entry::name, gunsWritten); });

bool Contains(std::string_view name, std::string_view part) {
  return name.find(part) != std::string_view::npos;
}

} // namespace

std::span<const Entry> GunCatalogue::Guns() {
  return guns;
}

const Entry* GunCatalogue::Find(std::string_view name) {
  for (const Entry& gun : guns) {
    if (gun.name == name) {
      return &gun;
    }
  }
  // Null means no exact match, so "AK5_Model" finds nothing here although the name rules accept
  // it.
  return nullptr;
}

bool GunCatalogue::IsPistol(std::string_view name) {
  return Contains(name, "COLT") || Contains(name, "GLOCK");
}

GunSlot GunCatalogue::SlotOf(std::string_view name) {
  return IsPistol(name) ? GunSlot::Pistol : GunSlot::Main;
}

PrefKey GunCatalogue::SelectedGunKey(std::string_view name) {
  return IsPistol(name) ? keys::GunSelected_2 : keys::GunSelected_1;
}

bool GunCatalogue::CanBeScoped(std::string_view name) {
  return !Contains(name, "GLOCK") && !Contains(name, "COLT");
}

bool GunCatalogue::ShowsSniperOverlay(std::string_view name) {
  // The scope rule comes first, so a name holding both "COLT" and "L96" shows no overlay.
  return CanBeScoped(name) && (Contains(name, "L96") || Contains(name, "M82"));
}

std::optional<int> GunCatalogue::CustomHandMount(std::string_view name) {
  if (Contains(name, "BENE")) {
    // Mount 0 is a real mount, so a caller must test whether there is a value, not whether it is
    // non-zero.
    return 0;
  }
  if (Contains(name, "M870")) {
    return 1;
  }
  return std::nullopt;
}

} // namespace game
