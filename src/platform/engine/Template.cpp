#include "platform/engine/Template.h"

#include "platform/engine/AssetStore.h"
#include "platform/engine/Json.h"
#include "platform/engine/SceneLoader.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace engine {

Template::Template(std::string path, Json data)
    : path(std::move(path)), data(std::make_shared<const Json>(std::move(data))) {}

std::shared_ptr<Template> Template::LoadAsset(AssetStore& store, const std::string& path) {
  // A template that contains itself, directly or through others, would never end. The
  // templates being opened are those of this thread's loading: engines elsewhere load
  // their own.
  thread_local std::vector<std::string> opening;
  if (std::find(opening.begin(), opening.end(), path) != opening.end()) {
    throw std::runtime_error("template " + path + " contains itself");
  }
  Json data = SceneLoader::Parse(store.ReadText(path), path);
  opening.push_back(path);
  try {
    SceneLoader(store).BuildObject(data, path); // a trial build checks every field and reference
  } catch (...) {
    opening.pop_back();
    throw;
  }
  opening.pop_back();
  return std::make_shared<Template>(path, std::move(data));
}

} // namespace engine
