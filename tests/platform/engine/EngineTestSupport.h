#pragma once

#include "platform/engine/AssetStore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneEvent.h"
#include "platform/engine/Template.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace enginetest {

using namespace engine;

// What the hooks of every Probe did, in order: "Create Door", "Enable Door", ...
std::vector<std::string>& Events();
std::vector<std::string> EventsOf(const std::string& objectName);

struct HitZone {
  std::string bone;
  float multiplier = 1.0f;
  static void Describe(StructDescription<HitZone>& d);
};

// A component with a field of every kind scene data can set, operations of every
// argument kind, and hooks that write to Events(). Tests hang behaviour on the
// function members.
class Probe : public Component {
public:
  static void Describe(TypeDescription<Probe>& d);

  int count = 0;
  float speed = 0.0f;
  std::string label;
  bool flag = false;
  glm::vec3 offset{0.0f};
  std::vector<int> list;
  std::vector<HitZone> zones;
  Ref<GameObject> target;
  Ref<Probe> other;
  std::vector<Ref<GameObject>> targets;
  Asset<TextAsset> text;
  Asset<Template> spawn;
  SceneEvent onPoke;

  void Poke() { Events().push_back("Poke " + Name()); }
  void SetCount(int v) { count = v; }
  void SetSpeed(float v) { speed = v; }
  void SetLabel(std::string v) { label = std::move(v); }
  void SetFlag(bool v) { flag = v; }
  void SetTarget(GameObject* o) { target = o; }
  Routine CountFrames();

  std::function<void(Probe&)> onUpdate, onLateUpdate, onStart, onCreate;

protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;
};

// Another type, so that searches by type have something to tell apart.
class Marker : public Component {
public:
  static void Describe(TypeDescription<Marker>& d);
  int value = 0;
};

// A folder of content written by the test, removed afterwards.
class TempContent {
public:
  TempContent();
  ~TempContent();
  void Write(const std::string& path, const std::string& text) const;
  const std::filesystem::path& Root() const { return root; }

private:
  std::filesystem::path root;
};

// An engine on a temporary content folder, at 60 frames a second.
class EngineTest {
public:
  EngineTest();
  explicit EngineTest(const std::vector<std::pair<std::string, std::string>>& files);
  ~EngineTest();
  // Adds the scenes (name, scene data) to the build list, in order.
  void SetScenes(const std::vector<std::pair<std::string, std::string>>& scenes);
  Engine& GetEngine() { return *engine; }

  TempContent content;
  std::unique_ptr<Engine> engine;
};

} // namespace enginetest
