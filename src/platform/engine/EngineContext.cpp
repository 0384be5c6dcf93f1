/*
 * Holds the screen size and the preference store that code on a thread sees: those of the current
 * engine, or the thread's own when there is none. Stores and contexts point at each other, and
 * UsePrefs keeps both sides in step.
 */
#include "platform/engine/EngineContext.h"

#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"

#include <vector>

namespace engine {

EngineContext::EngineContext(const EngineContext& other)
    : screenWidth(other.screenWidth), screenHeight(other.screenHeight) {
  // Goes through UsePrefs so that the copy is listed with the store too. An in-memory store is not
  // shared with the copy.
  UsePrefs(other.installed);
}

EngineContext::~EngineContext() {
  UsePrefs(nullptr);
}

EngineContext& EngineContext::Current() {
  if (Engine* engine = Engine::Find()) {
    return engine->context;
  }
  return OfThisThread();
}

EngineContext& EngineContext::OfThisThread() {
  thread_local EngineContext own;
  return own;
}

void EngineContext::SetScreenSize(int width, int height) {
  // A size with a zero or negative side is ignored and the last good one stays.
  if (width > 0 && height > 0) {
    screenWidth = width;
    screenHeight = height;
  }
}

PrefStore& EngineContext::Prefs() {
  if (installed != nullptr) {
    return *installed;
  }
  if (!inMemory) {
    inMemory = PrefStore::InMemory();
  }
  return *inMemory;
}

void EngineContext::UsePrefs(PrefStore* store) {
  if (installed != nullptr) {
    std::erase(installed->servedContexts, this);
  }
  installed = store;
  if (installed != nullptr) {
    installed->servedContexts.push_back(this);
  }
}

} // namespace engine
