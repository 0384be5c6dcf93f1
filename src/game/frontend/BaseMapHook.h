#pragma once

#include "platform/engine/ClassWide.h"
#include "platform/engine/Ref.h"

namespace engine {
class Component;
}

namespace game {

// What a typewriter asks of the base map's controller when a chain of lines has been
// typed out: the map shows its effects for a finished briefing. The base map implements
// this and registers itself when it is created; while it has not (the gameplay scene,
// or before the map exists) a finished chain asks nothing.
class BaseMapHook {
public:
  // The scene's base map, or nullptr when there is none.
  static BaseMapHook* Current();
  // Makes `map`, a component that implements this hook, the scene's base map.
  static void Register(engine::Component& map);

  virtual void TypingCompleteEffects() = 0;

protected:
  BaseMapHook() = default;
  ~BaseMapHook() = default;
  BaseMapHook(const BaseMapHook&) = default;
  BaseMapHook& operator=(const BaseMapHook&) = default;

private:
  static inline engine::ClassWide<engine::Ref<engine::Component>> current;
};

} // namespace game
