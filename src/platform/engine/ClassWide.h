#pragma once

#include "platform/engine/Ref.h"

#include <any>
#include <cstddef>

namespace engine {

// How long a class-wide value keeps what was written to it.
enum class KeptFor {
  // Until the active scene is replaced: the scene that sets it owns it.
  Scene,
  // Across scene changes, for the engine's whole run (a hand-over to the next scene).
  Engine,
};

namespace detail {
bool EngineRunning();
// The value the current engine holds for `slot`, or nullptr when it holds none (it has
// not been written in this engine, or it was kept for a scene that has gone). Without
// a running engine, nullptr too.
std::any* ClassWideValue(const void* slot);
// Stores `value` for `slot` in the current engine; false when no engine runs.
bool SetClassWideValue(const void* slot, std::any value, KeptFor keptFor);

// Where a class-wide value lives: in the current engine, or, outside any, in the slot.
template <class T> class ClassWideSlot {
public:
  ClassWideSlot(T initial, KeptFor keptFor) : initial(initial), outside(initial), keptFor(keptFor) {}
  ClassWideSlot(const ClassWideSlot&) = delete;
  ClassWideSlot& operator=(const ClassWideSlot&) = delete;

  T Get() const {
    if (const std::any* value = ClassWideValue(this)) {
      return std::any_cast<T>(*value);
    }
    return EngineRunning() ? initial : outside;
  }
  void Set(T value) {
    if (!SetClassWideValue(this, std::any(value), keptFor)) {
      outside = value;
    }
  }

private:
  T initial;
  T outside;
  KeptFor keptFor;
};
} // namespace detail

// A class-wide value of the game (a static member such as a "has won" flag) that
// belongs to the engine rather than to the process: every engine starts with
// `initial`, two engines side by side each have their own, and a value kept for the
// scene goes back to `initial` when the active scene is replaced. It reads and writes
// like the plain value:
//   static inline engine::ClassWide<bool> isAim{false};
//   isAim = true;  if (isAim) ...
// Outside a running engine it is one plain value for the process.
template <class T> class ClassWide {
public:
  explicit ClassWide(T initial, KeptFor keptFor = KeptFor::Scene) : slot(initial, keptFor) {}

  operator T() const { return slot.Get(); }
  T Get() const { return slot.Get(); }
  ClassWide& operator=(T value) {
    slot.Set(value);
    return *this;
  }

private:
  detail::ClassWideSlot<T> slot;
};

// A class-wide reference (a scene controller's `Instance`), read like the reference:
//   static inline engine::ClassWide<engine::Ref<Door>> Instance;
//   Instance = this;  if (Instance) Instance->Open();
// It starts empty in every engine, and empties when its target is destroyed or, kept
// for the scene, when the active scene is replaced.
template <class T> class ClassWide<Ref<T>> {
public:
  ClassWide() : ClassWide(KeptFor::Scene) {}
  explicit ClassWide(KeptFor keptFor) : slot(Ref<T>(), keptFor) {}

  Ref<T> Value() const { return slot.Get(); }
  // As the reference has them: the target or nullptr, the target or MissingReference.
  T* Get() const { return Value().Get(); }
  T& Require() const { return Value().Require(); }
  T* operator->() const { return &Require(); }
  T& operator*() const { return Require(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const T* other) const { return Get() == other; }

  ClassWide& operator=(T* target) {
    slot.Set(Ref<T>(target));
    return *this;
  }
  ClassWide& operator=(std::nullptr_t) {
    slot.Set(Ref<T>());
    return *this;
  }
  void Reset() { slot.Set(Ref<T>()); }

private:
  detail::ClassWideSlot<Ref<T>> slot;
};

} // namespace engine
