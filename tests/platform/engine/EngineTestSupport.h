#pragma once

#include "platform/engine/AssetStore.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameSystem.h"
#include "platform/engine/SceneEvent.h"
#include "platform/engine/Template.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/World.h"
#include "support/SceneText.h"
#include "support/TestEngine.h"

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace enginetest {

using namespace engine;
using namespace testsupport;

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
  std::uint32_t layers = 0; // an unsigned field, as the kit's layer masks are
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

// Stands for the UI, which hands out clicks in the input stage of a frame: the call
// set in OnClick() runs in the next frame's input stage, once.
class InputStageClicks : public FrameSystem {
public:
  static std::function<void()>& OnClick();
  void OnInput() override;
};

using testsupport::Files;

// An engine on a temporary content folder holding `files`, at 60 frames a second; the
// probes' event log starts empty.
class EngineTest : public testsupport::TestEngine {
public:
  EngineTest() : EngineTest(Files{}) {}
  explicit EngineTest(const Files& files);
};

} // namespace enginetest
