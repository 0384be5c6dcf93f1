#include "game/mission/SceneObjectCopy.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Json.h"
#include "platform/engine/MissingReference.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/World.h"

#include <algorithm>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::Json;

bool IsTemplateCopy(const Json& entry) {
  return entry.is_object() && entry.contains("template");
}

// The object a template copy starts from. The scene has loaded, so its templates are
// known to be good.
const Json& TemplateOf(const Json& entry) {
  return engine::Engine::Current().assets.Load<engine::Template>(entry.at("template").get<std::string>())->Data();
}

std::string NameOf(const Json& entry) {
  if (entry.contains("name")) {
    return entry.at("name").get<std::string>();
  }
  return IsTemplateCopy(entry) ? NameOf(TemplateOf(entry)) : "GameObject";
}

// A template copy has its template's children first, then those written beside it.
std::vector<const Json*> ChildrenOf(const Json& entry) {
  std::vector<const Json*> children;
  if (IsTemplateCopy(entry)) {
    children = ChildrenOf(TemplateOf(entry));
  }
  if (entry.contains("children")) {
    for (const Json& child : entry.at("children")) {
      children.push_back(&child);
    }
  }
  return children;
}

// The entry of `original` in its scene's file, walked down by name from the roots (the
// first entry of each name, as a lookup by path finds it).
std::shared_ptr<engine::Template> AuthoredEntry(const engine::GameObject& original) {
  engine::Engine& engine = engine::Engine::Current();
  const engine::Scene* scene = original.OwnerScene();
  const auto& buildList = engine.scenes.BuildList();
  if (scene == nullptr || scene->BuildIndex() < 0 || scene->BuildIndex() >= static_cast<int>(buildList.size())) {
    throw engine::MissingReference(original.Path() + " is not in a scene of the build list: it cannot be copied");
  }
  const std::string& file = buildList[static_cast<std::size_t>(scene->BuildIndex())].file;
  const Json data = engine::SceneLoader::Parse(engine.assets.ReadText(file), file);

  std::vector<const engine::GameObject*> path;
  for (const engine::GameObject* o = &original; o != nullptr; o = o->Parent()) {
    path.insert(path.begin(), o);
  }
  std::vector<const Json*> entries;
  for (const Json& root : data.at("objects")) {
    entries.push_back(&root);
  }
  const Json* entry = nullptr;
  for (const engine::GameObject* step : path) {
    if (entry != nullptr && IsTemplateCopy(*entry) && entry->contains("overrides")) {
      throw engine::MissingReference(original.Path() + " lies in a template copy with overrides in " + file +
                                     ": it cannot be copied as authored");
    }
    const auto found =
        std::find_if(entries.begin(), entries.end(), [step](const Json* e) { return NameOf(*e) == step->name; });
    if (found == entries.end()) {
      throw engine::MissingReference(original.Path() + " is not written in " + file + ": it cannot be copied");
    }
    entry = *found;
    entries = ChildrenOf(*entry);
  }
  return std::make_shared<engine::Template>(file, *entry);
}

} // namespace

engine::GameObject& SceneObjectCopy::Make(const engine::GameObject& original, engine::GameObject* parent) {
  if (!authored || source.Get() != &original) {
    authored = AuthoredEntry(original);
    source = &original;
  }
  return engine::Instantiate(*authored, parent);
}

} // namespace game
