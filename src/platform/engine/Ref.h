#pragma once

#include "platform/engine/MissingReference.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeNames.h"

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

// A reference to a scene object or component. It reads as empty from the moment its
// target is destroyed; reaching through an empty reference raises MissingReference.
template <class T> class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target != nullptr) {
      cell = static_cast<const Object*>(target)->Cell();
    }
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

  // The target, or nullptr when the reference is empty.
  T* Get() const {
    if (!cell || *cell == nullptr) {
      return nullptr;
    }
    return static_cast<T*>(*cell);
  }

  T* operator->() const { return &Require(); }
  T& operator*() const { return Require(); }
  T& Require() const {
    T* target = Get();
    if (target == nullptr) {
      throw MissingReference("empty reference to " + ReadableTypeName(typeid(T)));
    }
    return *target;
  }

  // "Exists": the reference is not empty.
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  void Reset() { cell.reset(); }

private:
  std::shared_ptr<Object*> cell;
};

} // namespace engine
