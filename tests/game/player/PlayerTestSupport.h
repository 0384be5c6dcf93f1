#pragma once

#include "PlayerTestCounter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/TypeRegistry.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace playertest {

// An engine at 60 frames a second on a 1280 x 720 screen, with a fresh preference
// store, a scene built from a JSON list of root objects, and a finger that presses,
// moves and lifts (one frame each).
class PlayerFixture : public ::testing::Test {
protected:
  PlayerFixture();
  ~PlayerFixture() override;

  engine::PrefStore& Prefs() { return *prefs; }
  // Replaces the active scene; the objects' creation hooks run at once.
  void Load(const std::string& objects);
  engine::GameObject& Object(const std::string& path);
  template <class T> T& Get(const std::string& path) {
    T* c = Object(path).GetComponent<T>();
    if (c == nullptr) {
      throw std::runtime_error(path + " has no such component");
    }
    return *c;
  }
  glm::vec2 CenterOf(const std::string& path);

  void Press(glm::vec2 at);
  void Move(glm::vec2 to);
  void Release(glm::vec2 at);
  void TapOn(const std::string& path);
  void Frames(int n);
  // Enough frames for `seconds` of game time to pass (at least one).
  void Seconds(double seconds);
  // Calls a scene-callable operation by its registered name, as a bound button does.
  void Call(const std::string& path, const std::string& type, const std::string& operation,
            const engine::ArgValue& arg = {});

  std::unique_ptr<engine::PrefStore> prefs = engine::PrefStore::InMemory();
  std::unique_ptr<engine::Engine> engine;
};

} // namespace playertest
