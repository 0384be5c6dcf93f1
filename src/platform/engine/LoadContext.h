#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetStore;
class GameObject;
class SceneLoader;

// Where the loader is while it reads one file (the file, the object path, the field)
// and the references it will resolve once every object of the file exists.
class LoadContext {
public:
  LoadContext(std::string file, AssetStore& assets, SceneLoader& loader)
      : assets(assets), loader(loader), file(std::move(file)) {}

  const std::string& File() const { return file; }

  // "scenes/menu.json, object /Canvas/Play, field onClick[0].call"
  std::string Where() const;
  // Refuses the file: raises LoadError with the place and the message.
  [[noreturn]] void Fail(std::string_view message) const;

  // Marks the object or field being read until the returned guard goes.
  class Mark {
  public:
    Mark(std::string& slot, std::string value) : slot(slot), saved(std::move(slot)) { slot = std::move(value); }
    ~Mark() { slot = std::move(saved); }
    Mark(const Mark&) = delete;
    Mark& operator=(const Mark&) = delete;

  private:
    std::string& slot;
    std::string saved;
  };
  [[nodiscard]] Mark AtObject(std::string path) { return Mark(objectPath, std::move(path)); }
  [[nodiscard]] Mark AtField(std::string name) { return Mark(field, std::move(name)); }
  // A field inside the current one: "hitZones" -> "hitZones[2]" or "hitZones.damage".
  [[nodiscard]] Mark AtElement(std::size_t index) { return Mark(field, field + "[" + std::to_string(index) + "]"); }
  [[nodiscard]] Mark AtMember(std::string_view name) {
    return Mark(field, field.empty() ? std::string(name) : field + "." + std::string(name));
  }

  // Asks for `path` to be resolved to an object once the whole file is built;
  // `assign` may refuse the object with Fail (say, when it lacks a component).
  void Defer(std::string path, std::function<void(GameObject&, LoadContext&)> assign);

  // The object whose components are being read (relative paths start here).
  GameObject* origin = nullptr;
  AssetStore& assets;
  SceneLoader& loader;

  struct Pending {
    std::string path;
    GameObject* origin;
    std::string objectPath;
    std::string field;
    std::function<void(GameObject&, LoadContext&)> assign;
  };
  std::vector<Pending> pending;

private:
  friend class SceneLoader;
  std::string file;
  std::string objectPath;
  std::string field;
};

} // namespace engine
