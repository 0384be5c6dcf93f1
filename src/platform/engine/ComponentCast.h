#pragma once

#include "platform/engine/Component.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

// dynamic_cast<T*> of a component, its answer remembered for the component's type: the
// answer is the same for every component of one type, and working it out compares type
// names, which adds up when an object's components are searched several times a frame
// (GetComponent) or a touch is told to each of its object's components. Each thread
// keeps its own table of the types it has seen; a type beyond the table's room is cast
// the long way each time.
template <class T> T* ComponentCast(Component* c) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return c;
  } else {
    struct Entry {
      const std::type_info* type = nullptr;
      std::ptrdiff_t offset = 0; // from the component to its T; kNotT when it is none
    };
    constexpr std::size_t kSlots = 128;
    constexpr std::ptrdiff_t kNotT = PTRDIFF_MIN;
    thread_local Entry table[kSlots];
    if (c == nullptr) {
      return nullptr;
    }
    const std::type_info* type = &typeid(*c);
    std::size_t slot = (reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots;
    for (std::size_t probe = 0; probe < kSlots / 4; ++probe, slot = (slot + 1) % kSlots) {
      Entry& e = table[slot];
      if (e.type == type) {
        return e.offset == kNotT ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + e.offset);
      }
      if (e.type == nullptr) {
        T* t = dynamic_cast<T*>(c);
        e.type = type;
        e.offset = t != nullptr ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNotT;
        return t;
      }
    }
    return dynamic_cast<T*>(c);
  }
}

template <class T> const T* ComponentCast(const Component* c) {
  return ComponentCast<T>(const_cast<Component*>(c));
}

} // namespace engine
