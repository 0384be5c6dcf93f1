#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

#include <concepts>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

// Lookups in authored lists (of objects, components, references to them, or assets such
// as textures) by part of a name.
namespace engine {

namespace detail {
template <class T>
concept HasName = requires(const T& t) {
  { t.Name() } -> std::convertible_to<const std::string&>;
};
template <class H>
concept Handle = requires(const H& h) {
  h.Get();
};

inline const std::string* NameOf(const GameObject* o) {
  return o != nullptr && !o->IsDestroyed() ? &o->name : nullptr;
}
// Components, textures and the like; a destroyed component has no name.
template <HasName T> const std::string* NameOf(const T* t) {
  if constexpr (std::is_base_of_v<Object, T>) {
    if (t != nullptr && t->IsDestroyed()) {
      return nullptr;
    }
  }
  return t != nullptr ? &t->Name() : nullptr;
}
// References and assets: through what they hold (an emptied reference holds nothing).
template <Handle H> const std::string* NameOf(const H& h) {
  return NameOf(h.Get());
}
template <class T> const std::string* NameOf(const std::unique_ptr<T>& p) {
  return NameOf(p.get());
}
} // namespace detail

// The game's lookup in an authored list: the position of the first entry, in list
// order, whose name contains `text` (case-sensitive), or -1. Entries that are empty or
// destroyed are passed over (they still count for the position); inactive ones are
// found. An empty text matches the first entry that is there.
template <class List> int IndexInListByNamePart(const List& list, std::string_view text) {
  int index = 0;
  for (const auto& entry : list) {
    const std::string* name = detail::NameOf(entry);
    if (name != nullptr && name->find(text) != std::string::npos) {
      return index;
    }
    ++index;
  }
  return -1;
}

// The entry itself, or an empty one.
template <class List>
auto FindInListByNamePart(const List& list, std::string_view text) -> std::decay_t<decltype(*list.begin())> {
  const int index = IndexInListByNamePart(list, text);
  if (index < 0) {
    return {};
  }
  auto it = list.begin();
  std::advance(it, index);
  return *it;
}

} // namespace engine
