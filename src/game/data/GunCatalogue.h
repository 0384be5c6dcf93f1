#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "game/data/PrefKey.h"

namespace game {

// The two loadout slots: the main gun and the pistol.
enum class GunSlot { Main = 1, Pistol = 2 };

// What sets a gun apart in the menu and in play.
enum class GunHandling {
  Standard,      // default hand mount, scoped with the equipped scope's overlay
  ShotgunMount0, // held on the right-hand equip point's custom mount 0
  ShotgunMount1, // held on the right-hand equip point's custom mount 1
  Sniper,        // full-screen sniper overlay when scoped
  Pistol,        // slot 2, never scoped
};

// The eleven guns. A gun's name is the name of its scene objects and the stem of its keys.
// The rules below decide by testing the name for fixed texts, never by looking it up in the
// table, so they hold as well for longer object names that contain a gun's name.
class GunCatalogue {
public:
  struct Entry {
    std::string_view name;
    GunSlot slot;
    GunHandling handling;
    bool unlockedAtFirstRun;
    bool firstCamoUnlockedAtFirstRun;
  };

  // Every gun has camouflage variants 1 to VariantCount.
  static constexpr int VariantCount = 3;

  // The guns in catalogue order.
  static std::span<const Entry> Guns();
  // The gun with exactly this name.
  static const Entry* Find(std::string_view name);

  // A pistol, for slot 2, exactly when the name contains "COLT" or "GLOCK".
  static bool IsPistol(std::string_view name);
  static GunSlot SlotOf(std::string_view name);
  // The selected-gun key of the gun's slot: "GunSelected_2" for a pistol, else "GunSelected_1".
  static PrefKey SelectedGunKey(std::string_view name);

  // In play any gun can be scoped except one whose name contains "GLOCK" or "COLT".
  static bool CanBeScoped(std::string_view name);
  // A scoped gun whose name contains "L96" or "M82" shows the full-screen sniper overlay.
  static bool ShowsSniperOverlay(std::string_view name);

  // The right-hand custom mount the gun sits on: 0 when the name contains "BENE" (tested
  // first), 1 when it contains "M870"; none means the equip point's default mount.
  static std::optional<int> CustomHandMount(std::string_view name);
};

} // namespace game
