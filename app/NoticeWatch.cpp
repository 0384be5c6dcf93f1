/*
 * Turns the state left by a frame into a list of message boxes, one block per cause: start-up
 * failures, a save file that could not be opened, and a store that refuses writes or has stopped
 * refusing them. The members remember what has been told, so calling Look frame after frame on the
 * same object repeats nothing until the state changes. The blocks are independent, so one call can
 * return several notices, in the order of the blocks.
 */
#include "NoticeWatch.h"

#include "platform/engine/PrefStore.h"

namespace app {
namespace {

// More failures than this in one notice are counted, not listed.
constexpr std::size_t kListedFailures = 3;

} // namespace

std::vector<Notice> NoticeWatch::Look(const std::vector<std::string>& startUpFailures, const engine::PrefStore& store,
                                      const std::string& sceneName) {
  std::vector<Notice> notices;
  if (startUpFailures.size() > failuresTold) {
    Notice notice;
    notice.kind = Notice::Kind::StartUp;
    notice.title = "SOMETHING WENT WRONG";
    notice.body = "Part of " + (sceneName.empty() ? std::string("this screen") : "the " + sceneName + " screen") +
                  " could not start, so it may not work as it should:\n";
    // `startUpFailures` must only grow between calls, since `failuresTold` is used as an index
    // into it. With 2 told and 7 in the list, `fresh` is 5: entries 2, 3 and 4 are listed and the
    // last line says "(and 2 more)".
    const std::size_t fresh = startUpFailures.size() - failuresTold;
    for (std::size_t i = 0; i < fresh && i < kListedFailures; ++i) {
      notice.body += "\n" + startUpFailures[failuresTold + i];
    }
    if (fresh > kListedFailures) {
      notice.body += "\n(and " + std::to_string(fresh - kListedFailures) + " more)";
    }
    notice.body += "\n\nYou can carry on, go back to the menu or quit. The game's log has the details.";
    failuresTold = startUpFailures.size();
    notices.push_back(std::move(notice));
  }
  // A store that names no file gets no notice here.
  if (!store.IsPersistent() && !store.File().empty() && !memoryOnlyTold) {
    memoryOnlyTold = true;
    Notice notice;
    notice.kind = Notice::Kind::SaveTrouble;
    notice.title = "PROGRESS CANNOT BE SAVED";
    notice.body = "The game cannot open or create its save file\n" + store.File().string() +
                  "\n\nYou can play, but what you do this time is kept only until you quit. Check that the "
                  "folder can be written and its disk has room, then start the game again.";
    notices.push_back(std::move(notice));
  }
  const auto trouble = store.SaveTrouble();
  if (trouble && !troubleTold) {
    troubleTold = true;
    Notice notice;
    notice.kind = Notice::Kind::SaveTrouble;
    notice.title = "PROGRESS CANNOT BE SAVED";
    notice.body = "The game cannot write your progress to\n" + store.File().string() + "\n(" + *trouble +
                  ").\n\nIt keeps what you do and saves it as soon as the disk takes writes again. Free some "
                  "space on that disk to keep your progress.";
    notices.push_back(std::move(notice));
  } else if (!trouble && troubleTold) {
    // Clearing the flag lets a later trouble be told anew.
    troubleTold = false;
    Notice notice;
    notice.kind = Notice::Kind::SavedAgain;
    notice.title = "PROGRESS SAVED";
    notice.body = "The disk takes writes again: everything you did meanwhile is saved.";
    notices.push_back(std::move(notice));
  }
  return notices;
}

} // namespace app
