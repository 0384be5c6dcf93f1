#pragma once

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Engine;
class GameObject;
class Transform;
struct TypeInfo;

// A piece of behaviour on a scene object. The engine calls its hooks:
//   OnCreate    once, when its object is first active in a scene
//   OnEnable    whenever it becomes enabled on an active object
//   OnStart     once, before its first update
//   OnUpdate, OnFixedStep, OnLateUpdate   every frame / fixed step while enabled
//   OnDisable   whenever it stops being enabled on an active object
//   OnDestroy   once, when it is removed (if it was ever created)
// It owns its timed routines and deferred calls: they end when it is destroyed.
class Component : public Object {
public:
  Component() = default;
  ~Component() override;

  GameObject& Owner() const { return *owner; }
  // The engine of its object's scene (the current engine while the object is in none):
  // its clock, its services, its context. Throws when there is none.
  Engine& GetEngine() const;
  // The same, or nullptr when there is none.
  Engine* FindEngine() const;
  Transform& GetTransform() const;
  const std::string& Name() const;
  // The registered type name ("GameManager"), or the C++ name for unregistered types.
  std::string_view TypeName() const;
  const TypeInfo* Type() const;

  bool IsEnabled() const { return enabled; }
  void SetEnabled(bool on);
  // Enabled on an object that is active in its scene: the state in which it updates.
  bool IsActiveAndEnabled() const { return live; }

  template <class T> T* GetComponent() const;

  // Timed routines. A routine runs at once up to its first wait.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Deferred calls: run `operation` (a scene-callable operation of this component
  // without argument) once after `delay` game seconds. CallLater with a function
  // names the call so that it can be cancelled like the others.
  void CallLater(std::string_view operation, double delay);
  void CallLater(std::string name, double delay, std::function<void()> call);
  void CancelCall(std::string_view name);
  void CancelAllCalls();
  bool IsCallPending(std::string_view name) const;

protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  // A type that leaves these as they are is not called again: the engine's passes
  // skip it (see idleHooks).
  virtual void OnUpdate() { idleHooks |= kIdleUpdate; }
  virtual void OnFixedStep() { idleHooks |= kIdleFixedStep; }
  virtual void OnLateUpdate() { idleHooks |= kIdleLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

private:
  friend class GameObject;
  friend class Lifecycle;
  friend class Engine;

  GameObject* owner = nullptr;
  bool enabled = true;
  bool created = false; // OnCreate has run
  bool live = false;    // OnEnable has run and OnDisable not since
  bool started = false; // OnStart has run
  bool pendingRemoval = false;
  // The every-frame hooks its type does not have, found on their first call.
  enum : std::uint8_t { kIdleUpdate = 1, kIdleFixedStep = 2, kIdleLateUpdate = 4 };
  std::uint8_t idleHooks = 0;
};

} // namespace engine

#include "platform/engine/GameObject.h"
