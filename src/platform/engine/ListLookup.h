#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

// Lookups in authored lists (of objects, references or components) by part of a name.
namespace engine {

namespace detail {
inline const std::string* NameOf(const GameObject* o) {
  return o != nullptr && !o->IsDestroyed() ? &o->name : nullptr;
}
template <class T>
requires std::is_base_of_v<Component, T>
const std::string* NameOf(const T* c) {
  return c != nullptr && !c->IsDestroyed() ? &c->Name() : nullptr;
}
template <class T> const std::string* NameOf(const Ref<T>& r) {
  return NameOf(r.Get());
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

// Old names, kept only until the mission code uses the ones above.
template <class List> int FindIndexByName(const List& list, std::string_view text) {
  return IndexInListByNamePart(list, text);
}
template <class List>
auto FindByName(const List& list, std::string_view text) -> std::decay_t<decltype(*list.begin())> {
  return FindInListByNamePart(list, text);
}

} // namespace engine
