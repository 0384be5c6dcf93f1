/*
 * Records named events in memory and, once a file is open, as rows in an SQLite table. Open
 * prepares one insert statement that LogEvent binds, steps and resets for each event; a null `db`
 * means memory only. The dependency check does not touch the database: it posts a stored status
 * through AdThread.
 */
#include "platform/services/AnalyticsClient.h"

#include "platform/engine/Engine.h"
#include "platform/engine/EngineService.h"
#include "platform/engine/Log.h"
#include "platform/services/AdThread.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <stdexcept>

namespace services {
namespace {

constexpr std::size_t kLongestName = 100;
constexpr int kBusyTimeoutMs = 1000;

constexpr const char* kCreateSql =
    "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY, time TEXT NOT NULL, name TEXT NOT NULL)";
// The id is left out: as an INTEGER PRIMARY KEY it is assigned by SQLite.
constexpr const char* kInsertSql = "INSERT INTO events(time, name) VALUES(?1, ?2)";

std::string UtcNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  // Continues at the end of the seconds, padded to three digits: 7 milliseconds become ".007Z".
  std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
  return text;
}

int Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

} // namespace

REGISTER_ENGINE_SERVICE(AnalyticsClient, engine::service_order::kInput + 6);

// The statement is finalized before its connection is closed; SQLite accepts null for both, so a
// client that never opened a file needs no check.
AnalyticsClient::~AnalyticsClient() {
  sqlite3_finalize(insert);
  sqlite3_close_v2(db);
}

AnalyticsClient& AnalyticsClient::Current() {
  return engine::Engine::Current().Service<AnalyticsClient>();
}

// Drops any earlier connection first, so it can be called again with another file. Each failure
// after that goes through `refuse`, which leaves both pointers null and so puts LogEvent in
// memory-only mode.
bool AnalyticsClient::Open(const std::filesystem::path& file) {
  sqlite3_finalize(insert);
  sqlite3_close_v2(db);
  insert = nullptr;
  db = nullptr;
  auto refuse = [&](const std::string& why) {
    engine::Log::Error("analytics: " + file.string() + ": " + why + "; events are kept in memory only");
    sqlite3_finalize(insert);
    sqlite3_close_v2(db);
    insert = nullptr;
    db = nullptr;
    return false;
  };
  std::error_code ec;
  if (file.has_parent_path()) {
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
      return refuse("cannot create its directory: " + ec.message());
    }
  }
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a connection even when opening fails, which carries the message
    // and must still be closed. The message is copied into a string before `refuse` closes it.
    return refuse(db != nullptr ? sqlite3_errmsg(db) : "cannot open");
  }
  // Another connection's lock is waited out for up to 1000 ms before a statement fails as busy.
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Committed rows survive a crash or a kill: the log is written before each commit
  // returns; NORMAL keeps them through a crash of the game (not of the machine's power).
  if (Exec(db, "PRAGMA journal_mode=WAL") != SQLITE_OK || Exec(db, "PRAGMA synchronous=NORMAL") != SQLITE_OK ||
      Exec(db, kCreateSql) != SQLITE_OK) {
    return refuse(sqlite3_errmsg(db));
  }
  if (sqlite3_prepare_v3(db, kInsertSql, -1, SQLITE_PREPARE_PERSISTENT, &insert, nullptr) != SQLITE_OK) {
    return refuse(sqlite3_errmsg(db));
  }
  return true;
}

void AnalyticsClient::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  // Read now, so a later SetDependencyStatus does not change an answer already on its way.
  const DependencyStatus status = dependency;
  AdThread::Current().Post(0.0, token, [done = std::move(done), status] { done(status); });
}

void AnalyticsClient::LogEvent(std::string_view name) {
  // Checked before `collecting`, so a bad name throws even while collection is off. The limit
  // counts bytes, not characters: 100 pass, 101 do not.
  if (name.empty() || name.size() > kLongestName) {
    throw std::invalid_argument("an event name must have 1 to 100 bytes, not " + std::to_string(name.size()));
  }
  if (!collecting) {
    return;
  }
  Event event{UtcNow(), std::string(name)};
  // Added before the database is tried, so the event stays in memory if the insert below throws.
  events.push_back(event);
  if (db == nullptr) {
    return;
  }
  // SQLITE_STATIC makes SQLite use the text in place, so `event` must stay unchanged until the
  // bindings are cleared below.
  int rc = sqlite3_bind_text(insert, 1, event.time.c_str(), static_cast<int>(event.time.size()), SQLITE_STATIC);
  if (rc == SQLITE_OK) {
    rc = sqlite3_bind_text(insert, 2, event.name.c_str(), static_cast<int>(event.name.size()), SQLITE_STATIC);
  }
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(insert);
  }
  // The message is taken before the reset and clear calls, which can replace it. A finished insert
  // returns SQLITE_DONE, not SQLITE_OK.
  const std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db);
  sqlite3_reset(insert);
  sqlite3_clear_bindings(insert);
  if (!error.empty()) {
    throw std::runtime_error("analytics: cannot keep " + event.name + ": " + error);
  }
}

} // namespace services
