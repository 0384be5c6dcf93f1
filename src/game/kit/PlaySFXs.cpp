/*
 * Passes a soldier's alert to the scene's mission, together with the audio source belonging to the
 * AI's own object.
 */
#include "game/kit/PlaySFXs.h"

#include "game/kit/MissionHooks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MissingReference.h"
#include "platform/engine/Require.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/kit/ai/AiActionRegistry.h"
#include "platform/kit/ai/ShooterAI.h"

namespace game {

REGISTER_AI_ACTION(PlaySFXs);

void PlaySFXs::Run(kit::ShooterAI& ai) {
  // The alert sounds on the soldier's own speaker.
  engine::AudioSource& source = engine::Require<engine::AudioSource>(ai.Owner());
  MissionHooks* mission = MissionHooks::Current();
  // A scene without a mission is an error here, not a silent skip; the message carries the
  // soldier's path to find it by.
  if (mission == nullptr) {
    throw engine::MissingReference("no mission controller to sound the alert of " + ai.Owner().Path());
  }
  mission->EnemyAlerted(source);
}

} // namespace game
