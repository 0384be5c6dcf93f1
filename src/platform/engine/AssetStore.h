#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// The game's authored assets (texts, clips, textures, templates), loaded by path
// under the content folder and shared. An asset type T provides
//   static std::shared_ptr<T> LoadAsset(AssetStore& store, const std::string& path);
// which raises std::runtime_error when the asset cannot be made.
class AssetStore {
public:
  explicit AssetStore(std::filesystem::path root) : root(std::move(root)) {}
  AssetStore(const AssetStore&) = delete;
  AssetStore& operator=(const AssetStore&) = delete;

  const std::filesystem::path& Root() const { return root; }
  // Where what is worked out from the assets (models in the game's own form) is kept
  // between runs; empty: nothing is kept.
  const std::filesystem::path& KeptFolder() const { return kept; }
  void SetKeptFolder(std::filesystem::path folder) { kept = std::move(folder); }
  // The file of a content path; refuses paths that leave the content folder.
  std::filesystem::path FileOf(std::string_view path) const;
  std::string ReadText(std::string_view path) const;

  template <class T> std::shared_ptr<T> Load(std::string_view path) {
    const std::type_index type(typeid(T));
    if (const std::shared_ptr<void>* found = Find(type, path)) {
      return std::static_pointer_cast<T>(*found);
    }
    const std::string name(path);
    std::shared_ptr<T> asset = T::LoadAsset(*this, name);
    Keep(type, name, asset);
    return asset;
  }

  // Makes an asset available under `path` without a file (tests, generated assets).
  template <class T> void Put(std::string path, std::shared_ptr<T> asset) {
    Keep(std::type_index(typeid(T)), path, std::move(asset));
  }

  void Clear() { cache.clear(); }

private:
  // Looked up by path first, with no string made for the lookup; a path seldom holds
  // more than one type of asset.
  struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
  };
  using OfPath = std::vector<std::pair<std::type_index, std::shared_ptr<void>>>;
  const std::shared_ptr<void>* Find(std::type_index type, std::string_view path) const {
    const auto found = cache.find(path);
    if (found != cache.end()) {
      for (const auto& [t, asset] : found->second) {
        if (t == type) {
          return &asset;
        }
      }
    }
    return nullptr;
  }
  void Keep(std::type_index type, const std::string& path, std::shared_ptr<void> asset) {
    OfPath& of = cache[path];
    for (auto& [t, held] : of) {
      if (t == type) {
        held = std::move(asset);
        return;
      }
    }
    of.emplace_back(type, std::move(asset));
  }

  std::filesystem::path root;
  std::filesystem::path kept;
  std::unordered_map<std::string, OfPath, PathHash, std::equal_to<>> cache;
};

// A field that names an asset by its content path.
template <class T> class Asset {
public:
  Asset() = default;
  Asset(std::string path, std::shared_ptr<T> asset) : path(std::move(path)), asset(std::move(asset)) {}

  T* Get() const { return asset.get(); }
  T* operator->() const { return &Require(); }
  T& operator*() const { return Require(); }
  T& Require() const;
  explicit operator bool() const { return asset != nullptr; }
  const std::string& Path() const { return path; }
  const std::shared_ptr<T>& Shared() const { return asset; }

private:
  std::string path;
  std::shared_ptr<T> asset;
};

} // namespace engine

#include "platform/engine/MissingReference.h"

namespace engine {

template <class T> T& Asset<T>::Require() const {
  if (!asset) {
    throw MissingReference("empty asset reference" + (path.empty() ? std::string() : " to " + path));
  }
  return *asset;
}

} // namespace engine
