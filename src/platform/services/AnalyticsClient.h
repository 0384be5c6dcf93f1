#pragma once

#include "platform/engine/FrameSystem.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace services {

// The analytics client: the game sends it named events, and it keeps each one, with
// the time it was sent, in an SQLite database in the data directory
// (`analytics.sqlite3`, one table `events(id INTEGER PRIMARY KEY, time TEXT, name TEXT)`,
// the time in UTC as "2026-12-25T01:02:03.456Z"). Every event is committed before
// LogEvent returns (write-ahead log, as the preference store does), so a crash loses
// none that was sent. Until a file is opened (tests), events are kept in memory only.
//
// Events are kept only while collection is enabled; it starts disabled and the game
// enables it once the dependency check reports the client available.
class AnalyticsClient final : public engine::FrameSystem {
public:
  // The dependency check's answers, 0 when the client can run.
  enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdaterequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
  };

  struct Event {
    std::string time;
    std::string name;
  };

  AnalyticsClient() = default;
  ~AnalyticsClient() override;
  AnalyticsClient(const AnalyticsClient&) = delete;
  AnalyticsClient& operator=(const AnalyticsClient&) = delete;

  // The running engine's.
  static AnalyticsClient& Current();

  // Keeps the events in `file` from now on (creating it and its directory). False,
  // logged, when it cannot: the events then stay in memory for the run.
  bool Open(const std::filesystem::path& file);
  bool IsPersistent() const { return db != nullptr; }

  // Checks what the client needs and reports the result on the networks' thread
  // (AdThread) with the next frame. Everything it needs is part of the game, so it
  // reports Available unless told otherwise (SetDependencyStatus, for tests).
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done);
  void SetDependencyStatus(DependencyStatus status) { dependency = status; }

  // From any thread.
  void SetAnalyticsCollectionEnabled(bool on) { collecting = on; }
  bool CollectionEnabled() const { return collecting; }

  // Sends the event `name`, without parameters. A name that is empty or longer than 100
  // bytes is refused with std::invalid_argument; a database that refuses the row throws
  // std::runtime_error (the event is still kept in memory).
  void LogEvent(std::string_view name);

  // The events kept this run, in order.
  const std::vector<Event>& Events() const { return events; }

private:
  sqlite3* db = nullptr;
  sqlite3_stmt* insert = nullptr;
  std::atomic<bool> collecting{false};
  std::atomic<DependencyStatus> dependency{DependencyStatus::Available};
  std::vector<Event> events;
  std::shared_ptr<int> token = std::make_shared<int>(0);
};

} // namespace services
