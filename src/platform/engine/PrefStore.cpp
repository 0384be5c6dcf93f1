#include "platform/engine/PrefStore.h"

#include "platform/engine/EngineContext.h"
#include "platform/engine/Log.h"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

// Waiting this long for a lock held by another process beats losing the write.
constexpr int BusyTimeoutMs = 1000;

constexpr const char* CreateTableSql = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)";
constexpr const char* SelectAllSql = "SELECT key, value FROM prefs";
constexpr const char* UpsertSql = "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                                  "ON CONFLICT(key) DO UPDATE SET value = excluded.value";

// Companions SQLite keeps beside a database; they belong to it and travel with it.
constexpr const char* CompanionSuffixes[] = {"-wal", "-shm", "-journal"};

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  out.append(text);
  out += '"';
  return out;
}

// Why a database could not be used.
enum class Failure {
  None,
  // The file itself is the trouble (not a database, corrupt, foreign schema): set it aside.
  BadFile,
  // The file may be fine but cannot be used now (locked, disk full, read-only, I/O):
  // leave it untouched for the next run.
  Unavailable,
};

Failure Classify(int rc) {
  switch (rc & 0xff) {
  case SQLITE_BUSY:
  case SQLITE_LOCKED:
  case SQLITE_FULL:
  case SQLITE_NOMEM:
  case SQLITE_IOERR:
  case SQLITE_INTERRUPT:
  case SQLITE_READONLY:
    return Failure::Unavailable;
  default:
    return Failure::BadFile;
  }
}

struct Attempt {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  std::map<std::string, PrefValue, std::less<>> values;
  Failure failure = Failure::None;
  std::string error;
};

void CloseWithoutCheckpoint(sqlite3* db) {
  if (db == nullptr) {
    return;
  }
  // A file that failed its checks is kept exactly as found, its log included.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close_v2(db);
}

// Runs one statement to its first row; `firstText` receives that row's first column.
int RunOnce(sqlite3* db, const char* sql, std::string* firstText = nullptr) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    return rc;
  }
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW && firstText != nullptr) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    firstText->assign(text != nullptr ? text : "");
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

const char* TypeName(int type) {
  switch (type) {
  case SQLITE_INTEGER:
    return "integer";
  case SQLITE_FLOAT:
    return "real";
  case SQLITE_TEXT:
    return "text";
  case SQLITE_BLOB:
    return "blob";
  default:
    return "null";
  }
}

// Reads every row. Rows the game could not have written are skipped, not fatal.
int LoadRows(sqlite3* db, std::map<std::string, PrefValue, std::less<>>& values) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, SelectAllSql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    return rc;
  }
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const int keyType = sqlite3_column_type(stmt, 0);
    if (keyType != SQLITE_TEXT) {
      Log::Warning(std::string("preferences: skipped a row whose key is ") + TypeName(keyType) + ", not text");
      continue;
    }
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                    static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
    const int valueType = sqlite3_column_type(stmt, 1);
    if (valueType == SQLITE_INTEGER) {
      const sqlite3_int64 stored = sqlite3_column_int64(stmt, 1);
      constexpr sqlite3_int64 lo = std::numeric_limits<std::int32_t>::min();
      constexpr sqlite3_int64 hi = std::numeric_limits<std::int32_t>::max();
      const sqlite3_int64 clamped = stored < lo ? lo : (stored > hi ? hi : stored);
      if (clamped != stored) {
        Log::Warning("preferences: " + Quoted(key) + " holds " + std::to_string(stored) +
                     ", outside the 32-bit range; read as " + std::to_string(clamped));
      }
      values.insert_or_assign(std::move(key), static_cast<std::int32_t>(clamped));
    } else if (valueType == SQLITE_TEXT) {
      std::string text(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                       static_cast<std::size_t>(sqlite3_column_bytes(stmt, 1)));
      values.insert_or_assign(std::move(key), std::move(text));
    } else {
      Log::Warning("preferences: skipped " + Quoted(key) + ": it holds a " + TypeName(valueType) +
                   " value, neither integer nor text");
    }
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Opens `file`, checks it and reads it whole. On failure nothing is left open.
Attempt TryOpen(const std::filesystem::path& file) {
  Attempt a;
  auto fail = [&](int rc, const std::string& what, const std::string& detail = {}) {
    a.failure = Classify(rc);
    a.error = what + ": " + (!detail.empty() ? detail : a.db != nullptr ? sqlite3_errmsg(a.db) : sqlite3_errstr(rc));
    sqlite3_finalize(a.upsert);
    a.upsert = nullptr;
    CloseWithoutCheckpoint(a.db);
    a.db = nullptr;
    a.values.clear();
    return std::move(a);
  };

  int rc = sqlite3_open_v2(file.c_str(), &a.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    return fail(rc, "cannot open");
  }
  sqlite3_busy_timeout(a.db, BusyTimeoutMs);
  if (sqlite3_db_readonly(a.db, "main") == 1) {
    return fail(SQLITE_READONLY, "cannot open", "the file is read-only");
  }
  if ((rc = RunOnce(a.db, "SELECT count(*) FROM sqlite_master")) != SQLITE_OK) {
    return fail(rc, "cannot read the schema");
  }
  std::string check;
  if ((rc = RunOnce(a.db, "PRAGMA quick_check", &check)) != SQLITE_OK) {
    return fail(rc, "integrity check failed");
  }
  if (check != "ok") {
    // The report can run to a hundred lines; its start says enough for the log.
    constexpr std::size_t reportLength = 300;
    if (check.size() > reportLength) {
      check = check.substr(0, reportLength) + " ...";
    }
    return fail(SQLITE_CORRUPT, "integrity check failed", check);
  }
  // An existing table is read and checked before anything is written, so a file that
  // fails is set aside exactly as it was found.
  std::string tables;
  if ((rc = RunOnce(a.db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", &tables)) !=
      SQLITE_OK) {
    return fail(rc, "cannot read the schema");
  }
  const bool tableExists = tables != "0";
  if (!tableExists) {
    // Anything else under the name (a view, an index), or a database of something else
    // altogether, is not the store: it is set aside as found, before any write.
    std::string others;
    if ((rc = RunOnce(a.db, "SELECT count(*) FROM sqlite_master", &others)) != SQLITE_OK) {
      return fail(rc, "cannot read the schema");
    }
    std::string kind;
    if ((rc = RunOnce(a.db, "SELECT type FROM sqlite_master WHERE name = 'prefs'", &kind)) != SQLITE_OK) {
      return fail(rc, "cannot read the schema");
    }
    if (!kind.empty()) {
      return fail(SQLITE_CORRUPT, "not the store", "prefs is a " + kind + ", not a table");
    }
    if (others != "0") {
      return fail(SQLITE_CORRUPT, "not the store", "it holds " + others + " other objects and no prefs table");
    }
  }
  auto prepareUpsert = [&] {
    return sqlite3_prepare_v3(a.db, UpsertSql, -1, SQLITE_PREPARE_PERSISTENT, &a.upsert, nullptr);
  };
  if (tableExists) {
    if ((rc = LoadRows(a.db, a.values)) != SQLITE_OK) {
      return fail(rc, "cannot read the prefs table");
    }
    if ((rc = prepareUpsert()) != SQLITE_OK) {
      return fail(rc, "cannot prepare writes to the prefs table");
    }
  }
  std::string mode;
  if ((rc = RunOnce(a.db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) {
    return fail(rc, "cannot switch to write-ahead logging");
  }
  if (mode != "wal") {
    // Still safe against a killed process, only slower; not worth losing the file over.
    Log::Warning("preferences: " + file.string() + " stays in journal mode " + mode + ", not wal");
  }
  if ((rc = RunOnce(a.db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) {
    return fail(rc, "cannot set synchronous mode");
  }
  if (!tableExists) {
    if ((rc = RunOnce(a.db, CreateTableSql)) != SQLITE_OK) {
      return fail(rc, "cannot create the prefs table");
    }
    if ((rc = prepareUpsert()) != SQLITE_OK) {
      return fail(rc, "cannot prepare writes to the prefs table");
    }
  }
  return a;
}

bool PathExists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path out = path;
  out += suffix;
  return out;
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// A name beside `file` that neither it nor its companions use yet.
std::filesystem::path AsideName(const std::filesystem::path& file) {
  const std::filesystem::path base = WithSuffix(file, ".corrupt-" + UtcStamp());
  for (int n = 0;; ++n) {
    // A known GCC 12 false positive: optimising, it loses the bound on the length of this
    // short string's inlined copy and warns of a memcpy of up to 2^63 bytes.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wrestrict"
    const std::filesystem::path candidate = n == 0 ? base : WithSuffix(base, "-" + std::to_string(n));
#pragma GCC diagnostic pop
    bool taken = PathExists(candidate);
    for (const char* suffix : CompanionSuffixes) {
      taken = taken || PathExists(WithSuffix(candidate, suffix));
    }
    if (!taken) {
      return candidate;
    }
  }
}

// Moves `file` and its companions aside; returns the new name of the file, or an empty
// path when the file stays where it is.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
  const std::filesystem::path aside = AsideName(file);
  std::error_code ec;
  // The companions go first, the log before all: killed between two moves, the pages
  // that were only in the log are already beside the name the file takes, and the file
  // left in place is checked (and set aside) again on the next start.
  for (const char* suffix : CompanionSuffixes) {
    const std::filesystem::path companion = WithSuffix(file, suffix);
    if (!PathExists(companion)) {
      continue;
    }
    std::filesystem::rename(companion, WithSuffix(aside, suffix), ec);
    if (ec) {
      // Left behind, SQLite would replay it into the fresh file.
      Log::Error("preferences: cannot move " + companion.string() + " aside: " + ec.message());
      std::filesystem::remove(companion, ec);
      if (ec) {
        Log::Error("preferences: cannot remove " + companion.string() + ": " + ec.message());
        return {};
      }
    }
  }
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    Log::Error("preferences: cannot move " + file.string() + " aside: " + ec.message());
    return {};
  }
  return aside;
}

} // namespace

std::unique_ptr<PrefStore> PrefStore::InMemory() {
  return std::unique_ptr<PrefStore>(new PrefStore);
}

std::unique_ptr<PrefStore> PrefStore::Open(const std::filesystem::path& file) {
  std::unique_ptr<PrefStore> store = InMemory();
  store->file = file;
  const std::string memoryOnly = "; preferences are kept in memory only and will not be saved";
  if (file.empty()) {
    Log::Error("preferences: no file given" + memoryOnly);
    return store;
  }
  if (file.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
      Log::Error("preferences: cannot create the directory " + file.parent_path().string() + ": " + ec.message() +
                 memoryOnly);
      return store;
    }
  }

  Attempt attempt = TryOpen(file);
  if (attempt.failure == Failure::BadFile && PathExists(file)) {
    Log::Error("preferences: " + file.string() + " is unusable (" + attempt.error + ")");
    const std::filesystem::path aside = MoveAside(file);
    if (aside.empty()) {
      Log::Error("preferences: " + file.string() + " stays as it is" + memoryOnly);
      return store;
    }
    Log::Error("preferences: moved the unusable file to " + aside.string() + "; starting with fresh preferences");
    attempt = TryOpen(file);
  }
  if (attempt.failure != Failure::None) {
    Log::Error("preferences: " + file.string() + ": " + attempt.error + memoryOnly);
    return store;
  }
  store->db = attempt.db;
  store->upsert = attempt.upsert;
  store->values = std::move(attempt.values);
  return store;
}

PrefStore::~PrefStore() {
  while (!servedContexts.empty()) {
    servedContexts.back()->UsePrefs(nullptr);
  }
  if (db != nullptr) {
    std::size_t lost = 0;
    for (const std::string& key : unsaved) {
      lost += Write(key, values.find(key)->second) ? 0 : 1;
    }
    if (lost > 0) {
      Log::Error("preferences: " + std::to_string(lost) + " changed values could not be saved to " + file.string());
    }
  }
  sqlite3_finalize(upsert);
  sqlite3_close_v2(db);
}

bool PrefStore::SetInt(std::string_view key, std::int32_t value) {
  return Store(key, PrefValue(value));
}

bool PrefStore::SetString(std::string_view key, std::string_view value) {
  return Store(key, PrefValue(std::in_place_type<std::string>, value));
}

std::optional<std::string> PrefStore::SaveTrouble() const {
  if (unsaved.empty()) {
    return std::nullopt;
  }
  return lastRefusal;
}

std::int32_t PrefStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const auto it = values.find(key);
  if (it == values.end()) {
    return defaultValue;
  }
  const auto* value = std::get_if<std::int32_t>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto it = values.find(key);
  if (it == values.end()) {
    return std::string(defaultValue);
  }
  const auto* value = std::get_if<std::string>(&it->second);
  return value != nullptr ? *value : std::string(defaultValue);
}

std::optional<PrefValue> PrefStore::Find(std::string_view key) const {
  const auto it = values.find(key);
  if (it == values.end()) {
    return std::nullopt;
  }
  return it->second;
}

bool PrefStore::Store(std::string_view key, const PrefValue& value) {
  auto it = values.find(key);
  const auto pending = unsaved.find(key);
  if (it != values.end() && it->second == value && pending == unsaved.end()) {
    return true;
  }
  if (it == values.end()) {
    it = values.emplace(std::string(key), value).first;
  } else {
    it->second = value;
  }
  if (db == nullptr) {
    return true;
  }
  if (!Write(key, value)) {
    unsaved.emplace(key);
    return false;
  }
  if (pending != unsaved.end()) {
    unsaved.erase(pending);
  }
  // The database takes writes again: catch up with the ones it refused.
  CatchUp(false);
  return true;
}

bool PrefStore::RetryUnsaved() {
  if (db == nullptr || unsaved.empty()) {
    return unsaved.empty();
  }
  if (!CatchUp(true)) {
    return false;
  }
  Log::Info("preferences: every refused value is now saved to " + file.string());
  return true;
}

bool PrefStore::CatchUp(bool quiet) {
  while (!unsaved.empty()) {
    const auto next = unsaved.begin();
    if (!Write(*next, values.find(*next)->second, quiet)) {
      return false;
    }
    unsaved.erase(next);
  }
  return true;
}

bool PrefStore::Write(std::string_view key, const PrefValue& value, bool quiet) {
  // An empty view may carry a null pointer, which SQLite would store as NULL.
  auto bindText = [this](int index, std::string_view text) {
    return sqlite3_bind_text(upsert, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                             SQLITE_STATIC);
  };
  int rc = bindText(1, key);
  if (rc == SQLITE_OK) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
      rc = sqlite3_bind_int(upsert, 2, *number);
    } else {
      rc = bindText(2, std::get<std::string>(value));
    }
  }
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(upsert);
  }
  const bool saved = rc == SQLITE_DONE;
  if (!saved) {
    lastRefusal = sqlite3_errmsg(db);
  }
  if (!saved && !quiet) {
    ++refusedWrites;
    Log::Error("preferences: cannot save " + Quoted(key) + " to " + file.string() + ": " + lastRefusal);
  }
  sqlite3_reset(upsert);
  sqlite3_clear_bindings(upsert);
  return saved;
}

std::filesystem::path DataDirectory(const std::filesystem::path& override) {
  if (!override.empty()) {
    return override;
  }
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] != '\0') {
    const std::filesystem::path base(xdg);
    // A relative XDG_DATA_HOME is invalid and ignored.
    if (base.is_absolute()) {
      return base / "commando";
    }
  }
  std::filesystem::path home;
  if (const char* env = std::getenv("HOME"); env != nullptr && env[0] != '\0') {
    home = env;
  } else if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) {
    home = user->pw_dir;
  }
  if (home.empty()) {
    Log::Warning("preferences: no home directory; saving under the current directory");
    return std::filesystem::path("commando");
  }
  return home / ".local" / "share" / "commando";
}

PrefStore& Prefs() {
  return EngineContext::Current().Prefs();
}

void UsePrefs(PrefStore* store) {
  EngineContext::Current().UsePrefs(store);
}

} // namespace engine
