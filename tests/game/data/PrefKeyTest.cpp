/*
 * Checks how a typed preference key turns text into a value and how it reads and writes a store.
 * Parsing is tested from a table of cases. The access tests use the free functions that take a
 * key, and go to the store directly by text where they need to plant a value of the wrong type or
 * see what was really stored.
 */
#include "game/data/PrefKey.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/data/PrefKeys.h"

namespace game {
namespace {

struct ParseCase {
  PrefKey key;
  std::string text;
  // Empty when the text must be refused for a key of this type.
  std::optional<engine::PrefValue> value;
};

void PrintTo(const ParseCase& c, std::ostream* out) {
  *out << c.key.text << " \"" << c.text << '"';
}

class PrefKeyParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(PrefKeyParse, ReadsValuesTypedAsTheKey) {
  EXPECT_EQ(GetParam().key.Parse(GetParam().text), GetParam().value);
}

// An int must fill the whole text and fit 32 bits: 2147483647 is read, one more is refused, and so
// are "3x" and " 3". Empty text is no int but is a valid string.
INSTANTIATE_TEST_SUITE_P(
    Values, PrefKeyParse,
    ::testing::Values(ParseCase{keys::Kills, "3", 3}, ParseCase{keys::Kills, "-1", -1},
                      ParseCase{keys::Kills, "2147483647", 2147483647},
                      ParseCase{keys::Kills, "2147483648", std::nullopt}, ParseCase{keys::Kills, "3x", std::nullopt},
                      ParseCase{keys::Kills, " 3", std::nullopt}, ParseCase{keys::Kills, "", std::nullopt},
                      ParseCase{keys::Reward, "Respawn", std::string("Respawn")},
                      ParseCase{keys::Reward, "3", std::string("3")}, ParseCase{keys::Reward, "", std::string()}));

TEST(PrefKeyAccess, ReadsTheKeysAbsentValueUntilWritten) {
  auto store = engine::PrefStore::InMemory();
  constexpr PrefKey lives = PrefKey::Int("Lives", 3);
  constexpr PrefKey base = PrefKey::String("Base", "RAKA");
  EXPECT_EQ(GetInt(*store, lives), 3);
  EXPECT_EQ(GetString(*store, base), "RAKA");
  EXPECT_EQ(GetValue(*store, lives), engine::PrefValue(3));
  EXPECT_EQ(GetValue(*store, base), engine::PrefValue(std::string("RAKA")));

  // Zero and the empty text are real values: once they are stored, the reads give 0 and "" and no
  // longer fall back to 3 and "RAKA".
  SetInt(*store, lives, 0);
  SetString(*store, base, "");
  EXPECT_EQ(GetInt(*store, lives), 0);
  EXPECT_EQ(GetString(*store, base), "");
}

TEST(PrefKeyAccess, AValueOfTheOtherTypeReadsAsAbsent) {
  auto store = engine::PrefStore::InMemory();
  // Written by plain text to get past the key's type. The stored "3" is not converted, so the Int
  // key reads its absent value 0.
  store->SetString("Kills", "3");
  store->SetInt("Reward", 1);
  EXPECT_EQ(GetValue(*store, keys::Kills), engine::PrefValue(0));
  EXPECT_EQ(GetValue(*store, keys::Reward), engine::PrefValue(std::string()));
}

TEST(PrefKeyAccess, SetValueWritesOnlyTheKeysType) {
  auto store = engine::PrefStore::InMemory();
  // A value of the wrong type makes the call return false and leaves the key absent; nothing is
  // converted.
  EXPECT_FALSE(SetValue(*store, keys::Kills, std::string("3")));
  EXPECT_FALSE(SetValue(*store, keys::Reward, 1));
  EXPECT_EQ(store->Find("Kills"), std::nullopt);
  EXPECT_EQ(store->Find("Reward"), std::nullopt);

  EXPECT_TRUE(SetValue(*store, keys::Kills, 3));
  EXPECT_TRUE(SetValue(*store, keys::Reward, std::string("Respawn")));
  EXPECT_EQ(store->Find("Kills"), engine::PrefValue(3));
  EXPECT_EQ(store->Find("Reward"), engine::PrefValue(std::string("Respawn")));
}

} // namespace
} // namespace game
