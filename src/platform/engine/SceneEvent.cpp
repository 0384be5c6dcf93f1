/*
 * Reads bound calls from scene data and runs them when the event fires. Read checks the shape of
 * each entry at once, but defers finding the operation until the target object can be handed over.
 * That deferred step picks the component type, converts the fixed argument and stores a closure in
 * the call's invoke. Invoke then runs those closures in order, followed by the listeners added by
 * code, passing the event's value to both.
 */
#include "platform/engine/SceneEvent.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/TypeRegistry.h"

#include <optional>

namespace engine {
namespace {

// Reads a bound call's fixed argument as the operation wants it.
ArgValue ReadArgument(const Json* json, ArgKind kind, GameObject& target, LoadContext& context) {
  if (kind == ArgKind::None) {
    // An explicit null counts as no argument here, so "arg": null is accepted for an operation
    // that takes none.
    if (json != nullptr && !json->is_null()) {
      context.Fail("operation takes no argument");
    }
    return {};
  }
  // The cases below dereference json, so this relies on Fail not returning.
  if (json == nullptr) {
    context.Fail("operation takes an argument of type " + std::string(ArgKindName(kind)) + ", none given");
  }
  switch (kind) {
  case ArgKind::Int:
    // A number written as 1.0 is not an integer to the JSON library and is refused here, while the
    // Float case accepts a plain 1.
    if (json->is_number_integer()) {
      return json->get<int>();
    }
    break;
  case ArgKind::Float:
    if (json->is_number()) {
      return json->get<float>();
    }
    break;
  case ArgKind::String:
    if (json->is_string()) {
      return json->get<std::string>();
    }
    break;
  case ArgKind::Bool:
    if (json->is_boolean()) {
      return json->get<bool>();
    }
    break;
  case ArgKind::Object:
    // Null is a legitimate object argument and becomes an empty reference; a path that resolves to
    // nothing is an error instead.
    if (json->is_null()) {
      return Ref<GameObject>();
    }
    if (json->is_string()) {
      GameObject* found = context.loader.ResolvePath(json->get<std::string>(), &target, context);
      if (found == nullptr) {
        context.Fail("argument '" + json->get<std::string>() + "' names no object");
      }
      return Ref<GameObject>(found);
    }
    break;
  case ArgKind::None:
    break;
  }
  context.Fail("argument should be of type " + std::string(ArgKindName(kind)));
}

} // namespace

void SceneEvent::Invoke(const ArgValue& value) const {
  for (const auto& call : calls) {
    call.invoke(value);
  }
  for (const auto& listener : listeners) {
    listener(value);
  }
}

void SceneEvent::Read(const Json& value, SceneEvent& out, LoadContext& context) {
  out.calls.clear();
  if (value.is_null()) {
    return;
  }
  if (!value.is_array()) {
    context.Fail("should be a list of bound calls");
  }
  // Sized once, up front: the deferred lambdas keep references to these elements, so the vector
  // must not grow or be replaced before they have run.
  out.calls.resize(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    auto element = context.AtElement(i);
    const Json& entry = value[i];
    if (!entry.is_object()) {
      context.Fail("a bound call should be an object with target and call");
    }
    // Unknown keys are refused so that a misspelt optional key, which would otherwise just read as
    // its default, gets noticed.
    for (const auto& [key, ignored] : entry.items()) {
      if (key != "target" && key != "call" && key != "arg" && key != "component" && key != "dynamic") {
        context.Fail("unknown key '" + key + "' in a bound call");
      }
    }
    if (!entry.contains("target") || !entry["target"].is_string()) {
      context.Fail("a bound call needs a target path");
    }
    if (!entry.contains("call") || !entry["call"].is_string()) {
      context.Fail("a bound call needs the name of the operation to call");
    }
    if (entry.contains("component") && !entry["component"].is_string()) {
      context.Fail("component should be a type name");
    }
    if (entry.contains("dynamic") && !entry["dynamic"].is_boolean()) {
      context.Fail("dynamic should be true or false");
    }
    BoundCall& call = out.calls[i];
    call.target = entry["target"].get<std::string>();
    call.operation = entry["call"].get<std::string>();
    call.dynamic = entry.value("dynamic", false);
    const std::string component = entry.value("component", std::string());
    // Keeps a missing arg apart from "arg": null: for an operation taking an object, the first is
    // an error and the second an empty reference.
    std::optional<Json> arg;
    if (entry.contains("arg")) {
      arg = entry["arg"];
    }
    // component and arg are copied because these locals are gone when the lambda runs; call is
    // held by reference because the lambda fills in its invoke.
    context.Defer(call.target, [&call, component, arg](GameObject& target, LoadContext& ctx) {
      Ref<GameObject> targetRef(&target);
      const std::string& operation = call.operation;
      const TypeInfo* type = nullptr;
      const OperationInfo* op = nullptr;
      // The first component, in the object's order, whose type has the operation wins. Naming a
      // component type narrows the search, and components without type information are passed
      // over.
      for (const auto& c : target.Components()) {
        const TypeInfo* t = c->Type();
        if (t == nullptr || (!component.empty() && t->name != component)) {
          continue;
        }
        if (const OperationInfo* o = t->FindOperation(operation)) {
          type = t;
          op = o;
          break;
        }
      }
      // Reached only when no component type was named and no component offers its own SetActive,
      // so a component's operation takes precedence over the object's.
      if (op == nullptr && component.empty() && operation == "SetActive") {
        // The object itself can be switched on and off from scene data.
        ArgValue fixed = ReadArgument(arg ? &*arg : nullptr, ArgKind::Bool, target, ctx);
        const bool dynamic = call.dynamic;
        call.invoke = [targetRef, fixed, dynamic](const ArgValue& v) {
          if (GameObject* o = targetRef.Get()) {
            o->SetActive(std::get<bool>(dynamic ? v : fixed));
          }
        };
        return;
      }
      if (op == nullptr) {
        ctx.Fail("object " + target.Path() + " has no " + (component.empty() ? "component" : component) +
                 " with an operation " + operation);
      }
      ArgValue fixed;
      // The fixed argument is converted once, while loading, so a wrong type is reported then and
      // not when the event fires. With "arg": 1 and an Int operation, fixed holds 1 and each later
      // Invoke passes that 1, whatever value the event carries.
      if (!call.dynamic) {
        fixed = ReadArgument(arg ? &*arg : nullptr, op->arg, target, ctx);
      } else if (arg) {
        ctx.Fail("a dynamic call takes the event's value, not an arg");
      }
      const bool dynamic = call.dynamic;
      const OperationInfo* chosen = op;
      const TypeInfo* chosenType = type;
      // targetRef reads as empty once the object is destroyed, which makes the call do nothing.
      // chosen and chosenType are plain pointers to type records, which must outlive this closure.
      call.invoke = [targetRef, chosen, chosenType, fixed, dynamic](const ArgValue& v) {
        GameObject* o = targetRef.Get();
        if (o == nullptr) {
          return;
        }
        // The component is looked up again on each call instead of being kept, so one that is no
        // longer found on the object is skipped.
        if (Component* c = chosenType->findOn(*o)) {
          chosen->call(*c, dynamic ? v : fixed);
        }
      };
    });
  }
}

} // namespace engine
