/*
 * Stores the subtitle choices and shows them on four groups of option images. Each Change method
 * turns its argument into a value fit for the store, writes it and calls SubtitleSettingsUI, which
 * reads all the settings back and redraws every group. OnEnable runs the same redraw, so changes
 * made while the group was hidden show when it returns.
 */
#include "game/settings/SubtitleSettingsControl.h"

#include "game/data/PrefKeys.h"
#include "game/frontend/SubtitleSettings.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Require.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/ui/Image.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace game {
namespace {

// Option `v` of a group: every child's image off, then child v's on.
void Highlight(const engine::GameObject& group, std::size_t v) {
  for (std::size_t i = 0; i < group.ChildCount(); ++i) {
    // One pass switches the old image off and the new one on; an index past the last child leaves
    // all of them off.
    engine::Require<engine::Image>(group.Child(i), "image").SetEnabled(i == v);
  }
}

} // namespace

void SubtitleSettingsControl::Describe(engine::TypeDescription<SubtitleSettingsControl>& d) {
  d.Field("sizeButtons", &SubtitleSettingsControl::sizeButtons);
  d.Field("backgroundButtons", &SubtitleSettingsControl::backgroundButtons);
  d.Field("backgroundSteps", &SubtitleSettingsControl::backgroundSteps);
  d.Field("speakerNamesButtons", &SubtitleSettingsControl::speakerNamesButtons);
  d.Field("captionsButtons", &SubtitleSettingsControl::captionsButtons);
  d.Operation("ChangeSubtitleSize", &SubtitleSettingsControl::ChangeSubtitleSize);
  d.Operation("ChangeSubtitleBackground", &SubtitleSettingsControl::ChangeSubtitleBackground);
  d.Operation("ChangeSpeakerNames", &SubtitleSettingsControl::ChangeSpeakerNames);
  d.Operation("ChangeCaptions", &SubtitleSettingsControl::ChangeCaptions);
  d.Operation("SubtitleSettingsUI", &SubtitleSettingsControl::SubtitleSettingsUI);
}
REGISTER_COMPONENT(SubtitleSettingsControl);

void SubtitleSettingsControl::OnEnable() {
  SubtitleSettingsUI();
}

void SubtitleSettingsControl::ChangeSubtitleSize(int step) {
  // Steps outside the three sizes are pulled to the nearest end: -1 stores 0 and 5 stores 2.
  SetInt(engine::Prefs(), keys::SubtitleSize, std::clamp(step, 0, 2));
  SubtitleSettingsUI();
}

void SubtitleSettingsControl::ChangeSubtitleBackground(int step) {
  // Checked before the write, so a bad step leaves the stored opacity as it was. The sign is
  // tested first because a negative step cast to an unsigned type would become a huge index.
  if (step < 0 || static_cast<std::size_t>(step) >= backgroundSteps.size()) {
    throw std::out_of_range("no subtitle background step " + std::to_string(step));
  }
  // The percentage is stored, not the index: with the default steps, step 2 stores 80.
  SetInt(engine::Prefs(), keys::SubtitleBackground, backgroundSteps[static_cast<std::size_t>(step)]);
  SubtitleSettingsUI();
}

void SubtitleSettingsControl::ChangeSpeakerNames(int onOff) {
  // Any nonzero argument is stored as 1, which matches the index of the group's on image.
  SetInt(engine::Prefs(), keys::SpeakerNames, onOff != 0 ? 1 : 0);
  SubtitleSettingsUI();
}

void SubtitleSettingsControl::ChangeCaptions(int onOff) {
  SetInt(engine::Prefs(), keys::Captions, onOff != 0 ? 1 : 0);
  SubtitleSettingsUI();
}

void SubtitleSettingsControl::SubtitleSettingsUI() {
  const SubtitleSettings s = SubtitleSettings::Read(engine::Prefs());
  Highlight(sizeButtons.Require(), static_cast<std::size_t>(s.size));
  // Starts from step 0 and moves only to a strictly closer step, so a tie goes to the earlier one.
  // With steps 0, 40, 80, 100 and a stored 60, both 40 and 80 are 20 away and 40 is shown.
  std::size_t nearest = 0;
  for (std::size_t i = 1; i < backgroundSteps.size(); ++i) {
    if (std::abs(backgroundSteps[i] - s.background) < std::abs(backgroundSteps[nearest] - s.background)) {
      nearest = i;
    }
  }
  Highlight(backgroundButtons.Require(), nearest);
  Highlight(speakerNamesButtons.Require(), s.speakerNames ? 1 : 0);
  Highlight(captionsButtons.Require(), s.captions ? 1 : 0);
}

} // namespace game
