#pragma once

#include "platform/engine/JsonFwd.h"

#include <memory>
#include <string>

namespace engine {

class AssetStore;

// An object template: a tree of objects in its own file that the game copies into
// scenes ("enemy", "hit marker"). Each copy is independent of the others.
class Template {
public:
  Template(std::string path, Json data);
  const std::string& Path() const { return path; }
  const Json& Data() const { return *data; }

  // Reads and checks the file: a template that would not build is refused here.
  static std::shared_ptr<Template> LoadAsset(AssetStore& store, const std::string& path);

private:
  std::string path;
  // Held apart so that a header naming templates does not need the JSON library.
  std::shared_ptr<const Json> data;
};

} // namespace engine
