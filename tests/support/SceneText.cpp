/*
 * Turns JSON text into live objects for tests and finds them again by path. Text is parsed and
 * built by the scene loader, then the result either replaces the active scene or joins it. The
 * `file` argument goes to both the parser and the builder; the JSON itself comes from the string.
 */
#include "support/SceneText.h"

#include "platform/engine/SceneLoader.h"
#include "platform/engine/World.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace testsupport {

std::string SceneOf(const std::string& objects) {
  return "{ \"objects\": " + objects + " }";
}

std::vector<std::unique_ptr<engine::GameObject>> BuildScene(engine::Engine& engine, const std::string& json,
                                                            const std::string& file) {
  return engine::SceneLoader(engine.assets).BuildScene(engine::SceneLoader::Parse(json, file), file);
}

void LoadScene(engine::Engine& engine, const std::string& json, const std::string& name, int buildIndex,
               const std::string& file) {
  engine.ReplaceActiveScene(name, buildIndex, BuildScene(engine, json, file));
}

void AddObjects(engine::Engine& engine, const std::string& json, const std::string& file) {
  engine.ActiveScene().AdoptAll(BuildScene(engine, json, file));
}

engine::GameObject& AddObject(engine::Engine& engine, const std::string& json, const std::string& file) {
  auto object = engine::SceneLoader(engine.assets).BuildObject(engine::SceneLoader::Parse(json, file), file);
  // The scene takes ownership, and the returned reference is to the object it adopted.
  return engine.ActiveScene().Adopt(std::move(object));
}

std::string ReadTestFile(const std::string& path) {
  // An absolute `path` would replace the tests folder instead of being appended to it.
  std::ifstream file(std::filesystem::path(COMMANDO_TEST_DIR) / path);
  if (!file) {
    throw std::runtime_error("no test file " + path);
  }
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

engine::GameObject& ObjectAt(const std::string& path) {
  // Searching inactive objects too lets a test reach one that is switched off.
  engine::GameObject* o = engine::FindByPath(path, engine::Search::IncludeInactive);
  if (o == nullptr) {
    throw std::runtime_error("the test scene has no " + path);
  }
  return *o;
}

} // namespace testsupport
