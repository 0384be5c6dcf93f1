#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Scene;

// A scene of the build list: its build index is its position in the list.
struct SceneEntry {
  std::string name;
  std::string file; // content path of the scene data
};

// A scene loading in the background. It gets ready over a few frames; while its
// activation is held back its progress stops at 0.9, and once activation is allowed it
// replaces the current scene at the end of a frame (progress 1, done).
class SceneLoadOperation {
public:
  int BuildIndex() const { return index; }
  float Progress() const { return progress; }
  bool IsDone() const { return done; }
  bool Failed() const { return failed; }
  bool ActivationAllowed() const { return allowActivation; }
  void AllowActivation(bool allow = true) { allowActivation = allow; }

private:
  friend class SceneManager;
  int index = -1;
  float progress = 0.0f;
  bool done = false;
  bool failed = false;
  bool allowActivation = true;
  int stage = 0;
  std::shared_ptr<const void> parsed;
  std::vector<std::unique_ptr<GameObject>> staged;
};

// The build list and scene changes. A load asked for during a frame happens at the
// end of that frame and replaces the current scene; only objects kept across scenes
// stay.
class SceneManager {
public:
  explicit SceneManager(Engine& engine) : engine(engine) {}

  // Reads the build list from a manifest in the content folder:
  //   { "scenes": [ { "name": "Splash", "file": "scenes/splash.json" }, ... ] }
  void ReadBuildList(std::string_view manifest = "scenes.json");
  void SetBuildList(std::vector<SceneEntry> entries) { buildList = std::move(entries); }
  const std::vector<SceneEntry>& BuildList() const { return buildList; }
  int SceneCount() const { return static_cast<int>(buildList.size()); }
  // The build index of the scene with this exact name, or -1.
  int IndexOf(std::string_view name) const;

  // Loads at the end of the frame. An index or name not in the build list is logged
  // and ignored.
  void Load(int index);
  void Load(std::string_view name);
  std::shared_ptr<SceneLoadOperation> LoadInBackground(int index, bool allowActivation = true);
  // Replaces the current scene at once (start-up and tests). Returns false, with the
  // reason in the log, when the scene data is refused; the current scene then stays.
  bool LoadNow(int index);

  int ActiveIndex() const;
  const std::string& ActiveName() const;
  bool LoadPending() const { return pending >= 0; }

  // Frame stage 7.
  void EndOfFrame();

private:
  std::vector<std::unique_ptr<GameObject>> Build(int index);
  void AdvanceBackgroundLoads();
  bool Replace(int index);

  Engine& engine;
  std::vector<SceneEntry> buildList;
  int pending = -1;
  std::vector<std::shared_ptr<SceneLoadOperation>> background;
};

// The delayed load of the scene controllers: waits `delay` times the game duration of
// the frame on which it starts (about `delay` frames), then loads the scene.
Routine LoadSceneAfterFrames(double delay, int index);
Routine LoadSceneAfterFrames(double delay, std::string name);

} // namespace engine
