/*
 * Checks a preference store kept in an SQLite file: what it reads back, what it does with damaged
 * files and refused writes, and where its directory is. Most tests write through the store and
 * then look at the same file through RawDb, a separate connection, or close the store and open it
 * again, so that values held only in memory cannot pass for saved ones. Captured log text tells
 * warnings about single rows from errors about the whole file or a write. The last tests cover the
 * store installed for the whole game and the environment variables that choose the data directory.
 */
#include "platform/engine/PrefStore.h"

#include "platform/engine/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <set>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream closes on return, so the bytes are handed over
// before a store opens the file.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A second connection to the file, as a tool outside the game would open it.
class RawDb {
public:
  // SQLite creates a missing database here, which lets a test prepare a file before any store has
  // opened it. After a failed open the handle is still used for the message and still closed by
  // the destructor.
  explicit RawDb(const fs::path& file) {
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
      ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db);
    }
  }
  ~RawDb() { sqlite3_close(db); }

  // One call may hold several statements separated by semicolons. SQLite allocates the error text,
  // so it is freed here; freeing null does nothing.
  void Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << (error != nullptr ? error : "?");
    }
    sqlite3_free(error);
  }

  // "typeof(value)" of the key's row, or "absent".
  std::string TypeOf(std::string_view key) { return Column("SELECT typeof(value) FROM prefs WHERE key = ?1", key); }
  // Numbers come back as text too, so 250 and "250" look alike here. TypeOf tells them apart.
  std::string ValueText(std::string_view key) { return Column("SELECT value FROM prefs WHERE key = ?1", key); }

  std::string Text(const std::string& sql) { return Column(sql, std::nullopt); }

  // A multiset keeps duplicates, so a key stored in two rows would show up twice. Keys are read by
  // length, which preserves a NUL inside them.
  std::multiset<std::string> Keys() {
    std::multiset<std::string> keys;
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key FROM prefs", -1, &stmt, nullptr), SQLITE_OK);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      keys.emplace(reinterpret_cast<const char*>(sqlite3_column_blob(stmt, 0)),
                   static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
    }
    sqlite3_finalize(stmt);
    return keys;
  }

private:
  // Returns the first column of the first row as text: "absent" without a row, an empty string for
  // NULL. The key is bound with its length, so one with a NUL inside is looked up whole. The
  // length of the result is asked for after the conversion to text, so it is the length of that
  // text.
  std::string Column(const std::string& sql, std::optional<std::string_view> key) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
      return {};
    }
    if (key) {
      sqlite3_bind_text(stmt, 1, key->data(), static_cast<int>(key->size()), SQLITE_TRANSIENT);
    }
    std::string out = "absent";
    if (sqlite3_step(stmt) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      out.assign(text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
    }
    sqlite3_finalize(stmt);
    return out;
  }

  sqlite3* db = nullptr;
};

// GoogleTest builds a new fixture for each test, so every test starts with its own directory and
// its own captured log.
class PrefStoreTest : public ::testing::Test {
protected:
  // For tests that need a store on disk; the one that expects a memory store calls PrefStore::Open
  // itself. It reads file at the time of the call, so a test can point it elsewhere first.
  std::unique_ptr<PrefStore> Open() {
    auto store = PrefStore::Open(file);
    EXPECT_TRUE(store->IsPersistent()) << log.Joined();
    return store;
  }

  // Names in the directory that start with "prefs.sqlite3.corrupt-".
  std::vector<fs::path> SetAside() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      // Companion files moved along with a database share its prefix. Leaving them out makes one
      // damaged database count as one entry.
      if (name.starts_with("prefs.sqlite3.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm") &&
          !name.ends_with("-journal")) {
        found.push_back(entry.path());
      }
    }
    return found;
  }

  // Skipped rows and clamped numbers are logged with "warning: " and so do not count.
  bool LoggedError() const { return log.Contains("error: "); }

  LogCapture log;
  testsupport::TempDir temp;
  // Built from temp, as file is built from dir, so these members must stay declared in this order.
  fs::path dir = temp.Root();
  fs::path file = dir / "prefs.sqlite3";
};

TEST_F(PrefStoreTest, AbsentKeysAndKeysOfTheOtherTypeReadAsDefaults) {
  auto onDisk = Open();
  auto inMemory = PrefStore::InMemory();
  // The memory store has to answer exactly like the file store, since it takes over when the
  // directory cannot be made.
  for (PrefStore* store : {onDisk.get(), inMemory.get()}) {
    SCOPED_TRACE(store->IsPersistent() ? "file store" : "memory store");
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetInt("missing", 42), 42);
    // Even the lowest integer works as a default, so no number can serve as a hidden mark for a
    // missing key.
    EXPECT_EQ(store->GetInt("missing", std::numeric_limits<std::int32_t>::min()),
              std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(store->Find("missing").has_value());

    store->SetInt("number", 5);
    store->SetString("text", "five");
    EXPECT_EQ(store->GetString("number"), "");
    EXPECT_EQ(store->GetString("number", "d"), "d");
    EXPECT_EQ(store->GetInt("text"), 0);
    EXPECT_EQ(store->GetInt("text", 9), 9);
    // A string that looks like a number is still a string.
    store->SetString("digits", "17");
    EXPECT_EQ(store->GetInt("digits", -1), -1);
    // Keys are case-sensitive.
    EXPECT_EQ(store->GetInt("Number", -1), -1);
  }
  EXPECT_FALSE(LoggedError()) << log.Joined();
}

TEST_F(PrefStoreTest, SetOfTheOtherTypeReplacesTheValueInItsRow) {
  {
    auto store = Open();
    store->SetInt("toString", 10);
    store->SetString("toInt", "ten");
    RawDb raw(file);
    EXPECT_EQ(raw.TypeOf("toString"), "integer");
    EXPECT_EQ(raw.TypeOf("toInt"), "text");

    store->SetString("toString", "10");
    store->SetInt("toInt", 10);
    EXPECT_EQ(store->Find("toString"), PrefValue("10"s));
    EXPECT_EQ(store->GetInt("toString", -1), -1);
    EXPECT_EQ(store->Find("toInt"), PrefValue(10));
    EXPECT_EQ(store->GetString("toInt", "none"), "none");
    EXPECT_EQ(raw.TypeOf("toString"), "text");
    EXPECT_EQ(raw.TypeOf("toInt"), "integer");
    // Two keys, two rows: a change of type must replace the old value and not add a second row
    // beside it.
    EXPECT_EQ(raw.Keys(), (std::multiset<std::string>{"toInt", "toString"}));
  }
  auto reopened = Open();
  EXPECT_EQ(reopened->Find("toString"), PrefValue("10"s));
  EXPECT_EQ(reopened->Find("toInt"), PrefValue(10));
}

TEST_F(PrefStoreTest, EachSetIsCommittedBeforeItReturns) {
  auto store = Open();
  store->SetInt("coins", 250);
  store->SetString("soldier", "Ranger");
  // Another reader sees the values while the game still holds the file open.
  RawDb raw(file);
  EXPECT_EQ(raw.ValueText("coins"), "250");
  EXPECT_EQ(raw.ValueText("soldier"), "Ranger");
  // With a write-ahead log another connection can read while the store keeps the file open. New
  // commits sit in the "-wal" companion until they are copied into the main file.
  EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
}

TEST_F(PrefStoreTest, ValuesSurviveReopening) {
  const std::vector<std::pair<std::string, PrefValue>> cases = {
      {"int/zero", 0},
      {"int/negative", -1},
      {"int/min", std::numeric_limits<std::int32_t>::min()},
      {"int/max", std::numeric_limits<std::int32_t>::max()},
      {"string/empty", ""s},
      {"string/plain", "Ranger"s},
      {"string/unicode", "Gewehr \u2713 \u65e5\u672c"s},
      {"string/embedded nul", "a\0b"s},
      {"string/lines", "one\ntwo\r\n"s},
      {"string/long", std::string(100000, 'x')},
  };
  {
    auto store = Open();
    for (const auto& [key, value] : cases) {
      // The setter follows the type held in the variant, so every case is written through the call
      // meant for it.
      std::visit(
          [&, &key = key](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::int32_t>) {
              store->SetInt(key, v);
            } else {
              store->SetString(key, v);
            }
          },
          value);
    }
    // A default-constructed view points nowhere; it still means the empty string.
    store->SetString("string/empty view", std::string_view());
    // An empty key is a key like any other and gets a row of its own, read back below as "".
    store->SetInt(std::string_view(), 5);
    store->SetInt("overwritten", 1);
    store->SetInt("overwritten", 2);
  }
  auto store = Open();
  for (const auto& [key, value] : cases) {
    EXPECT_EQ(store->Find(key), value) << key;
  }
  // SQLite stores a null text pointer as NULL, and a NULL value is skipped with a warning on
  // loading. This line and the warning check below would both notice if the view's null pointer
  // reached the database.
  EXPECT_EQ(store->Find("string/empty view"), PrefValue(""s));
  EXPECT_EQ(store->Find(""), PrefValue(5));
  EXPECT_EQ(store->GetInt("overwritten"), 2);
  EXPECT_EQ(RawDb(file).TypeOf("string/empty"), "text");
  EXPECT_FALSE(log.Contains("warning: ") || LoggedError()) << log.Joined();
}

TEST_F(PrefStoreTest, KeysAreStoredAndReadBackExactly) {
  // Many neighbours here would become one key if the store trimmed, ignored case, matched patterns
  // or stopped at a NUL. Each key gets its index as value, so a merge shows: with case ignored,
  // "key" (9) would read back as 11, the number of "KEY".
  const std::vector<std::string> keys = {
      "it's",
      "\"double\"",
      " padded key ",
      "two  spaces",
      "'); DROP TABLE prefs; --",
      "x' OR '1'='1",
      "key = ?1",
      "%",
      "_",
      "key",
      "Key",
      "KEY",
      "",
      "tab\tnew\nline",
      "\u00fcn\u00efc\u00f8d\u00e9",
      "nul\0inside"s,
      "nul\0inside2"s,
  };
  {
    auto store = Open();
    for (std::size_t i = 0; i < keys.size(); ++i) {
      store->SetInt(keys[i], static_cast<std::int32_t>(i));
      store->SetString(keys[i] + "#s", keys[i]);
    }
  }
  auto store = Open();
  std::multiset<std::string> expected;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(store->GetInt(keys[i], -1), static_cast<std::int32_t>(i)) << i;
    EXPECT_EQ(store->GetString(keys[i] + "#s"), keys[i]) << i;
    expected.insert(keys[i]);
    expected.insert(keys[i] + "#s");
  }
  // 17 keys with two rows each make 34 rows, and no more.
  EXPECT_EQ(RawDb(file).Keys(), expected);
}

TEST_F(PrefStoreTest, TamperedRowsAreSkippedOrClamped) {
  {
    RawDb raw(file);
    // A column declared without a type keeps the type of whatever is inserted, and SQLite allows
    // NULL in a TEXT primary key. That is how every one of these odd rows gets in.
    raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
             "INSERT INTO prefs VALUES('real', 1.5), ('blob', x'00ff'), ('null', NULL), (NULL, 3),"
             "('huge', 5000000000), ('tiny', -5000000000), ('edge', 2147483647), ('kept', 'yes');");
  }
  auto store = Open();
  for (const char* key : {"real", "blob", "null"}) {
    EXPECT_FALSE(store->Find(key).has_value()) << key;
    EXPECT_EQ(log.Count("warning: preferences: skipped \""s + key + "\""), 1u) << log.Joined();
  }
  EXPECT_EQ(log.Count("warning: preferences: skipped a row whose key is null"), 1u) << log.Joined();
  // 5000000000 is above the 32-bit limit of 2147483647 and is cut down to it; tiny is raised to
  // the lower limit in the same way.
  EXPECT_EQ(store->Find("huge"), PrefValue(std::numeric_limits<std::int32_t>::max()));
  EXPECT_EQ(store->Find("tiny"), PrefValue(std::numeric_limits<std::int32_t>::min()));
  // Two warnings for three large values: edge lies exactly on the limit and is still in range.
  EXPECT_EQ(log.Count("outside the 32-bit range"), 2u) << log.Joined();
  EXPECT_EQ(store->Find("edge"), PrefValue(std::numeric_limits<std::int32_t>::max()));
  EXPECT_EQ(store->Find("kept"), PrefValue("yes"s));
  EXPECT_FALSE(LoggedError()) << log.Joined();
  // Bad rows cost only themselves; the file stays in use.
  EXPECT_TRUE(SetAside().empty());

  // The game's own write takes the skipped row over.
  store->SetInt("real", 2);
  EXPECT_EQ(RawDb(file).TypeOf("real"), "integer");
}

TEST_F(PrefStoreTest, UnusableFileIsSetAsideAndAFreshStoreTakesItsPlace) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  const std::vector<Case> cases = {
      {"garbage bytes",
       [](const fs::path& f) {
         std::string bytes;
         for (int i = 0; i < 8192; ++i) {
           // Gives the same bytes on each run, beginning 7, 138, 18, which already differs from
           // the text an SQLite file has to start with.
           bytes += static_cast<char>((i * 131 + 7) % 251);
         }
         WriteBytes(f, bytes);
         // Its companion log goes with it: left behind it would be replayed into the fresh file.
         WriteBytes(fs::path(f.string() + "-wal"), "not a log either");
       }},
      {"truncated database",
       [](const fs::path& f) {
         {
           auto store = PrefStore::Open(f);
           // 500 values of 200 bytes are about 100000 bytes, so cutting the file in half is sure
           // to take away pages that are needed. The inner scope closes the store before the cut.
           for (int i = 0; i < 500; ++i) {
             store->SetString("row/" + std::to_string(i), std::string(200, 'r'));
           }
         }
         fs::resize_file(f, fs::file_size(f) / 2);
       }},
      {"damaged key index",
       [](const fs::path& f) {
         {
           auto store = PrefStore::Open(f);
           for (int i = 0; i < 500; ++i) {
             store->SetInt("row/" + std::to_string(i) + std::string(100, 'k'), i);
           }
         }
         // Only the index over the keys is hit: the table itself still reads back whole.
         RawDb raw(f);
         // The table has a single index, the one SQLite makes for the primary key, so the first
         // row found is the right one.
         const long page = std::stol(raw.Text("SELECT rootpage FROM sqlite_master WHERE type = 'index'"));
         const long pageSize = std::stol(raw.Text("PRAGMA page_size"));
         std::fstream out(f, std::ios::binary | std::ios::in | std::ios::out);
         // Pages are numbered from 1, so page 3 with 4096-byte pages starts at 8192 and the damage
         // at 8200. The first 8 bytes of the page header stay as they were.
         out.seekp((page - 1) * pageSize + 8);
         out << std::string(200, '\x5a');
       }},
      {"foreign prefs table",
       [](const fs::path& f) { RawDb(f).Exec("CREATE TABLE prefs(name TEXT, amount INTEGER)"); }},
      {"prefs table without its primary key",
       [](const fs::path& f) {
         // The column names fit, but nothing here keeps a key to a single row.
         RawDb(f).Exec("CREATE TABLE prefs(key, value); INSERT INTO prefs VALUES('row/0', 1)");
       }},
      {"prefs is a view, not a table",
       [](const fs::path& f) {
         // A plain view can be read like the table but not written to.
         RawDb(f).Exec("CREATE TABLE t(key, value); INSERT INTO t VALUES('row/0', 1);"
                       "CREATE VIEW prefs AS SELECT key, value FROM t");
       }},
      {"database of something else",
       [](const fs::path& f) {
         // Without a prefs table this is another program's database, so the store leaves it alone
         // and does not add its own table to it.
         RawDb(f).Exec("CREATE TABLE scores(name, points); INSERT INTO scores VALUES('a', 1)");
       }},
      {"directory in the way", [](const fs::path& f) { fs::create_directory(f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from an empty directory keeps the set-aside file of one case out of the count of
    // the next.
    fs::remove_all(dir);
    fs::create_directories(dir);
    c.make(file);
    const bool isFile = fs::is_regular_file(file);
    const std::string original = isFile ? ReadBytes(file) : "";
    // Preparing a case may itself open a store, so its messages are dropped before the open under
    // test.
    log.Clear();

    auto store = Open();
    EXPECT_TRUE(log.Contains("error: preferences: " + file.string() + " is unusable")) << log.Joined();
    const auto aside = SetAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(log.Contains(aside[0].string())) << log.Joined();
    // Kept byte for byte, for whoever wants to look into it.
    if (isFile) {
      EXPECT_TRUE(ReadBytes(aside[0]) == original);
    }
    if (std::string_view(c.name) == "garbage bytes") {
      EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), "not a log either");
    }

    // Several of the unusable files did hold row/0. Nothing may be carried over from them.
    EXPECT_FALSE(store->Find("row/0").has_value());
    store->SetInt("fresh", 1);
    // Closing first makes the reopening a real one: the replacement has to load without errors and
    // without being set aside in turn.
    store.reset();
    log.Clear();
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("fresh"), 1);
    EXPECT_FALSE(LoggedError()) << log.Joined();
    EXPECT_EQ(SetAside().size(), 1u);
  }
}

TEST_F(PrefStoreTest, EarlierSetAsideFileIsNeverOverwritten) {
  // Names carry the time to the second; of three files set aside within milliseconds
  // at least two share a second, and so must get different names some other way.
  std::set<std::string> contents;
  for (const char* garbage : {"first bad file", "second bad file", "third bad file"}) {
    // Each pass overwrites the good database left by the pass before, whose store was closed at
    // the end of the loop body.
    WriteBytes(file, std::string(garbage) + std::string(600, '!'));
    contents.insert(ReadBytes(file));
    auto store = Open();
    ASSERT_TRUE(store->IsPersistent());
  }
  std::set<std::string> found;
  // The names depend on the clock, so the files are compared by content. One overwritten file
  // would leave two contents where three are expected.
  for (const fs::path& path : SetAside()) {
    found.insert(ReadBytes(path));
  }
  EXPECT_EQ(found, contents);
}

TEST_F(PrefStoreTest, DirectoryThatCannotBeCreatedGivesAMemoryStore) {
  // A regular file in the middle of the path stops the directory from being made even for a user
  // whom permissions do not stop.
  WriteBytes(dir / "blocker", "a file where a directory should be");
  const fs::path unreachable = dir / "blocker" / "saves" / "prefs.sqlite3";

  auto store = PrefStore::Open(unreachable);
  EXPECT_FALSE(store->IsPersistent());
  // The store still reports the path it was asked for, although it keeps nothing there.
  EXPECT_EQ(store->File(), unreachable);
  EXPECT_TRUE(log.Contains("error: preferences: cannot create the directory")) << log.Joined();
  store->SetInt("coins", 3);
  store->SetString("name", "Ranger");
  EXPECT_EQ(store->GetInt("coins"), 3);
  EXPECT_EQ(store->GetString("name"), "Ranger");
  EXPECT_EQ(ReadBytes(dir / "blocker"), "a file where a directory should be");
}

TEST_F(PrefStoreTest, MissingParentDirectoriesAreCreated) {
  file = dir / "deep" / "er" / "prefs.sqlite3";
  // The temporary store is closed at the end of this statement, so the next line reads from the
  // file.
  Open()->SetInt("coins", 8);
  EXPECT_EQ(Open()->GetInt("coins"), 8);
}

TEST_F(PrefStoreTest, FailedWriteIsLoggedKeptInMemoryAndSavedByTheNextGoodWrite) {
  auto store = Open();
  // medals has a row before the triggers exist and coins has none, so both a known and a new key
  // meet the refusal.
  store->SetInt("medals", 1);
  RawDb raw(file);
  // Stands in for a disk that refuses writes.
  raw.Exec("CREATE TRIGGER refuseInsert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'disk refused'); END;"
           "CREATE TRIGGER refuseUpdate BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'disk refused'); END;");

  // A write the file refused says so, and the store says why until it is saved.
  EXPECT_FALSE(store->SetInt("coins", 100));
  EXPECT_FALSE(store->SetInt("medals", 2));
  EXPECT_EQ(store->RefusedWrites(), 2u);
  EXPECT_NE(store->SaveTrouble().value_or("").find("disk refused"), std::string::npos);
  EXPECT_EQ(log.Count("error: preferences: cannot save \"coins\""), 1u) << log.Joined();
  EXPECT_EQ(log.Count("error: preferences: cannot save \"medals\""), 1u) << log.Joined();
  // From here memory is ahead of the file: 100 and 2 in the store, no row and 1 on disk.
  EXPECT_EQ(store->GetInt("coins"), 100);
  EXPECT_EQ(store->GetInt("medals"), 2);
  EXPECT_EQ(raw.TypeOf("coins"), "absent");
  EXPECT_EQ(raw.ValueText("medals"), "1");

  // Setting the same value again is not skipped: the file does not hold it yet.
  store->SetInt("coins", 100);
  EXPECT_EQ(log.Count("error: preferences: cannot save \"coins\""), 2u) << log.Joined();

  raw.Exec("DROP TRIGGER refuseInsert; DROP TRIGGER refuseUpdate;");
  // Only coins is set, but the write that succeeds also brings medals along, the other value still
  // waiting.
  EXPECT_TRUE(store->SetInt("coins", 100));
  EXPECT_FALSE(store->SaveTrouble().has_value());
  EXPECT_EQ(raw.ValueText("coins"), "100");
  EXPECT_EQ(raw.ValueText("medals"), "2");
  // Three refused sets, three errors: coins, medals and coins again. The good write adds none.
  EXPECT_EQ(log.Count("error: "), 3u) << log.Joined();
}

TEST_F(PrefStoreTest, RefusedValuesAreSavedByARetryOnceTheFileTakesWritesAgain) {
  auto store = Open();
  store->SetInt("medals", 1);
  RawDb raw(file);
  raw.Exec("CREATE TRIGGER refuseInsert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'disk refused'); END;"
           "CREATE TRIGGER refuseUpdate BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'disk refused'); END;");
  EXPECT_FALSE(store->SetInt("coins", 100));
  EXPECT_FALSE(store->SetString("name", "Ranger"));

  // While the file still refuses, a retry saves nothing, and is neither logged again nor
  // counted as another refused write.
  EXPECT_FALSE(store->RetryUnsaved());
  EXPECT_FALSE(store->RetryUnsaved());
  // Still the two refused sets from above, after two retries.
  EXPECT_EQ(store->RefusedWrites(), 2u);
  EXPECT_EQ(log.Count("error: "), 2u) << log.Joined();
  EXPECT_TRUE(store->SaveTrouble().has_value());

  // Space comes back: the next retry saves every value without another set.
  raw.Exec("DROP TRIGGER refuseInsert; DROP TRIGGER refuseUpdate;");
  EXPECT_TRUE(store->RetryUnsaved());
  EXPECT_FALSE(store->SaveTrouble().has_value());
  EXPECT_EQ(raw.ValueText("coins"), "100");
  EXPECT_EQ(raw.ValueText("name"), "Ranger");
  // With nothing left to save, a retry reports success.
  EXPECT_TRUE(store->RetryUnsaved());
}

TEST_F(PrefStoreTest, KilledWriterLosesNoCompletedSet) {
  // The number of sets is far above the kill point, so the child should still be writing when the
  // signal arrives.
  constexpr std::int32_t setCount = 200000;
  constexpr std::size_t killAfter = 3000;
  auto key = [](std::int32_t i) { return "kill/" + std::to_string(i); };
  // Each value follows from its index and the types alternate: 4 gives the number 12, 5 gives the
  // string "v5". A value stored under the wrong key would not match.
  auto expected = [](std::int32_t i) { return i % 2 == 0 ? PrefValue(i * 3) : PrefValue("v" + std::to_string(i)); };

  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child leaves only through _exit, which runs no destructors, so it cannot delete the
  // temporary directory the parent still needs. Codes 2 and 3 show up in the status message if it
  // ends early.
  if (child == 0) {
    close(pipeFds[0]);
    auto store = PrefStore::Open(file);
    if (!store->IsPersistent()) {
      _exit(2);
    }
    for (std::int32_t i = 0; i < setCount; ++i) {
      const PrefValue value = expected(i);
      if (const auto* n = std::get_if<std::int32_t>(&value)) {
        store->SetInt(key(i), *n);
      } else {
        store->SetString(key(i), std::get<std::string>(value));
      }
      // The set has returned: tell the parent.
      if (write(pipeFds[1], &i, sizeof i) != sizeof i) {
        _exit(3);
      }
    }
    _exit(0);
  }
  // As long as the parent held its own write end open, the read loop would never see the end of
  // the pipe.
  close(pipeFds[1]);

  std::vector<std::int32_t> reported;
  std::int32_t index = 0;
  bool killed = false;
  // Reading goes on after the kill, because indices the child had already sent are still in the
  // pipe and those sets must be checked too.
  while (read(pipeFds[0], &index, sizeof index) == sizeof index) {
    reported.push_back(index);
    if (!killed && reported.size() == killAfter) {
      ASSERT_EQ(kill(child, SIGKILL), 0);
      killed = true;
    }
  }
  close(pipeFds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
  ASSERT_GE(reported.size(), killAfter);
  ASSERT_LT(reported.size(), static_cast<std::size_t>(setCount));

  auto store = Open();
  EXPECT_FALSE(LoggedError()) << log.Joined();
  EXPECT_TRUE(SetAside().empty());
  for (std::size_t i = 0; i < reported.size(); ++i) {
    // Indices arrive without gaps, so the count of reports is also the index of the first set that
    // was not reported: 3100 reports cover 0 to 3099, leaving 3100 in flight.
    ASSERT_EQ(reported[i], static_cast<std::int32_t>(i));
    ASSERT_EQ(store->Find(key(reported[i])), expected(reported[i])) << "set " << reported[i] << " was lost";
  }
  // The set in flight when the child died may or may not have landed, whole; none after it began.
  const auto last = static_cast<std::int32_t>(reported.size());
  if (const auto inFlight = store->Find(key(last))) {
    EXPECT_EQ(*inFlight, expected(last));
  }
  EXPECT_FALSE(store->Find(key(last + 1)).has_value());
  // The file recovered after the kill must also take new writes.
  store->SetInt("after", 1);
  EXPECT_EQ(RawDb(file).ValueText("after"), "1");
}

TEST(PrefsTest, InstalledStoreServesTheGame) {
  // Nothing is installed yet, so this goes to the fallback store; 7 is the mark that identifies it
  // later.
  Prefs().SetInt("prefsTest/fallback", 7);
  {
    auto installed = PrefStore::InMemory();
    UsePrefs(installed.get());
    EXPECT_EQ(&Prefs(), installed.get());
    // An installed store replaces the fallback entirely: its own missing key reads as 0, not as
    // the fallback's 7.
    EXPECT_EQ(Prefs().GetInt("prefsTest/fallback"), 0);
    UsePrefs(nullptr);
    EXPECT_EQ(Prefs().GetInt("prefsTest/fallback"), 7);
    // A store that goes away while installed leaves the fallback serving, not a dangling one.
    UsePrefs(installed.get());
  }
  EXPECT_EQ(Prefs().GetInt("prefsTest/fallback"), 7);
}

// Environment variables belong to the whole process, so both are saved before each test and put
// back afterwards.
class DataDirectoryTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
      const char* value = std::getenv(name);
      // An unset variable is kept as nullopt, apart from one set to an empty string, and the text
      // is copied because later changes to the environment may invalidate the pointer.
      saved.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved) {
      Set(name, value);
    }
  }
  // No value means the variable is removed, not set to empty; an existing value is overwritten.
  static void Set(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }

  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(DataDirectoryTest, OverrideThenXdgDataHomeThenHome) {
  struct Case {
    const char* name;
    fs::path override;
    std::optional<std::string> xdg;
    fs::path expected;
  };
  // An empty override means none was given. A relative override is taken as it is, while a
  // relative XDG_DATA_HOME falls through to HOME: "xdg/data" leads to
  // /home/soldier/.local/share/commando.
  const std::vector<Case> cases = {
      {"override wins", "/saves/here", "/xdg/data", "/saves/here"},
      {"relative override kept", "saves", "/xdg/data", "saves"},
      {"absolute XDG_DATA_HOME", {}, "/xdg/data", "/xdg/data/commando"},
      {"relative XDG_DATA_HOME ignored", {}, "xdg/data", "/home/soldier/.local/share/commando"},
      {"empty XDG_DATA_HOME ignored", {}, "", "/home/soldier/.local/share/commando"},
      {"no XDG_DATA_HOME", {}, std::nullopt, "/home/soldier/.local/share/commando"},
  };
  Set("HOME", "/home/soldier");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set anew for each case, so no case sees the value of the one before.
    Set("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(DataDirectory(c.override), c.expected);
  }
}

} // namespace
} // namespace engine
