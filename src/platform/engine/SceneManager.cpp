/*
 * Keeps the list of loadable scenes and carries out scene changes. Load only notes an index and
 * LoadInBackground only queues an operation; EndOfFrame acts on both, so the running scene is not
 * swapped in the middle of a frame. LoadNow is the exception and replaces at once. On each route
 * the new objects are built completely before the engine is asked to swap, so data that fails to
 * load leaves the current scene in place.
 */
#include "platform/engine/SceneManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/LoadError.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneLoader.h"

namespace engine {

void SceneManager::ReadBuildList(std::string_view manifest) {
  const std::string file(manifest);
  std::string text;
  try {
    text = engine.assets.ReadText(file);
  } catch (const std::exception& e) {
    throw LoadError(file + ": " + e.what());
  }
  const Json data = SceneLoader::Parse(text, file);
  if (!data.is_object() || !data.contains("scenes") || !data["scenes"].is_array()) {
    throw LoadError(file + ": the build list should be an object with a list \"scenes\"");
  }
  // Collected in a local and moved into buildList only at the end, so an error in any entry leaves
  // the previous list whole.
  std::vector<SceneEntry> entries;
  for (std::size_t i = 0; i < data["scenes"].size(); ++i) {
    const Json& s = data["scenes"][i];
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("file") ||
        !s["file"].is_string()) {
      throw LoadError(file + ", scene " + std::to_string(i) + ": needs a \"name\" and a \"file\"");
    }
    entries.push_back(SceneEntry{s["name"].get<std::string>(), s["file"].get<std::string>()});
  }
  buildList = std::move(entries);
}

// With duplicate names the first entry wins; later ones can be loaded only by index.
int SceneManager::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < buildList.size(); ++i) {
    if (buildList[i].name == name) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void SceneManager::Load(int index) {
  if (index < 0 || index >= SceneCount()) {
    Log::Error("there is no scene with build index " + std::to_string(index));
    return;
  }
  // One slot holds the request, so the last valid Load of a frame wins. A refused index returns
  // above and leaves an earlier request standing.
  pending = index;
}

void SceneManager::Load(std::string_view name) {
  const int index = IndexOf(name);
  if (index < 0) {
    Log::Error("there is no scene named '" + std::string(name) + "' in the build list");
    return;
  }
  pending = index;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadInBackground(int index, bool allowActivation) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->index = index;
  op->allowActivation = allowActivation;
  if (index < 0 || index >= SceneCount()) {
    Log::Error("there is no scene with build index " + std::to_string(index));
    // The caller still gets an operation, already done and failed, so a loop that polls IsDone
    // ends. It is not queued.
    op->failed = true;
    op->done = true;
    return op;
  }
  background.push_back(op);
  return op;
}

std::vector<std::unique_ptr<GameObject>> SceneManager::Build(int index) {
  // The at call throws for an index outside the list, and both callers catch that like any other
  // load error.
  return SceneLoader(engine.assets).BuildScene(buildList.at(static_cast<std::size_t>(index)).file);
}

bool SceneManager::Replace(int index) {
  std::vector<std::unique_ptr<GameObject>> roots;
  try {
    roots = Build(index);
  } catch (const std::exception& e) {
    Log::Error("scene " + std::to_string(index) + " not loaded: " + e.what());
    return false;
  }
  engine.ReplaceActiveScene(buildList[static_cast<std::size_t>(index)].name, index, std::move(roots));
  return true;
}

bool SceneManager::LoadNow(int index) {
  if (index < 0 || index >= SceneCount()) {
    Log::Error("there is no scene with build index " + std::to_string(index));
    return false;
  }
  // A request already noted by Load is not cleared, so it still replaces this scene at the end of
  // the frame.
  return Replace(index);
}

int SceneManager::ActiveIndex() const {
  return engine.ActiveScene().BuildIndex();
}

const std::string& SceneManager::ActiveName() const {
  return engine.ActiveScene().Name();
}

void SceneManager::AdvanceBackgroundLoads() {
  for (std::size_t i = 0; i < background.size(); ++i) {
    // The copied pointer keeps the operation alive and reachable even if the swap below leads to
    // new entries in background.
    auto op = background[i];
    if (op->done) {
      continue;
    }
    if (op->stage == 0) {
      // Reading and checking the scene data is the work of the first frames.
      op->stage = 1;
      op->progress = 0.45f;
      continue;
    }
    if (op->stage == 1) {
      try {
        op->staged = Build(op->index);
        op->stage = 2;
        op->progress = 0.9f;
      } catch (const std::exception& e) {
        Log::Error("scene " + std::to_string(op->index) + " not loaded: " + e.what());
        op->failed = true;
        op->done = true;
      }
      continue;
    }
    if (op->stage == 2 && op->allowActivation) {
      const std::size_t index = static_cast<std::size_t>(op->index);
      // Set before the swap because staged is moved out by it; no branch handles stage 3, so the
      // objects cannot be handed over twice.
      op->stage = 3;
      engine.ReplaceActiveScene(buildList[index].name, op->index, std::move(op->staged));
      op->progress = 1.0f;
      op->done = true;
      // Operations further down the list do not advance at all in this call.
      break; // one scene replaces the current one per frame
    }
  }
  std::erase_if(background, [](const std::shared_ptr<SceneLoadOperation>& op) { return op->done; });
}

void SceneManager::EndOfFrame() {
  // Runs before the noted request, so when both fall in one frame the scene asked for through Load
  // is the one that remains.
  AdvanceBackgroundLoads();
  if (pending >= 0) {
    const int index = pending;
    // Cleared first, so a Load made during the replacement is kept for the next frame, and a
    // failed scene is not tried again.
    pending = -1;
    Replace(index);
  }
}

Routine LoadSceneAfterFrames(double delay, int index) {
  co_await WaitSeconds(delay * Time::DeltaTime());
  Engine::Current().scenes.Load(index);
}

// The name is taken by value so that the coroutine owns a copy across its suspension; a view could
// outlive its text.
Routine LoadSceneAfterFrames(double delay, std::string name) {
  co_await WaitSeconds(delay * Time::DeltaTime());
  Engine::Current().scenes.Load(name);
}

} // namespace engine
