// The analytics client keeps each event with its time, committed as it is sent, in a
// database that the next run (and the sqlite3 tool) reads back.
#include "platform/services/AnalyticsClient.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using services::AnalyticsClient;

// Reads through a second connection, so it sees just what the client has committed. Being
// read-only, it does not create a missing file but fails the first check. The checks are EXPECTs
// because an ASSERT cannot be used in a function that returns a value.
std::vector<std::pair<std::string, std::string>> Rows(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::vector<std::pair<std::string, std::string>> rows;
  EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT time, name FROM events ORDER BY id", -1, &stmt, nullptr), SQLITE_OK);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    // SQLite's text pointers are good only until the next step or finalize, so the strings are
    // copied here.
    rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                      reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
  }
  // The statement must go first: sqlite3_close refuses to close a connection that still has one.
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return rows;
}

TEST(AnalyticsClient, EveryEventIsARowWithItsTimeAndSurvivesTheRun) {
  testsupport::TempDir data;
  // The test does not make the folder "sub", so Open has to create it.
  const auto file = data.Root() / "sub" / "analytics.sqlite3";
  {
    testsupport::TestEngine test;
    AnalyticsClient& client = AnalyticsClient::Current();
    ASSERT_TRUE(client.Open(file));
    client.SetAnalyticsCollectionEnabled(true);
    client.LogEvent("winlevel_3");
    // Bound, not spliced into the statement: a name is only ever a name.
    client.LogEvent("loseplayername_O'Brien\"); DROP TABLE events; --");
    // Rows are committed as they are sent: another connection sees them at once.
    EXPECT_EQ(Rows(file).size(), 2u);
  }
  const auto rows = Rows(file);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].second, "winlevel_3");
  EXPECT_EQ(rows[1].second, "loseplayername_O'Brien\"); DROP TABLE events; --");
  // UTC time with exactly three digits of milliseconds, such as 2001-02-03T04:05:06.789Z;
  // regex_match requires the whole text to fit.
  EXPECT_TRUE(std::regex_match(rows[0].first, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")))
      << rows[0].first;

  // The next run adds to the same table.
  testsupport::TestEngine again;
  AnalyticsClient& client = AnalyticsClient::Current();
  ASSERT_TRUE(client.Open(file));
  // A new engine brings a new client with collection off, so it has to be enabled again before
  // logging.
  client.SetAnalyticsCollectionEnabled(true);
  client.LogEvent("winlevel_4");
  EXPECT_EQ(Rows(file).size(), 3u);
}

TEST(AnalyticsClient, KeepsNothingWhileCollectionIsOffAndRefusesNamesItCannotKeep) {
  testsupport::TestEngine test;
  AnalyticsClient& client = AnalyticsClient::Current();
  // With collection off the event is dropped without an error, and it does not turn up once
  // collection is enabled.
  client.LogEvent("winlevel_1");
  EXPECT_TRUE(client.Events().empty()) << "collection starts off";
  client.SetAnalyticsCollectionEnabled(true);
  EXPECT_THROW(client.LogEvent(""), std::invalid_argument);
  // The limit is 100 characters: 101 throw, while the 100 below are kept and make the single event
  // counted.
  EXPECT_THROW(client.LogEvent(std::string(101, 'x')), std::invalid_argument);
  client.LogEvent(std::string(100, 'x'));
  ASSERT_EQ(client.Events().size(), 1u);
  EXPECT_FALSE(client.IsPersistent());
}

TEST(AnalyticsClient, AFileThatCannotBeOpenedLeavesTheEventsInMemory) {
  testsupport::TempDir data;
  data.Write("blocker", "a file where the folder should be");
  testsupport::TestEngine test;
  AnalyticsClient& client = AnalyticsClient::Current();
  // No folder can be made beneath a plain file. Open reports this by returning false, and the
  // client goes on collecting.
  EXPECT_FALSE(client.Open(data.Root() / "blocker" / "analytics.sqlite3"));
  client.SetAnalyticsCollectionEnabled(true);
  client.LogEvent("winlevel_2");
  EXPECT_EQ(client.Events().size(), 1u);
}

TEST(AnalyticsClient, TheDependencyCheckReportsOnTheNetworksThread) {
  testsupport::TestEngine test;
  AnalyticsClient& client = AnalyticsClient::Current();
  client.SetDependencyStatus(AnalyticsClient::DependencyStatus::UnavailableMissing);
  // No status has the value -1, so it shows that the callback has not run before the step.
  int status = -1;
  bool elsewhere = false;
  const auto game = std::this_thread::get_id();
  client.CheckAndFixDependencies([&](AnalyticsClient::DependencyStatus s) {
    status = static_cast<int>(s);
    elsewhere = std::this_thread::get_id() != game;
  });
  EXPECT_EQ(status, -1);
  test.Step();
  // 3 is the number of UnavailableMissing. Reading it without a lock relies on Step returning only
  // after the report has run on the other thread.
  EXPECT_EQ(status, 3);
  EXPECT_TRUE(elsewhere);
}

} // namespace
