/*
 * Polls the back key every frame and turns a press into a pause or a resume, chosen by which of
 * the mission's panels is showing.
 */
#include "game/mission/PauseKey.h"

#include "game/mission/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeDescription.h"
#include "platform/touch/KeyCodes.h"
#include "platform/touch/TouchInput.h"

#include <cstddef>

namespace game {
namespace {

constexpr std::size_t kPlayControls = 0;
constexpr std::size_t kPausePanel = 3;

bool Shown(const GameManager& mission, std::size_t panel) {
  // An index past the list or an empty reference counts as not shown, so a mission with fewer than
  // four panels never resumes from here.
  return panel < mission.gamePanels.size() && mission.gamePanels[panel] &&
         mission.gamePanels[panel]->ActiveInHierarchy();
}

} // namespace

void PauseKey::Describe(engine::TypeDescription<PauseKey>&) {}
REGISTER_COMPONENT(PauseKey);

void PauseKey::OnUpdate() {
  if (!touch::TouchInput::Current().GetKeyDown(touch::KeyCodes::kBackKey)) {
    return;
  }
  GameManager* mission = GameManager::Instance.Get();
  if (mission == nullptr) {
    return;
  }
  // Tested first, so a press resumes even when the play controls are still active behind the pause
  // panel.
  if (Shown(*mission, kPausePanel)) {
    mission->ResumeGame();
  } else if (Shown(*mission, kPlayControls)) {
    mission->PauseGame();
  }
}

} // namespace game
