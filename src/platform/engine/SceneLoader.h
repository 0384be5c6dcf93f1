#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Json.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AssetStore;
class LoadContext;
class Template;

// Builds objects from scene data. A scene file holds its root objects:
//   { "objects": [ { "name": "GameManager", "tag": "Untagged", "active": true, "layer": 0,
//                    "transform": { "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": 1 },
//                    "components": [ { "type": "GameManager", "enabled": true, "levelDistance": 40 } ],
//                    "children": [ ... ] } ] }
// A template file holds one such object. An object may instead be a copy of a template,
// with its own name, tag, active flag, layer, transform, extra components and children,
// and field overrides:
//   { "template": "templates/enemy.json", "name": "Enemy (2)",
//     "overrides": [ { "path": "Body", "type": "Health", "maxHealth": 50 } ] }
// Everything is checked before anything runs: a fault is one LoadError naming the
// file, the object path and the field, and nothing of the file is kept.
class SceneLoader {
public:
  explicit SceneLoader(AssetStore& assets) : assets(assets) {}

  std::vector<std::unique_ptr<GameObject>> BuildScene(const std::string& path);
  std::vector<std::unique_ptr<GameObject>> BuildScene(const Json& data, const std::string& fileName);
  std::unique_ptr<GameObject> BuildTemplate(const Template& source);
  std::unique_ptr<GameObject> BuildObject(const Json& data, const std::string& fileName);

  static Json Parse(const std::string& text, const std::string& fileName);

  // Resolves a path while references are being resolved: "/A/B" from the top of the
  // file being built, "B/C", "./B" or "../B" from `origin`; inactive objects included
  // (see ObjectPath.h).
  GameObject* ResolvePath(const std::string& path, GameObject* origin, LoadContext& context);

private:
  std::unique_ptr<GameObject> ReadObject(const Json& data, const std::string& parentPath, LoadContext& context);
  std::unique_ptr<GameObject> ReadTemplateCopy(const Json& data, const std::string& parentPath, LoadContext& context);
  void ReadCommon(GameObject& object, const Json& data, const std::string& path, LoadContext& context);
  void ReadTransform(GameObject& object, const Json& data, LoadContext& context);
  void ReadComponent(GameObject& object, const Json& data, LoadContext& context);
  void ReadOverrides(GameObject& object, const Json& data, LoadContext& context);
  void ResolveAll(LoadContext& context);

  AssetStore& assets;
  std::vector<GameObject*> tops; // the top objects of the file being resolved
};

} // namespace engine
