#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/data/PrefKey.h"

// Every fixed key the game keeps in the preference store, named after its key text. Keys
// built from gun and soldier names (unlocks, camouflage) are made by the builders below.
namespace game::keys {

// Mission progress.
inline constexpr PrefKey CurrentBase = PrefKey::Int("CurrentBase");
inline constexpr PrefKey CurrentBaseLock = PrefKey::Int("CurrentBaseLock");
inline constexpr PrefKey CheckPoint = PrefKey::Int("CheckPoint");
inline constexpr PrefKey Kills = PrefKey::Int("Kills");
// Reads as empty while absent; the gameplay scene reads it with "RAKA" as its own fallback.
inline constexpr PrefKey BaseName = PrefKey::String("BaseName");
inline constexpr PrefKey BaseNumberCheck = PrefKey::Int("BaseNumberCheck");
inline constexpr PrefKey CurrentMission = PrefKey::String("CurrentMission");

// Loadout and selection.
inline constexpr PrefKey PlayerCharacter = PrefKey::String("PlayerCharacter");
inline constexpr PrefKey GunSelected_1 = PrefKey::String("GunSelected_1");
inline constexpr PrefKey GunSelected_2 = PrefKey::String("GunSelected_2");
inline constexpr PrefKey CharacterName = PrefKey::String("CharacterName");
inline constexpr PrefKey GunName = PrefKey::String("GunName");
inline constexpr PrefKey Scope = PrefKey::String("Scope");
inline constexpr PrefKey PlayerAvatar = PrefKey::Int("PlayerAvatar");
inline constexpr PrefKey Player = PrefKey::Int("Player");

// Experience.
inline constexpr PrefKey Experince = PrefKey::Int("Experince");
inline constexpr PrefKey LevelOfExperinced = PrefKey::Int("LevelOfExperinced");

// Graphics settings.
inline constexpr PrefKey QualityPreset = PrefKey::Int("QualityPreset");
inline constexpr PrefKey FPSPreset = PrefKey::Int("FPSPreset");
inline constexpr PrefKey AntiAlias = PrefKey::Int("Anti-Alias");
inline constexpr PrefKey TextureQuality = PrefKey::Int("TextureQuality");
inline constexpr PrefKey Bloom = PrefKey::Int("Bloom");
inline constexpr PrefKey Shadows = PrefKey::Int("Shadows");
inline constexpr PrefKey Weather = PrefKey::Int("Weather");
inline constexpr PrefKey TempQuality = PrefKey::Int("TempQuality");
inline constexpr PrefKey Change = PrefKey::String("Change");

// Sound settings.
inline constexpr PrefKey MasterSound = PrefKey::Int("MasterSound");
inline constexpr PrefKey UISound = PrefKey::Int("UISound");
inline constexpr PrefKey SFXSound = PrefKey::Int("SFXSound");
inline constexpr PrefKey MusicSound = PrefKey::Int("MusicSound");
inline constexpr PrefKey MasterVolume = PrefKey::Int("MasterVolume");
inline constexpr PrefKey UIVolume = PrefKey::Int("UIVolume");
inline constexpr PrefKey SFXVolume = PrefKey::Int("SFXVolume");
inline constexpr PrefKey MusicVolume = PrefKey::Int("MusicVolume");

// Control settings.
inline constexpr PrefKey AutoShooting = PrefKey::Int("AutoShooting");
inline constexpr PrefKey AimAssit = PrefKey::Int("AimAssit");
inline constexpr PrefKey QuickRun = PrefKey::Int("QuickRun");
inline constexpr PrefKey FixedJoy = PrefKey::Int("FixedJoy");
inline constexpr PrefKey HideProne = PrefKey::Int("HideProne");
inline constexpr PrefKey CameraSwipe = PrefKey::Int("CameraSwipe");
inline constexpr PrefKey AimSwipe = PrefKey::Int("AimSwipe");
// The gamepad stick's look speed, 5..100 (its slider starts at 5); 50 turns as fast as a
// finger dragging at the camera's swipe sensitivity would, and so does 0: never chosen
// (a store from before the stick had a speed of its own).
inline constexpr PrefKey StickLook = PrefKey::Int("StickLook");
// The aim key or button: 0 each press turns aiming on or off, 1 aims while it is held.
inline constexpr PrefKey AimMode = PrefKey::Int("AimMode");
// 1 turns the view down when the mouse or the stick goes up.
inline constexpr PrefKey InvertLook = PrefKey::Int("InvertLook");

// Start-up, profile and consent. "1stTime" cannot be an identifier, hence FirstTime.
inline constexpr PrefKey FirstTime = PrefKey::Int("1stTime");
inline constexpr PrefKey playerName = PrefKey::String("playerName");
inline constexpr PrefKey playerID = PrefKey::String("playerID");
inline constexpr PrefKey privacy = PrefKey::Int("privacy");
inline constexpr PrefKey rectset = PrefKey::Int("rectset");

// Hand-over between gameplay and the ad layer.
inline constexpr PrefKey Reward = PrefKey::String("Reward");

// Subtitle and caption settings. Never set, they read as the look the subtitles always
// had: the medium size step (0 small, 1 medium, 2 large) on the box's 80% background,
// without speaker names (0 off, 1 on) or sound captions (0 off, 1 on).
inline constexpr PrefKey SubtitleSize = PrefKey::Int("SubtitleSize", 1);
inline constexpr PrefKey SubtitleBackground = PrefKey::Int("SubtitleBackground", 80);
inline constexpr PrefKey SpeakerNames = PrefKey::Int("SpeakerNames");
inline constexpr PrefKey Captions = PrefKey::Int("Captions");

} // namespace game::keys

namespace game {

// Every fixed key above, in the order they are listed.
std::span<const PrefKey> AllFixedPrefKeys();
// Every key built from a catalogue name: for each gun in table order its "Lock", variant 1..3
// "Lock" and "Camos" keys, then each soldier's "Lock" key, then each control action's
// bindings, "Keys.<action>" and "Pad.<action>" (strings), on the devices it is bound on.
std::span<const PrefKey> AllNamedPrefKeys();
// The catalogued key with this exact text: a fixed key, or a key built from a gun or soldier
// name of the catalogue ("AK51Lock" is an int, "M4Camos" and "Keys.Crouch" strings). The returned text lives
// as long as the program.
std::optional<PrefKey> FindPrefKey(std::string_view text);

// The key families built from a name, by plain concatenation.
// name + "Lock": the gun or soldier is unlocked (int, 1 = unlocked).
std::string LockKey(std::string_view name);
// name + n + "Lock": camouflage variant n of the gun is unlocked (int). Variants are 1, 2 and 3;
// any other number throws std::out_of_range.
std::string VariantLockKey(std::string_view name, int variant);
// name + "Camos": texture name of the camouflage chosen for the gun (string).
std::string CamosKey(std::string_view name);

} // namespace game
