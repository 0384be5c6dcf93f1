#pragma once

#include "platform/engine/Arg.h"
#include "platform/engine/JsonFwd.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class LoadContext;

// Something that happens to a control or an area (a click, a value change, an animation
// event), with the operations bound to it in scene data and listeners added by code.
//
//   "onClick": [ { "target": "/GameManager", "call": "LoadScene", "arg": 1 } ]
//
// A bound call names its target object by path, the operation, and the argument the
// operation takes; "component" picks the component type when several have the operation;
// "dynamic": true passes the value of the event itself (a slider's value) instead.
class SceneEvent {
public:
  struct BoundCall {
    std::string target;    // as written, for messages
    std::string operation; // as written
    bool dynamic = false;
    std::function<void(const ArgValue&)> invoke;
  };

  // Runs every bound call, in order, then every listener. Targets destroyed since the
  // scene was loaded are skipped.
  void Invoke() const { Invoke(ArgValue{}); }
  void Invoke(const ArgValue& value) const;

  void AddListener(std::function<void(const ArgValue&)> listener) { listeners.push_back(std::move(listener)); }
  void AddListener(std::function<void()> listener) {
    listeners.push_back([l = std::move(listener)](const ArgValue&) { l(); });
  }
  void RemoveAllListeners() { listeners.clear(); }

  const std::vector<BoundCall>& Calls() const { return calls; }
  std::size_t ListenerCount() const { return listeners.size(); }

  // Reads bound calls from scene data (the loader's field reader).
  static void Read(const Json& value, SceneEvent& out, LoadContext& context);

private:
  std::vector<BoundCall> calls;
  std::vector<std::function<void(const ArgValue&)>> listeners;
};

} // namespace engine
