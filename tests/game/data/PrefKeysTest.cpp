/*
 * Checks the names under which the game stores its preferences: the functions that build keys from
 * gun and soldier names, the lists of fixed and named keys, and the lookup from text back to a
 * typed key. Saved data is found by these exact texts, so the lookup cases write them out as
 * literals instead of using the constants. The catalogue tests go through both lists in full, and
 * the last test checks that a found key does not depend on the caller's text.
 */
#include "game/data/PrefKeys.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "game/data/GunCatalogue.h"

namespace game {
namespace {

// The builders only join text, so LockKey serves guns and soldiers alike.
TEST(KeyBuilders, ConcatenateNameAndSuffix) {
  EXPECT_EQ(LockKey("AK47"), "AK47Lock");
  EXPECT_EQ(LockKey("Male2"), "Male2Lock");
  EXPECT_EQ(CamosKey("COLT"), "COLTCamos");
  // Names ending in digits run straight into the variant number.
  EXPECT_EQ(VariantLockKey("AK5", 1), "AK51Lock");
  // "AK47" with variant 1 gives "AK471Lock": nothing separates the name from the number.
  EXPECT_EQ(VariantLockKey("AK47", 1), "AK471Lock");
  EXPECT_EQ(VariantLockKey("M870", 1), "M8701Lock");
  EXPECT_EQ(VariantLockKey("GLOCK", 3), "GLOCK3Lock");
}

// The range is enforced by an exception, not by clamping. 0 and 4 are the nearest values on either
// side of it, and 10 would add a second digit to the key.
TEST(KeyBuilders, RejectVariantsOutsideOneToThree) {
  for (int variant : {0, 4, -1, 10}) {
    SCOPED_TRACE(variant);
    EXPECT_THROW(VariantLockKey("AK5", variant), std::out_of_range);
  }
}

// Because the number follows the name directly, a new gun could clash with an old one: a gun named
// "AK51" would have the lock key "AK51Lock", which is already variant 1 of AK5. This test fails if
// the table ever gains such a pair.
TEST(KeyBuilders, NoTwoGunsOrVariantsShareAnUnlockKey) {
  std::set<std::string> seen;
  for (const GunCatalogue::Entry& gun : GunCatalogue::Guns()) {
    // insert reports false in second when the key was already there, so a failure prints the key
    // that is shared.
    EXPECT_TRUE(seen.insert(LockKey(gun.name)).second) << LockKey(gun.name);
    for (int variant = 1; variant <= GunCatalogue::VariantCount; ++variant) {
      EXPECT_TRUE(seen.insert(VariantLockKey(gun.name, variant)).second) << VariantLockKey(gun.name, variant);
    }
  }
}

TEST(KeyCatalogue, FixedKeysAreUniqueAndApartFromNamedKeys) {
  // The sets hold views of the key texts, not copies, so those texts must outlive the sets.
  std::set<std::string_view> fixed;
  for (const PrefKey& key : AllFixedPrefKeys()) {
    EXPECT_TRUE(fixed.insert(key.text).second) << key.text;
  }
  std::set<std::string_view> named;
  for (const PrefKey& key : AllNamedPrefKeys()) {
    EXPECT_TRUE(named.insert(key.text).second) << key.text;
    // The fixed set is complete by now, so each named key is checked against all fixed ones as
    // well as against the named ones before it. A text in both lists would give one stored value
    // two meanings.
    EXPECT_FALSE(fixed.contains(key.text)) << key.text;
  }
}

// A fresh install reads 0 for every int key and the empty string for every string key,
// but for the subtitle look, which reads as the medium size on an 80% background.
TEST(KeyCatalogue, EveryKeyReadsZeroOrEmptyOnAFreshStore) {
  // Ints whose absent value is not 0. A new key with another default has to be added here, or the
  // loop below fails on it.
  const std::map<std::string_view, int> notZero{{"SubtitleSize", 1}, {"SubtitleBackground", 80}};
  auto store = engine::PrefStore::InMemory();
  for (auto keys : {AllFixedPrefKeys(), AllNamedPrefKeys()}) {
    for (const PrefKey& key : keys) {
      SCOPED_TRACE(std::string(key.text));
      if (key.type == PrefType::Int) {
        const auto absent = notZero.find(key.text);
        // A key missing from the map is expected to read 0. "SubtitleBackground" is found there
        // and must read 80.
        EXPECT_EQ(GetValue(*store, key), engine::PrefValue(absent == notZero.end() ? 0 : absent->second));
      } else {
        EXPECT_EQ(GetValue(*store, key), engine::PrefValue(std::string()));
      }
    }
  }
}

// A text to look up and the type its key must have; without a type, the text must not be found at
// all.
struct LookupCase {
  std::string text;
  std::optional<PrefType> type;
};

void PrintTo(const LookupCase& c, std::ostream* out) {
  *out << '"' << c.text << '"';
}

class KeyLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(KeyLookup, FindsTheKeyAndItsType) {
  const LookupCase& c = GetParam();
  std::optional<PrefKey> key = FindPrefKey(c.text);
  // Found and expected must agree before either optional is used. After this line a found key
  // implies that c.type holds a value, so dereferencing it below is defined.
  ASSERT_EQ(key.has_value(), c.type.has_value());
  if (key) {
    // The returned key must carry the same text, so a lookup that ignored case or matched a part
    // of the name would fail.
    EXPECT_EQ(key->text, c.text);
    EXPECT_EQ(key->type, *c.type);
  }
}

// Every fixed key of the game, spelled and typed as the game stores it.
INSTANTIATE_TEST_SUITE_P(
    FixedKeys, KeyLookup,
    ::testing::Values(LookupCase{"CurrentBase", PrefType::Int}, LookupCase{"CurrentBaseLock", PrefType::Int},
                      LookupCase{"CheckPoint", PrefType::Int}, LookupCase{"Kills", PrefType::Int},
                      LookupCase{"BaseNumberCheck", PrefType::Int}, LookupCase{"PlayerAvatar", PrefType::Int},
                      LookupCase{"Player", PrefType::Int}, LookupCase{"Experince", PrefType::Int},
                      LookupCase{"LevelOfExperinced", PrefType::Int}, LookupCase{"QualityPreset", PrefType::Int},
                      LookupCase{"FPSPreset", PrefType::Int}, LookupCase{"Anti-Alias", PrefType::Int},
                      LookupCase{"TextureQuality", PrefType::Int}, LookupCase{"Bloom", PrefType::Int},
                      LookupCase{"Shadows", PrefType::Int}, LookupCase{"Weather", PrefType::Int},
                      LookupCase{"TempQuality", PrefType::Int}, LookupCase{"MasterSound", PrefType::Int},
                      LookupCase{"UISound", PrefType::Int}, LookupCase{"SFXSound", PrefType::Int},
                      LookupCase{"MusicSound", PrefType::Int}, LookupCase{"MasterVolume", PrefType::Int},
                      LookupCase{"UIVolume", PrefType::Int}, LookupCase{"SFXVolume", PrefType::Int},
                      LookupCase{"MusicVolume", PrefType::Int}, LookupCase{"AutoShooting", PrefType::Int},
                      LookupCase{"AimAssit", PrefType::Int}, LookupCase{"QuickRun", PrefType::Int},
                      LookupCase{"FixedJoy", PrefType::Int}, LookupCase{"HideProne", PrefType::Int},
                      LookupCase{"CameraSwipe", PrefType::Int}, LookupCase{"AimSwipe", PrefType::Int},
                      LookupCase{"1stTime", PrefType::Int}, LookupCase{"privacy", PrefType::Int},
                      LookupCase{"rectset", PrefType::Int}, LookupCase{"BaseName", PrefType::String},
                      LookupCase{"CurrentMission", PrefType::String}, LookupCase{"PlayerCharacter", PrefType::String},
                      LookupCase{"GunSelected_1", PrefType::String}, LookupCase{"GunSelected_2", PrefType::String},
                      LookupCase{"CharacterName", PrefType::String}, LookupCase{"GunName", PrefType::String},
                      LookupCase{"Scope", PrefType::String}, LookupCase{"Change", PrefType::String},
                      LookupCase{"playerName", PrefType::String}, LookupCase{"playerID", PrefType::String},
                      LookupCase{"Reward", PrefType::String}, LookupCase{"SubtitleSize", PrefType::Int},
                      LookupCase{"SubtitleBackground", PrefType::Int}, LookupCase{"SpeakerNames", PrefType::Int},
                      LookupCase{"Captions", PrefType::Int}));

// Keys put together from a name: gun locks with and without a variant, gun camouflage, soldier
// locks, and bindings under "Keys." and "Pad.". "M8703Lock" is M870 with variant 3, the highest
// variant allowed. Locks are ints, while camouflage and bindings are strings.
INSTANTIATE_TEST_SUITE_P(
    NamedKeys, KeyLookup,
    ::testing::Values(LookupCase{"AK5Lock", PrefType::Int}, LookupCase{"AK51Lock", PrefType::Int},
                      LookupCase{"M8703Lock", PrefType::Int}, LookupCase{"GLOCK3Lock", PrefType::Int},
                      LookupCase{"M4Camos", PrefType::String}, LookupCase{"GLOCKCamos", PrefType::String},
                      LookupCase{"Male1Lock", PrefType::Int}, LookupCase{"Girl2Lock", PrefType::Int},
                      LookupCase{"Keys.Crouch", PrefType::String}, LookupCase{"Keys.MoveForward", PrefType::String},
                      LookupCase{"Keys.Pause", PrefType::String}, LookupCase{"Pad.Fire", PrefType::String},
                      LookupCase{"Pad.LookStick", PrefType::String}, LookupCase{"Pad.Screenshot", PrefType::String}));

// Not keys of the game: other spellings, variants out of range, names outside the catalogue,
// camouflage for a soldier.
INSTANTIATE_TEST_SUITE_P(Unknown, KeyLookup,
                         ::testing::Values(LookupCase{"kills", std::nullopt}, LookupCase{"AntiAlias", std::nullopt},
                                           LookupCase{"AimAssist", std::nullopt},
                                           LookupCase{"Experience", std::nullopt}, LookupCase{"AK50Lock", std::nullopt},
                                           LookupCase{"AK54Lock", std::nullopt}, LookupCase{"RifleLock", std::nullopt},
                                           LookupCase{"Male1Camos", std::nullopt},
                                           LookupCase{"Male11Lock", std::nullopt}, LookupCase{"AK5", std::nullopt},
                                           LookupCase{"Lock", std::nullopt}, LookupCase{"", std::nullopt},
                                           // bindings of actions that device does not have, or no action
                                           LookupCase{"Keys.LookStick", std::nullopt},
                                           LookupCase{"Pad.LookLeft", std::nullopt},
                                           LookupCase{"Keys.Jump", std::nullopt}, LookupCase{"Keys.", std::nullopt}));

// PrefKey::text must refer to storage that lasts, not to the argument of FindPrefKey. A caller may
// therefore ask with a temporary string and keep the key.
TEST(KeyLookup, FoundKeyOutlivesTheTextItWasAskedWith) {
  std::optional<PrefKey> key;
  {
    std::string asked = "BENELLI2Lock";
    key = FindPrefKey(asked);
    // Overwrites the characters in place with the same length before the string goes away. A key
    // still pointing at them would then show x's here, instead of passing by luck on leftover
    // memory.
    asked.assign(asked.size(), 'x');
  }
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(key->text, "BENELLI2Lock");
}

} // namespace
} // namespace game
