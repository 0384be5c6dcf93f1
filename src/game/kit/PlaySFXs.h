#pragma once

#include "platform/kit/ai/AiAction.h"

namespace game {

// The game's alert for the kit's enemies: when a soldier turns suspicious, the mission
// sounds the alert on the soldier's own speaker and marks its direction on the reticle
// (MissionHooks::EnemyAlerted). Listed on a ShooterAI as "PlaySFXs".
class PlaySFXs : public kit::AiAction {
public:
  void Run(kit::ShooterAI& ai) override;
};

} // namespace game
