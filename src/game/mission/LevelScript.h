#pragma once

#include "platform/engine/AssetStore.h"
#include "platform/engine/ClassWide.h"
#include "platform/engine/Ref.h"
#include "platform/engine/audio/AudioClip.h"

#include <vector>

namespace engine {
class Component;
class GameObject;
} // namespace engine

namespace game {

// What the mission reads of the current base's level script: whether the player is
// safe, where the bomb site is and where its blast goes, and the voices whose last
// lines close a won mission. Each base's script implements it and registers itself
// when it is created; the mission reaches it only through here, so the mission never
// names a level script (calls go from the levels to the mission, not back).
class LevelScript {
public:
  // The scene's level script, or nullptr when there is none.
  static LevelScript* Current();
  // The current one; a mission without a level script cannot decide its outcome.
  static LevelScript& Require();
  // Makes `script`, a component that implements this interface, the scene's script.
  static void Register(engine::Component& script);

  // The player is safe (`kiaPlayerSafeH`): set when the player reaches the safe zone
  // after planting the bomb, and by LevelCompleted.
  virtual bool IsPlayerSafe() const = 0;
  virtual void SetPlayerSafe(bool safe) = 0;
  // The bomb site (`bombPlace`) and the pose of the blast (`bombBlastPlace`).
  virtual engine::GameObject& BombPlace() = 0;
  virtual engine::GameObject& BombBlastPlace() = 0;
  // The operator's and the second voice's clips (`voiceOvers_Operator`,
  // `voiceOvers_Seeker`); their last clips are spoken on winning.
  virtual const std::vector<engine::Asset<engine::AudioClip>>& OperatorVoiceOvers() const = 0;
  virtual const std::vector<engine::Asset<engine::AudioClip>>& SeekerVoiceOvers() const = 0;

protected:
  LevelScript() = default;
  ~LevelScript() = default;
  LevelScript(const LevelScript&) = default;
  LevelScript& operator=(const LevelScript&) = default;

private:
  static inline engine::ClassWide<engine::Ref<engine::Component>> current;
};

} // namespace game
