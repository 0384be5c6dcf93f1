#pragma once

#include "CommandLine.h"

#include <memory>

namespace engine {
class Engine;
class FrameProfile;
class PrefStore;
} // namespace engine

namespace app {

// What both runners start the same way: the save store, the engine on the game's
// content, the device settings and the first scene.
class GameSession {
public:
  explicit GameSession(const Options& options);
  ~GameSession();
  // False, with the reason on standard error, when the game cannot start.
  bool Start(double frameDuration);
  engine::Engine& GetEngine() { return *engine; }
  // Has the engine time every frame's parts (the F3 overlay reads them); with
  // --profile they also go to the file.
  engine::FrameProfile& Profile();

private:
  const Options& options;
  std::unique_ptr<engine::PrefStore> prefs;
  std::unique_ptr<engine::FrameProfile> profile;
  std::unique_ptr<engine::Engine> engine;
};

} // namespace app
