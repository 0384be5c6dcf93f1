#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace game {

// The settings screen's subtitle group: the size step, the background opacity, speaker
// names and captions. Each choice goes into the store at once and the group is redrawn
// from it; as on the rest of the screen, a group shows option i by enabling the image of
// its child i.
class SubtitleSettingsControl : public engine::Component {
public:
  static void Describe(engine::TypeDescription<SubtitleSettingsControl>& d);

  // Small, medium, large.
  engine::Ref<engine::GameObject> sizeButtons;
  // One child per step of `backgroundSteps`.
  engine::Ref<engine::GameObject> backgroundButtons;
  std::vector<int> backgroundSteps{0, 40, 80, 100};
  // Child 0 off, child 1 on.
  engine::Ref<engine::GameObject> speakerNamesButtons;
  engine::Ref<engine::GameObject> captionsButtons;

  void ChangeSubtitleSize(int step);
  // `step` indexes `backgroundSteps`; the store keeps the percentage.
  void ChangeSubtitleBackground(int step);
  void ChangeSpeakerNames(int onOff);
  void ChangeCaptions(int onOff);
  // Redraws the group from the store; a stored opacity between steps shows the nearest.
  void SubtitleSettingsUI();

protected:
  void OnEnable() override;
};

} // namespace game
