#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class PrefStore;
}

namespace app {

// Something the player of the window must be told plainly, in a box over the game.
struct Notice {
  enum class Kind {
    StartUp,     // a part of the screen failed to start: it may not work
    SaveTrouble, // the save store refuses writes: progress is not being kept
    SavedAgain,  // the store took every refused value after all
  };
  Kind kind = Kind::StartUp;
  std::string title;
  std::string body;
};

// Watches, after each frame, for what the window must tell the player: start-up
// failures it has not told of yet (all of one frame in one notice), a save file that
// could not be opened at all (told once), and the save store's trouble, told once when
// it begins and once when it is over.
class NoticeWatch {
public:
  std::vector<Notice> Look(const std::vector<std::string>& startUpFailures, const engine::PrefStore& store,
                           const std::string& sceneName);

private:
  std::size_t failuresTold = 0;
  bool troubleTold = false;
  bool memoryOnlyTold = false;
};

} // namespace app
