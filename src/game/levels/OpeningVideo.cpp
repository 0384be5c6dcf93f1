/*
 * Switches the mission's video object on at level start, so the GameManager must exist by then.
 */
#include "game/levels/OpeningVideo.h"

#include "game/mission/GameManager.h"
#include "platform/engine/TypeDescription.h"

namespace game {

void OpeningVideo::Describe(engine::TypeDescription<OpeningVideo>&) {}
REGISTER_COMPONENT(OpeningVideo);

void OpeningVideo::OnStart() {
  GameManager::Instance.Require().videoObj->SetActive(true);
}

} // namespace game
