#pragma once

#include <any>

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
// The value the running engine holds for `slot`, or nullptr when it holds none (it has
// not been written in this engine, or it was kept for a scene that has gone). Without
// a running engine, nullptr too.
std::any* ClassWideValue(const void* slot);
// Stores `value` for `slot` in the running engine; false when no engine runs.
bool SetClassWideValue(const void* slot, std::any value, KeptFor keptFor);
} // namespace detail

// A class-wide value of the game (a static member such as a "has won" flag) that
// belongs to the running engine rather than to the process: every engine starts with
// `initial`, and a value kept for the scene goes back to `initial` when the active
// scene is replaced. It reads and writes like the plain value:
//   static inline engine::ClassWide<bool> isAim{false};
//   isAim = true;  if (isAim) ...
// Outside a running engine it is one plain value for the process.
template <class T> class ClassWide {
public:
  explicit ClassWide(T initial, KeptFor keptFor = KeptFor::Scene)
      : initial(initial), outside(initial), keptFor(keptFor) {}
  ClassWide(const ClassWide&) = delete;
  ClassWide& operator=(const ClassWide&) = delete;

  operator T() const { return Get(); }
  T Get() const {
    if (const std::any* value = detail::ClassWideValue(this)) {
      return std::any_cast<T>(*value);
    }
    return detail::EngineRunning() ? initial : outside;
  }
  ClassWide& operator=(T value) {
    if (!detail::SetClassWideValue(this, std::any(value), keptFor)) {
      outside = value;
    }
    return *this;
  }

private:
  T initial;
  T outside;
  KeptFor keptFor;
};

} // namespace engine
