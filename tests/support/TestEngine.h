#pragma once

#include "platform/engine/Engine.h"
#include "support/TempDir.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Files a test writes into its content folder: (path, text).
using Files = std::vector<std::pair<std::string, std::string>>;

// The game's own content folder.
std::filesystem::path GameContent();

// What a test's engine runs on.
struct EngineSetup {
  // The content folder; empty for the test's own temporary one.
  std::filesystem::path content;
  double frameDuration = 1.0 / 60.0;
  std::uint64_t seed = 0;
  // Written into the temporary folder before the engine starts.
  Files files;
  // The screen size set before the engine starts and again when it goes.
  std::optional<std::pair<int, int>> screen;
};

// An engine for one test, at 60 frames a second unless told otherwise, on a temporary
// content folder that goes with it (or on the folder the setup names).
class TestEngine {
public:
  TestEngine() : TestEngine(EngineSetup{}) {}
  explicit TestEngine(const Files& files);
  explicit TestEngine(EngineSetup setup);
  ~TestEngine();
  TestEngine(const TestEngine&) = delete;
  TestEngine& operator=(const TestEngine&) = delete;

  engine::Engine& GetEngine() { return *engine; }
  // Writes a file into the temporary content folder.
  void Write(const std::string& path, const std::string& text) const { content.Write(path, text); }
  // Puts the scenes (name, scene data) on the build list in order, as scenes/s<index>.json.
  void SetScenes(const std::vector<std::pair<std::string, std::string>>& scenes);

  void Step(int frames = 1);
  // Enough frames for `seconds` to pass at the frame duration (at least one).
  void Seconds(double seconds);
  // Steps until `done` holds, for `seconds` of frames at the most; true when it holds.
  bool StepUntil(const std::function<bool()>& done, double seconds);
  // The frames that make up `seconds` at the frame duration, to the nearest.
  int FramesIn(double seconds) const;

  TempDir content;
  std::unique_ptr<engine::Engine> engine;

private:
  std::optional<std::pair<int, int>> screen;
};

} // namespace testsupport
