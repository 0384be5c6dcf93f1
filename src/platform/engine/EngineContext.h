#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class PrefStore;

// What an engine holds of the run that is not a scene: the size of the screen it draws
// on and the preference store its game reads and writes. Every engine has its own, so
// two engines in one process never see each other's. Code that runs on a thread where
// no engine is current (set-up before the engine exists, a store's own tests) gets the
// thread's own context, and an engine made on that thread starts from it.
class EngineContext {
public:
  EngineContext() = default;
  // Starts from `other`: the same screen size and the same installed store (the other's
  // in-memory stand-in is its own and is not shared).
  explicit EngineContext(const EngineContext& other);
  ~EngineContext();
  EngineContext& operator=(const EngineContext&) = delete;

  // The context of the engine current on this thread, else this thread's own.
  static EngineContext& Current();
  // This thread's own context, whether or not an engine is current.
  static EngineContext& OfThisThread();

  int ScreenWidth() const { return screenWidth; }
  int ScreenHeight() const { return screenHeight; }
  // Sizes below 1 are ignored.
  void SetScreenSize(int width, int height);

  // The installed store, or an in-memory one of this context's own until one is.
  PrefStore& Prefs();
  // Installs `store` (nullptr goes back to the in-memory one). The store is not owned;
  // one destroyed while installed uninstalls itself.
  void UsePrefs(PrefStore* store);
  PrefStore* InstalledPrefs() const { return installed; }

  // The start-up hooks (creation, start) of this engine's components that failed, as
  // the log wrote them: a headless run ends on one, the window tells the player.
  void NoteStartUpFailure(std::string line) { startUpFailures.push_back(std::move(line)); }
  const std::vector<std::string>& StartUpFailures() const { return startUpFailures; }

private:
  int screenWidth = 1280;
  int screenHeight = 720;
  PrefStore* installed = nullptr;
  std::unique_ptr<PrefStore> inMemory; // made on first use
  std::vector<std::string> startUpFailures;
};

} // namespace engine
