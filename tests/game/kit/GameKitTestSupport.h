#pragma once

#include "game/kit/MissionHooks.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "support/SceneText.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace gamekittest {

// The scene's mission as the kit's side sees it ("KitTestMission" in scene data): it
// registers itself for the kit's hooks when it is created and keeps what they report.
class KitTestMission : public engine::Component, public game::MissionHooks {
public:
  static void Describe(engine::TypeDescription<KitTestMission>& d);

  bool autoShooting = false;
  int shots = 0;
  std::vector<engine::AudioSource*> alerts;

  bool AutoShooting() const override { return autoShooting; }
  void PlayerShot() override { ++shots; }
  void EnemyAlerted(engine::AudioSource& source) override { alerts.push_back(&source); }

protected:
  void OnCreate() override { Register(*this); }
};

// An engine at 60 frames a second on a temporary content folder holding `files`, whose
// build list holds the given scenes (scene data as JSON texts, "Scene<index>"), in order.
class GameKitFixture : public ::testing::Test {
protected:
  void Scenes(const std::vector<std::string>& scenes, const testsupport::Files& files = {});
  void Load(int index);
  engine::GameObject& Object(const std::string& path) { return testsupport::ObjectAt(path); }
  template <class T> T& Get(const std::string& path) { return testsupport::ComponentAt<T>(path); }
  void Frames(int n) { test->Step(n); }

  std::unique_ptr<testsupport::TestEngine> test;
  engine::Engine* engine = nullptr; // once Scenes has started it
};

} // namespace gamekittest
