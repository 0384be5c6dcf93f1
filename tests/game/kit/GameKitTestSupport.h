#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace gamekittest {

// An engine at 60 frames a second on a temporary content folder whose build list holds
// the given scenes (scene data as JSON texts), in order.
class GameKitFixture : public ::testing::Test {
protected:
  ~GameKitFixture() override;

  void Scenes(const std::vector<std::string>& scenes);
  void Load(int index);
  engine::GameObject& Object(const std::string& path);
  template <class T> T& Get(const std::string& path) {
    T* c = Object(path).GetComponent<T>();
    if (c == nullptr) {
      throw std::runtime_error(path + " has no such component");
    }
    return *c;
  }
  void Frames(int n) { engine->Run(static_cast<std::uint64_t>(n)); }

  std::filesystem::path root;
  std::unique_ptr<engine::Engine> engine;
};

} // namespace gamekittest
