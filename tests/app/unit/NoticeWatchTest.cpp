/*
 * Checks which notices NoticeWatch gives when it is shown the list of start-up failures and the
 * state of the settings store. Each test calls Look repeatedly on one watch, because the watch
 * remembers what it has told: a call with nothing new must return an empty list. Start-up failures
 * are fed in as plain strings, while save trouble is provoked in real SQLite files, by a trigger
 * that refuses updates or by a path that can't be opened.
 */
#include "NoticeWatch.h"

#include "platform/engine/PrefStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace app {
namespace {

using Kind = Notice::Kind;

TEST(NoticeWatch, StartUpFailuresAreToldOnceEachWithTheScene) {
  auto store = engine::PrefStore::InMemory();
  NoticeWatch watch;
  std::vector<std::string> failures;
  EXPECT_TRUE(watch.Look(failures, *store, "GamePlay").empty());

  failures = {"OnCreate of GameManager on /GameManager failed: \"CurrentBase\" is 0",
              "Start of Touch_Pad on /Canvas/Pad failed: no camera"};
  auto told = watch.Look(failures, *store, "GamePlay");
  // Two failures found in the same look make one notice, whose body holds both.
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].kind, Kind::StartUp);
  EXPECT_NE(told[0].body.find("the GamePlay screen"), std::string::npos) << told[0].body;
  EXPECT_NE(told[0].body.find("\"CurrentBase\" is 0"), std::string::npos) << told[0].body;
  EXPECT_NE(told[0].body.find("no camera"), std::string::npos) << told[0].body;

  EXPECT_TRUE(watch.Look(failures, *store, "GamePlay").empty());

  // The list only grows and still holds the two old failures, so the watch has to pick out the
  // third by itself.
  failures.push_back("Start of BaseSubtitles on /Canvas/Subtitles failed: no text");
  told = watch.Look(failures, *store, "GamePlay");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].body.find("no text"), std::string::npos);
  EXPECT_EQ(told[0].body.find("no camera"), std::string::npos) << "an earlier failure was told again";
}

// Of five new failures the first three are quoted and the rest only counted: a, b and c appear, d
// does not, and 5 - 3 gives "(and 2 more)".
TEST(NoticeWatch, ManyFailuresAtOnceAreCountedBeyondTheFirstFew) {
  auto store = engine::PrefStore::InMemory();
  NoticeWatch watch;
  const std::vector<std::string> failures = {"failure a", "failure b", "failure c", "failure d", "failure e"};
  const auto told = watch.Look(failures, *store, "");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].body.find("this screen"), std::string::npos);
  EXPECT_NE(told[0].body.find("failure c"), std::string::npos);
  EXPECT_EQ(told[0].body.find("failure d"), std::string::npos);
  EXPECT_NE(told[0].body.find("(and 2 more)"), std::string::npos) << told[0].body;
}

// A store on a file whose table refuses writes until told otherwise, as a full disk would.
class RefusingStore {
public:
  // The medals row is written while writes still work, because the trigger fires on updates of
  // rows that exist. The second connection to the same file lets the test change the schema behind
  // the store's back.
  RefusingStore() {
    store = engine::PrefStore::Open(dir.Root() / "prefs.sqlite3");
    store->SetInt("medals", 1);
    sqlite3_open((dir.Root() / "prefs.sqlite3").c_str(), &raw);
  }
  ~RefusingStore() { sqlite3_close(raw); }
  // The trigger is part of the database file, so it also stops the store's own connection.
  // RAISE(ABORT) fails the statement with the text 'disk full', which the test later looks for in
  // the notice.
  void Refuse(bool on) {
    sqlite3_exec(raw,
                 on ? "CREATE TRIGGER refuse BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'disk full'); END;"
                    : "DROP TRIGGER refuse;",
                 nullptr, nullptr, nullptr);
  }

  // Members are destroyed in reverse order, so the store goes before the directory its file lies
  // in; the destructor body has closed the raw connection before either.
  testsupport::TempDir dir;
  std::unique_ptr<engine::PrefStore> store;
  sqlite3* raw = nullptr;
};

TEST(NoticeWatch, SaveTroubleIsToldWhenItBeginsAndWhenItEnds) {
  RefusingStore disk;
  NoticeWatch watch;
  const std::vector<std::string> none;
  disk.Refuse(true);
  // The write has to fail before the look, since the refused write is what puts the store in
  // trouble.
  ASSERT_FALSE(disk.store->SetInt("medals", 2));

  auto told = watch.Look(none, *disk.store, "GamePlay");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].kind, Kind::SaveTrouble);
  EXPECT_NE(told[0].body.find("disk full"), std::string::npos) << told[0].body;
  EXPECT_NE(told[0].body.find("prefs.sqlite3"), std::string::npos) << told[0].body;
  // Further refused writes while the trouble lasts tell nothing new.
  disk.store->SetInt("medals", 3);
  EXPECT_TRUE(watch.Look(none, *disk.store, "GamePlay").empty());

  disk.Refuse(false);
  // The trigger must be gone before this retry, which writes what was refused earlier. Its success
  // ends the trouble, and the next look reports that once.
  ASSERT_TRUE(disk.store->RetryUnsaved());
  told = watch.Look(none, *disk.store, "GamePlay");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].kind, Kind::SavedAgain);
  EXPECT_TRUE(watch.Look(none, *disk.store, "GamePlay").empty());

  // A second bout of trouble is told again.
  disk.Refuse(true);
  // The earlier recovery must have reset the watch, or this notice would be held back as already
  // told.
  ASSERT_FALSE(disk.store->SetInt("medals", 4));
  told = watch.Look(none, *disk.store, "GamePlay");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].kind, Kind::SaveTrouble);
}

TEST(NoticeWatch, ASaveFileThatCannotBeOpenedIsToldOnce) {
  testsupport::TempDir dir;
  dir.Write("blocker", "a file where the save folder should be");
  // A regular file stands where a directory is needed, so SQLite can't create the database below
  // it. Open still returns a store, but one that is not persistent.
  const auto unreachable = dir.Root() / "blocker" / "prefs.sqlite3";
  auto store = engine::PrefStore::Open(unreachable);
  ASSERT_FALSE(store->IsPersistent());
  NoticeWatch watch;
  const auto told = watch.Look({}, *store, "MainMenu");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].kind, Kind::SaveTrouble);
  EXPECT_NE(told[0].body.find(unreachable.string()), std::string::npos) << told[0].body;
  EXPECT_TRUE(watch.Look({}, *store, "MainMenu").empty());
  // A store that keeps nothing on disk on purpose (tests, tools) is no trouble.
  NoticeWatch quiet;
  EXPECT_TRUE(quiet.Look({}, *engine::PrefStore::InMemory(), "MainMenu").empty());
}

} // namespace
} // namespace app
