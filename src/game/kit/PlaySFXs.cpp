#include "game/kit/PlaySFXs.h"

#include "game/kit/MissionHooks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MissingReference.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/kit/ai/AiActionRegistry.h"
#include "platform/kit/ai/ShooterAI.h"

namespace game {

REGISTER_AI_ACTION(PlaySFXs);

void PlaySFXs::Run(kit::ShooterAI& ai) {
  engine::AudioSource* source = ai.AlertSource();
  if (source == nullptr) {
    throw engine::MissingReference(ai.Owner().Path() + " has no audio source to sound its alert on");
  }
  MissionHooks* mission = MissionHooks::Current();
  if (mission == nullptr) {
    throw engine::MissingReference("no mission controller to sound the alert of " + ai.Owner().Path());
  }
  mission->EnemyAlerted(*source);
}

} // namespace game
