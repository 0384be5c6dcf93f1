/*
 * Turns the JSON text of a controller into an AnimatorController, and stops at the first fault
 * with an exception that names the place. Parse reads parameters first, then each layer's states,
 * then its transitions, because transitions are stored as indices into what was read before them.
 * Events are matched against the operations in the TypeRegistry, so component types have to be
 * registered before a controller is parsed. The field codec loads a controller through the asset
 * store and defers a second check, that the object holding it has a component for each event.
 */
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/JsonDepth.h"

#include "platform/engine/AssetStore.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Json.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/TypeDescription.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <stdexcept>

namespace engine {
namespace {

// Reads one controller file, keeping the place it is at for messages:
// "animators/soldier.json, layers[0].states[2].events[1].call: ...".
class Reader {
public:
  explicit Reader(std::string file) : file(std::move(file)) {}

  // Never returns, so callers need no return after it and may use what they checked on the next
  // line. An empty place leaves out the comma part, as in "a.json: not valid JSON: ...".
  [[noreturn]] void Fail(const std::string& place, const std::string& message) const {
    throw std::runtime_error(file + (place.empty() ? std::string() : ", " + place) + ": " + message);
  }

  // Also proves that the entry is an object, which the key lookups after it rely on, so it comes
  // first for each entry. A misspelt key such as "lenght" is refused here; otherwise its default
  // would silently apply.
  void OnlyKeys(const Json& entry, std::initializer_list<const char*> keys, const std::string& place,
                const char* what) const {
    if (!entry.is_object()) {
      Fail(place, std::string(what) + " should be an object");
    }
    for (const auto& [key, ignored] : entry.items()) {
      if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; })) {
        Fail(place, "unknown key '" + key + "' in " + what);
      }
    }
  }

  // The fallback serves only a missing key: a key that is present but empty or not a string is
  // refused even when there is a fallback. An empty result can therefore come only from an empty
  // fallback, which ReadEvent uses to mean that no component type was named.
  std::string String(const Json& entry, const char* key, const std::string& place,
                     std::optional<std::string> fallback = std::nullopt) const {
    if (!entry.contains(key)) {
      if (fallback) {
        return *fallback;
      }
      Fail(place, std::string("needs \"") + key + "\"");
    }
    if (!entry[key].is_string() || entry[key].get<std::string>().empty()) {
      Fail(Join(place, key), "should be a name");
    }
    return entry[key].get<std::string>();
  }

  // `leastAllowed` says whether the bound itself passes: with a bound of 0, a speed of 0 is
  // accepted while a length of 0 fails with "should be more than 0". The fallback is returned
  // without being checked against the bound.
  double Number(const Json& entry, const char* key, const std::string& place, double fallback, double least,
                bool leastAllowed) const {
    if (!entry.contains(key)) {
      return fallback;
    }
    const Json& value = entry[key];
    if (!value.is_number() || !std::isfinite(value.get<double>())) {
      Fail(Join(place, key), "should be a number");
    }
    const double number = value.get<double>();
    if (number < least || (!leastAllowed && number == least)) {
      Fail(Join(place, key), std::string("should be ") + (leastAllowed ? "at least " : "more than ") + Format(least));
    }
    return number;
  }

  bool Bool(const Json& entry, const char* key, const std::string& place, bool fallback) const {
    if (!entry.contains(key)) {
      return fallback;
    }
    if (!entry[key].is_boolean()) {
      Fail(Join(place, key), "should be true or false");
    }
    return entry[key].get<bool>();
  }

  static std::string Join(const std::string& place, const std::string& key) {
    return place.empty() ? key : place + "." + key;
  }
  // Builds places step by step: At("", "layers", 0) gives "layers[0]", and At("layers[0]",
  // "states", 2) gives "layers[0].states[2]".
  static std::string At(const std::string& place, const char* list, std::size_t index) {
    return Join(place, list) + "[" + std::to_string(index) + "]";
  }

private:
  static std::string Format(double x) {
    std::string text = std::to_string(x);
    // std::to_string writes six decimals, so 2.5 arrives as "2.500000" and leaves as "2.5". For 0
    // the erase stops at the point, giving "0.", and the point is dropped next. Zeros before the
    // point survive, so 100 stays "100".
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
      text.pop_back();
    }
    return text;
  }

  std::string file;
};

// The argument that `kind` takes from `value`, or nothing when the value does not suit.
std::optional<ArgValue> ArgumentFor(ArgKind kind, const Json* value) {
  // An explicit null counts as no argument: it suits an operation that takes none and fails for
  // every other kind.
  const bool absent = value == nullptr || value->is_null();
  switch (kind) {
  case ArgKind::None:
    return absent ? std::optional<ArgValue>(ArgValue{}) : std::nullopt;
  case ArgKind::Int:
    // Int wants a JSON integer while Float takes any number, so 2 suits both and 2.5 suits only
    // Float.
    return !absent && value->is_number_integer() ? std::optional<ArgValue>(value->get<int>()) : std::nullopt;
  case ArgKind::Float:
    return !absent && value->is_number() ? std::optional<ArgValue>(value->get<float>()) : std::nullopt;
  case ArgKind::String:
    return !absent && value->is_string() ? std::optional<ArgValue>(value->get<std::string>()) : std::nullopt;
  case ArgKind::Bool:
    return !absent && value->is_boolean() ? std::optional<ArgValue>(value->get<bool>()) : std::nullopt;
  case ArgKind::Object:
    return std::nullopt; // an animation event cannot name a scene object
  }
  return std::nullopt;
}

// Gathers the operation of this name from every type that may receive the event, then keeps the
// argument as converted for the first one it suits. The operation found is not stored; Receiver
// looks it up again by name on a real object.
AnimatorController::Event ReadEvent(const Reader& r, const Json& entry, const std::string& place, double length) {
  r.OnlyKeys(entry, {"time", "call", "arg", "component"}, place, "an event");
  AnimatorController::Event event;
  // Number would quietly give 0 for a missing time, so its presence is checked separately.
  if (!entry.contains("time")) {
    r.Fail(place, "needs \"time\"");
  }
  event.time = r.Number(entry, "time", place, 0.0, 0.0, true);
  // An event exactly at the end is accepted: with a length of 6.5, a time of 6.5 passes and 6.6 is
  // refused.
  if (event.time > length) {
    r.Fail(Reader::Join(place, "time"), "is past the end of the clip");
  }
  event.operation = r.String(entry, "call", place);
  event.component = r.String(entry, "component", place, std::string());

  const Json* arg = entry.contains("arg") ? &entry["arg"] : nullptr;
  // Starts true when no type was named, so the "no component type is named" message is kept for
  // events that name one.
  bool typeFound = event.component.empty();
  std::vector<const OperationInfo*> candidates;
  for (const TypeInfo* type : TypeRegistry::Instance().All()) {
    if (!event.component.empty() && type->name != event.component) {
      continue;
    }
    // Set before the operation is looked up, so that an unknown type and a known type without the
    // operation get different messages.
    typeFound = true;
    if (const OperationInfo* op = type->FindOperation(event.operation)) {
      candidates.push_back(op);
    }
  }
  const std::string callPlace = Reader::Join(place, "call");
  // Has to come before the test for no candidates, since an unknown type leaves that list empty
  // too and would get the less exact message.
  if (!typeFound) {
    r.Fail(Reader::Join(place, "component"), "no component type is named '" + event.component + "'");
  }
  if (candidates.empty()) {
    r.Fail(callPlace, event.component.empty()
                          ? "no component type has an operation '" + event.operation + "'"
                          : "component type " + event.component + " has no operation '" + event.operation + "'");
  }
  // The argument decides between types that share an operation name. If the first candidate takes
  // nothing and the second an Int, an "arg" of 2 passes over the first and is kept for the second.
  for (const OperationInfo* op : candidates) {
    if (auto value = ArgumentFor(op->arg, arg)) {
      event.arg = std::move(*value);
      return event;
    }
  }
  // No candidate suited the argument. The message describes the first one only, in registry order,
  // even when the others want different kinds.
  const ArgKind wanted = candidates.front()->arg;
  if (wanted == ArgKind::None) {
    r.Fail(Reader::Join(place, "arg"), "operation '" + event.operation + "' takes no argument");
  }
  if (wanted == ArgKind::Object) {
    r.Fail(callPlace, "operation '" + event.operation + "' takes an object, which an animation event cannot give");
  }
  r.Fail(Reader::Join(place, "arg"),
         "operation '" + event.operation + "' takes an argument of type " + std::string(ArgKindName(wanted)));
}

} // namespace

// Parse calls this before adding each state, which keeps names unique within a layer, so the index
// found is the only match.
int AnimatorController::Layer::FindState(std::string_view state) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == state) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == name) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Skips destroyed components and those without a type. The component pointer is borrowed from the
// object, and both halves of the pair are null when nothing takes the event.
std::pair<Component*, const OperationInfo*> AnimatorController::Receiver(const GameObject& object, const Event& event) {
  for (const auto& c : object.Components()) {
    const TypeInfo* type = c->IsDestroyed() ? nullptr : c->Type();
    if (type == nullptr || (!event.component.empty() && type->name != event.component)) {
      continue;
    }
    if (const OperationInfo* op = type->FindOperation(event.operation)) {
      return {c.get(), op};
    }
  }
  return {nullptr, nullptr};
}

std::shared_ptr<AnimatorController> AnimatorController::LoadAsset(AssetStore& store, const std::string& path) {
  return Parse(store.ReadText(path), path);
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(const std::string& text, const std::string& fileName) {
  const Reader r(fileName);
  Json data;
  // Runs on the raw text before the parser sees it, and outside the try, so what it throws goes
  // out unchanged.
  CheckJsonDepth(text, fileName);
  try {
    // Parser errors are raised again through Fail, so that they carry the file name and reach the
    // caller as std::runtime_error.
    data = Json::parse(text);
  } catch (const Json::exception& e) {
    r.Fail("", std::string("not valid JSON: ") + e.what());
  }
  r.OnlyKeys(data, {"parameters", "layers"}, "", "an animator controller");

  // Each fault below throws, so a half-read controller is never returned.
  auto controller = std::make_shared<AnimatorController>();
  controller->fileName = fileName;

  if (data.contains("parameters")) {
    const Json& params = data["parameters"];
    if (!params.is_object()) {
      r.Fail("parameters", "should be an object of names and their starting values (true or false)");
    }
    for (const auto& [name, value] : params.items()) {
      if (!value.is_boolean()) {
        r.Fail("parameters." + name, "should be true or false");
      }
      // The position in this list is the index that transitions store, so the order must not
      // change once layers have been read.
      controller->parameters.push_back(Parameter{name, value.get<bool>()});
    }
  }

  if (!data.contains("layers") || !data["layers"].is_array() || data["layers"].empty()) {
    r.Fail("layers", "should be a list of at least one layer");
  }
  const Json& layers = data["layers"];
  for (std::size_t li = 0; li < layers.size(); ++li) {
    const std::string lp = Reader::At("", "layers", li);
    const Json& le = layers[li];
    r.OnlyKeys(le, {"name", "defaultState", "states", "transitions"}, lp, "a layer");
    Layer layer;
    // Unnamed layers are called by position: the first "Base", the second "Layer 1", the third
    // "Layer 2".
    layer.name = r.String(le, "name", lp, li == 0 ? std::string("Base") : "Layer " + std::to_string(li));
    if (!le.contains("states") || !le["states"].is_array() || le["states"].empty()) {
      r.Fail(Reader::Join(lp, "states"), "should be a list of at least one state");
    }
    const Json& states = le["states"];
    for (std::size_t si = 0; si < states.size(); ++si) {
      const std::string sp = Reader::At(lp, "states", si);
      const Json& se = states[si];
      r.OnlyKeys(se, {"name", "clip", "length", "speed", "loop", "events"}, sp, "a state");
      State state;
      state.name = r.String(se, "name", sp);
      if (layer.FindState(state.name) >= 0) {
        r.Fail(Reader::Join(sp, "name"), "a second state named '" + state.name + "' in the layer");
      }
      state.clip = r.String(se, "clip", sp, state.name);
      // Must be above 0, because SkeletonPose divides the state's time by it to find the place in
      // the clip. It is read before the events, whose times are checked against it.
      state.length = r.Number(se, "length", sp, 1.0, 0.0, false);
      state.speed = r.Number(se, "speed", sp, 1.0, 0.0, true);
      state.loop = r.Bool(se, "loop", sp, false);
      if (se.contains("events")) {
        const Json& events = se["events"];
        if (!events.is_array()) {
          r.Fail(Reader::Join(sp, "events"), "should be a list of events");
        }
        for (std::size_t ei = 0; ei < events.size(); ++ei) {
          state.events.push_back(ReadEvent(r, events[ei], Reader::At(sp, "events", ei), state.length));
        }
        // Events may be written in any order: times 6.0 and 1.0 end up as 1.0 and 6.0. The stable
        // sort keeps events with equal times in file order.
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const Event& a, const Event& b) { return a.time < b.time; });
      }
      layer.states.push_back(std::move(state));
    }
    // Can be resolved only once all states of the layer are in. Without the key the index stays 0,
    // which exists because an empty state list was refused above.
    if (le.contains("defaultState")) {
      const std::string name = r.String(le, "defaultState", lp);
      layer.defaultState = layer.FindState(name);
      if (layer.defaultState < 0) {
        r.Fail(Reader::Join(lp, "defaultState"), "the layer has no state named '" + name + "'");
      }
    }
    if (le.contains("transitions")) {
      const Json& transitions = le["transitions"];
      if (!transitions.is_array()) {
        r.Fail(Reader::Join(lp, "transitions"), "should be a list of transitions");
      }
      // Read after all the states, so a transition may lead to a state written anywhere in the
      // layer's list.
      for (std::size_t ti = 0; ti < transitions.size(); ++ti) {
        const std::string tp = Reader::At(lp, "transitions", ti);
        const Json& te = transitions[ti];
        r.OnlyKeys(te, {"from", "to", "when", "is", "duration"}, tp, "a transition");
        Transition t;
        const std::string from = r.String(te, "from", tp);
        // "any" is compared before the lookup and leaves `from` at -1, so the word never refers to
        // a state of that name here.
        if (from != "any") {
          t.from = layer.FindState(from);
          // FindState reports a miss with -1, the same value that means "from any state". Without
          // this test a misspelt name would become a transition from everywhere.
          if (t.from < 0) {
            r.Fail(Reader::Join(tp, "from"), "the layer has no state named '" + from + "'");
          }
        }
        const std::string to = r.String(te, "to", tp);
        t.to = layer.FindState(to);
        if (t.to < 0) {
          r.Fail(Reader::Join(tp, "to"), "the layer has no state named '" + to + "'");
        }
        // With `when`, the transition waits for a parameter. Without it, the end of the source
        // clip is the trigger, so `is` has nothing to compare with and "any" has no single clip to
        // wait for; both are refused.
        if (te.contains("when")) {
          const std::string parameter = r.String(te, "when", tp);
          t.parameter = controller->FindParameter(parameter);
          if (t.parameter < 0) {
            r.Fail(Reader::Join(tp, "when"), "no parameter is named '" + parameter + "'");
          }
        } else if (te.contains("is")) {
          r.Fail(Reader::Join(tp, "is"), "a transition at the end of a clip has no condition");
        } else if (t.from < 0) {
          r.Fail(tp, "a transition from any state needs a condition (\"when\")");
        }
        t.value = r.Bool(te, "is", tp, true);
        t.duration = r.Number(te, "duration", tp, 0.0, 0.0, true);
        layer.transitions.push_back(t);
      }
    }
    controller->layers.push_back(std::move(layer));
  }
  return controller;
}

void FieldCodec<Asset<AnimatorController>>::Read(const Json& value, Asset<AnimatorController>& out,
                                                 LoadContext& context) {
  // Null clears the field and leaves before the deferred check, since there are no events to
  // verify.
  if (value.is_null()) {
    out = Asset<AnimatorController>();
    return;
  }
  if (!value.is_string()) {
    context.Fail("should be the path of an animator controller, or null");
  }
  const std::string path = value.get<std::string>();
  std::shared_ptr<AnimatorController> loaded;
  try {
    loaded = context.assets.Load<AnimatorController>(path);
  } catch (const std::exception& e) {
    context.Fail(e.what());
  }
  out = Asset<AnimatorController>(path, loaded);
  // Once the whole file is built, every event must have a component to go to.
  context.Defer(".", [loaded](GameObject& object, LoadContext& ctx) {
    // The lambda holds its own shared pointer, so the controller lives until the check runs even
    // if the field is changed meanwhile.
    for (const auto& layer : loaded->Layers()) {
      for (const auto& state : layer.states) {
        for (const auto& event : state.events) {
          // Parse proved only that some registered type has the operation; this asks whether this
          // object has a component with it. States that no transition reaches are checked as well.
          if (AnimatorController::Receiver(object, event).second == nullptr) {
            ctx.Fail("the event " + event.operation + " of state '" + state.name + "' in " + loaded->FileName() +
                     " has no component of " + object.Path() + " to call" +
                     (event.component.empty() ? std::string() : " (of type " + event.component + ")"));
          }
        }
      }
    }
  });
}

} // namespace engine
