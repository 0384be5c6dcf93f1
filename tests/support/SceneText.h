#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

// Scene data of a scene whose root objects are `objects`, a JSON list.
std::string SceneOf(const std::string& objects);

// The root objects of scene data text ({ "objects": [ ... ] }) as the loader builds them
// from `file`, not yet in any scene.
std::vector<std::unique_ptr<engine::GameObject>> BuildScene(engine::Engine& engine, const std::string& json,
                                                            const std::string& file = "scenes/test.json");
// Replaces the active scene with the one scene data text describes, `name` at build
// index `buildIndex`; its objects' creation hooks run at once.
void LoadScene(engine::Engine& engine, const std::string& json, const std::string& name = "Test", int buildIndex = 0,
               const std::string& file = "scenes/test.json");
// Adds the root objects of scene data text to the active scene.
void AddObjects(engine::Engine& engine, const std::string& json, const std::string& file = "scenes/test.json");
// One object from its scene data text, as a root of the active scene.
engine::GameObject& AddObject(engine::Engine& engine, const std::string& json, const std::string& file = "test.json");

// The text of a file below the tests folder ("platform/kit/ai/fixtures/level.json").
std::string ReadTestFile(const std::string& path);

// The object at `path`, inactive ones included; an error when there is none.
engine::GameObject& ObjectAt(const std::string& path);
// The component of type T on the object at `path`; an error when there is none.
template <class T> T& ComponentAt(const std::string& path) {
  T* c = ObjectAt(path).GetComponent<T>();
  if (c == nullptr) {
    throw std::runtime_error(path + " has no such component");
  }
  return *c;
}

} // namespace testsupport
