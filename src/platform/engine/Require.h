#pragma once

#include "platform/engine/GameObject.h"

#include <string_view>
#include <typeindex>

namespace engine {

// Raises a MissingReference "<path> has no <type>": the type's registered name, or
// `what` where the caller names the part it needs ("text label").
[[noreturn]] void MissingComponent(const GameObject& object, std::type_index type, std::string_view what = {});

// "This object needs that component": the component of type T on `object`, or a
// MissingReference naming the object's path and the missing type, which the error
// boundary logs as it does every fault in authored data.
template <class T> T& Require(const GameObject& object, std::string_view what = {}) {
  if (T* component = object.GetComponent<T>()) {
    return *component;
  }
  MissingComponent(object, std::type_index(typeid(T)), what);
}

} // namespace engine
