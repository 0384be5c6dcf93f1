#pragma once

#include "platform/engine/ClassWide.h"
#include "platform/engine/Ref.h"

namespace engine {
class AudioSource;
class Component;
class GameObject;
} // namespace engine

namespace game {

// What the game's additions on the kit's side (and the scope view) report to the scene's mission and ask of
// it. The mission controller implements these hooks and registers itself when it is
// created; it stops being the scene's mission when it is destroyed. The kit's side
// reaches the mission only through here, so calls between the two go one way.
class MissionHooks {
public:
  // The scene's mission, or nullptr when there is none.
  static MissionHooks* Current();
  // Makes `mission`, a component that implements these hooks, the scene's mission.
  static void Register(engine::Component& mission);

  // Whether automatic shooting is on.
  virtual bool AutoShooting() const = 0;
  // The player's weapon has fired a shot.
  virtual void PlayerShot() = 0;
  // An enemy has become suspicious; its alert sounds on `source`.
  virtual void EnemyAlerted(engine::AudioSource& source) = 0;
  // The player's soldier, or nullptr while there is none (the scope view follows the
  // weapon below it).
  virtual engine::GameObject* PlayerCharacter() const { return nullptr; }

protected:
  MissionHooks() = default;
  ~MissionHooks() = default;
  MissionHooks(const MissionHooks&) = default;
  MissionHooks& operator=(const MissionHooks&) = default;

private:
  static inline engine::ClassWide<engine::Ref<engine::Component>> current;
};

} // namespace game
