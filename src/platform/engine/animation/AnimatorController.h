#pragma once

#include "platform/engine/Arg.h"
#include "platform/engine/AssetStore.h"
#include "platform/engine/Describe.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Component;
class GameObject;
struct OperationInfo;

// The states an animator moves through, authored as a JSON file under content/:
//
//   { "parameters": { "scope": false },
//     "layers": [ { "name": "Base", "defaultState": "Idle",
//       "states": [
//         { "name": "Idle", "clip": "soldier_idle", "length": 2.0, "loop": true },
//         { "name": "Aim", "clip": "soldier_aim", "length": 0.5, "loop": true, "speed": 1.5 },
//         { "name": "Bomb", "clip": "soldier_plant", "length": 6.5,
//           "events": [ { "time": 6.0, "call": "BombPlanted" },
//                       { "time": 1.0, "call": "PlayStep", "arg": 2, "component": "Footsteps" } ] } ],
//       "transitions": [
//         { "from": "Idle", "to": "Aim", "when": "scope", "is": true, "duration": 0.1 },
//         { "from": "Aim", "to": "Idle", "when": "scope", "is": false, "duration": 0.1 },
//         { "from": "Bomb", "to": "Idle", "duration": 0.25 } ] } ] }
//
// A state plays a clip of `length` seconds at `speed` (default 1), once or looping;
// the first state is the default unless `defaultState` names another. Parameters are
// booleans with their starting values. A transition leaves `from` (a state, or "any")
// for `to`, cross-fading over `duration` seconds, when parameter `when` equals `is`
// (default true), or, without `when`, when `from` reaches the end of its clip. An event
// calls the scene-callable operation `call` of a component on the animator's object,
// with `arg` if the operation takes one, when playback passes `time` seconds into the
// state; `component` picks the component type when several have the operation.
//
// Everything is checked when the file loads: a fault is refused with one message
// naming the file and the entry, and an event whose operation no component type has,
// or whose argument does not suit it, is such a fault.
class AnimatorController {
public:
  struct Event {
    double time = 0.0;
    std::string operation;
    std::string component; // empty: any component type with the operation
    ArgValue arg;
  };

  struct State {
    std::string name;
    std::string clip;
    double length = 1.0;
    double speed = 1.0;
    bool loop = false;
    std::vector<Event> events; // in order of time
  };

  struct Transition {
    int from = -1; // -1: from any state
    int to = 0;
    int parameter = -1; // -1: when `from` reaches the end of its clip
    bool value = true;
    double duration = 0.0;
  };

  struct Layer {
    std::string name;
    std::vector<State> states;
    int defaultState = 0;
    std::vector<Transition> transitions;

    // The index of the state of this name, or -1.
    int FindState(std::string_view state) const;
  };

  struct Parameter {
    std::string name;
    bool defaultValue = false;
  };

  static std::shared_ptr<AnimatorController> LoadAsset(AssetStore& store, const std::string& path);
  // Reads a controller from JSON text; `fileName` names it in messages. Raises
  // std::runtime_error when the text is refused.
  static std::shared_ptr<AnimatorController> Parse(const std::string& text, const std::string& fileName);

  const std::vector<Layer>& Layers() const { return layers; }
  const std::vector<Parameter>& Parameters() const { return parameters; }
  // The index of the parameter of this name, or -1.
  int FindParameter(std::string_view name) const;
  const std::string& FileName() const { return fileName; }

  // The component of `object` that takes `event`: the first, in component order,
  // whose type has its operation (and is its named type, if it names one).
  static std::pair<Component*, const OperationInfo*> Receiver(const GameObject& object, const Event& event);

private:
  std::string fileName;
  std::vector<Layer> layers;
  std::vector<Parameter> parameters;
};

// Reads a field naming a controller, and refuses at load an event that no component
// of the object holding the field can take.
template <> struct FieldCodec<Asset<AnimatorController>> {
  static void Read(const Json& value, Asset<AnimatorController>& out, LoadContext& context);
};

} // namespace engine
