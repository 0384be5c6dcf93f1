#pragma once

#include "platform/engine/ClassWide.h"
#include "platform/engine/Ref.h"

namespace engine {
class Component;
}

namespace game {

// Where the ad controller hands a rewarded video's reward: the gameplay scene's
// controller implements this and registers itself when it is created, and stops being
// the receiver when it is destroyed. The ad controller, kept across scenes, reaches the
// scene only through here, so calls between the two go one way.
class RewardReceiver {
public:
  // The scene's receiver, or nullptr when the scene has none.
  static RewardReceiver* Current();
  // Makes `receiver`, a component that implements this interface, the scene's receiver.
  static void Register(engine::Component& receiver);

  // A rewarded video was watched with "Reward" = "Respawn": back to the last checkpoint.
  virtual void RestartFromLastCheckPoint() = 0;

protected:
  RewardReceiver() = default;
  ~RewardReceiver() = default;
  RewardReceiver(const RewardReceiver&) = default;
  RewardReceiver& operator=(const RewardReceiver&) = default;

private:
  static inline engine::ClassWide<engine::Ref<engine::Component>> current;
};

} // namespace game
