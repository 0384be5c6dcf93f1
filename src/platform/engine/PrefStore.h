#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class EngineContext;

// A stored preference: a 32-bit integer or a string.
using PrefValue = std::variant<std::int32_t, std::string>;

// The persistent preference store: every piece of progress and every setting.
// Keys are exact, case-sensitive strings. An absent key reads as the given default.
// Backed by an SQLite database (one table `prefs(key TEXT PRIMARY KEY, value)`);
// every set is committed before it returns, reads are served from memory.
class PrefStore {
public:
  // Opens (or creates) the database at `file`. Never fails: a file that cannot be
  // opened or is corrupt is logged, moved aside under a new name, and a fresh store
  // takes its place; if even that cannot be written the store lives in memory only.
  static std::unique_ptr<PrefStore> Open(const std::filesystem::path& file);
  // A store that keeps nothing on disk (tests, and the last resort of Open).
  static std::unique_ptr<PrefStore> InMemory();

  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // True when the value is committed (or the store keeps nothing on disk); false when
  // the file refused it (a full disk): the value is kept in memory and written again
  // with the next write that succeeds.
  bool SetInt(std::string_view key, std::int32_t value);
  bool SetString(std::string_view key, std::string_view value);
  // A key that holds the other type reads as the default.
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  // What the key holds, if anything (for tools and automation; the game never asks).
  std::optional<PrefValue> Find(std::string_view key) const;
  // Every key the store holds, with its value (a recording of a run keeps them).
  const std::map<std::string, PrefValue, std::less<>>& Values() const { return values; }

  // Why the last write the file refused was refused ("database or disk is full"), while
  // values wait to be written; nothing once every value is saved again.
  std::optional<std::string> SaveTrouble() const;
  // How many writes the file refused since the store was opened.
  std::uint64_t RefusedWrites() const { return refusedWrites; }
  // Writes again the values the file refused, without waiting for the next set (the
  // game calls it now and then while SaveTrouble() has a reason). A retry the file
  // still refuses is not logged again and does not count as a refused write. True when
  // every value is saved.
  bool RetryUnsaved();

  // True when values survive a restart (a database file is open).
  bool IsPersistent() const { return db != nullptr; }
  // The file given to Open, kept even when the store fell back to memory; empty for InMemory().
  const std::filesystem::path& File() const { return file; }

private:
  PrefStore() = default;
  bool Store(std::string_view key, const PrefValue& value);
  // Writes one row; false (and, unless `quiet`, logged and counted) when the database
  // refuses it.
  bool Write(std::string_view key, const PrefValue& value, bool quiet = false);
  // Writes the refused values in turn, stopping at the first the file refuses again.
  bool CatchUp(bool quiet);

  std::filesystem::path file;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  std::map<std::string, PrefValue, std::less<>> values;
  // Keys whose last write failed: the file holds an older value, so they are written
  // again with the next write that succeeds, and never skipped as unchanged.
  std::set<std::string, std::less<>> unsaved;
  std::string lastRefusal;
  std::uint64_t refusedWrites = 0;
  // The contexts this store is installed in, so that it can leave them when it goes.
  friend class EngineContext;
  std::vector<EngineContext*> servedContexts;
};

// The directory where saves live: `override` when given, else $XDG_DATA_HOME/commando,
// else ~/.local/share/commando.
std::filesystem::path DataDirectory(const std::filesystem::path& override = {});

// The store of the current engine's game (EngineContext::Current()). Until one is
// installed, an in-memory store of that context serves.
PrefStore& Prefs();
// Installs `store` in the current context (nullptr restores its in-memory one). A store
// destroyed while installed uninstalls itself.
void UsePrefs(PrefStore* store);

} // namespace engine
