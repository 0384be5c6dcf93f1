/*
 * Draws the follower's level and points and stores the model's. AddExperice feeds the model, whose
 * events start the follower; OnUpdate steps it, and each point it counts comes back through the
 * handlers set in SetLevelSystemAnimated to redraw the bar and save. The model must be set before
 * AddExperice is called.
 */
#include "game/progression/LevelWindow.h"

#include "game/data/PrefKeys.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

#include <optional>
#include <string>
#include <utility>

namespace game {

void LevelWindow::Describe(engine::TypeDescription<LevelWindow>& d) {
  d.Field("levelText", &LevelWindow::levelText);
  d.Field("experienceBarImage", &LevelWindow::experienceBarImage);
}
REGISTER_COMPONENT(LevelWindow);

void LevelWindow::OnCreate() {
  Instance = this;
}

void LevelWindow::OnUpdate() {
  // The follower's own per-frame step.
  if (levelSystemAnimated) {
    levelSystemAnimated->Update(engine::Time::DeltaTime());
  }
}

// Leaving the scene or the game keeps what the model holds, whatever the follower has
// counted so far.
void LevelWindow::OnDestroy() {
  SaveModel();
}

void LevelWindow::AddExperice(std::int64_t experince) {
  levelSystem->AddExperience(experince);
  // Set only after the points are in, so a save made while the model's own handlers run is still
  // held back.
  holdsExperience = true;
}

void LevelWindow::SetExperienceBarSize(float experienceNormalized) {
  experienceBarImage->SetFillAmount(experienceNormalized);
}

void LevelWindow::SetLevelNumber(std::int32_t levelNumber) {
  // Levels count from 0 in the model and from 1 on screen.
  levelText->SetText(std::to_string(levelNumber + 1));
}

void LevelWindow::SetLevelSystem(std::shared_ptr<LevelSystem> model) {
  levelSystem = std::move(model);
}

void LevelWindow::SetLevelSystemAnimated(std::shared_ptr<LevelSystemAnimated> follower) {
  levelSystemAnimated = std::move(follower);
  // Drawn once by hand, because the handlers below fire only from the next counted point on.
  SetLevelNumber(levelSystemAnimated->GetLevelNumber());
  SetExperienceBarSize(levelSystemAnimated->GetExperienceNormalized());
  // The handlers are stored inside the follower itself, so they take a plain pointer; a shared one
  // would make the follower own itself and never be freed.
  LevelSystemAnimated* shown = levelSystemAnimated.get();
  shown->OnExperienceChanged.push_back([this, shown] {
    SetExperienceBarSize(shown->GetExperienceNormalized());
    SaveExperince();
  });
  shown->OnLevelChanged.push_back([this, shown] {
    SetLevelNumber(shown->GetLevelNumber());
    SaveExperince();
  });
}

void LevelWindow::SaveExperince() {
  if (LevelWindow* window = Instance.Get()) {
    window->SaveModel();
  }
}

void LevelWindow::SaveModel() const {
  if (!levelSystem || !holdsExperience) {
    return;
  }
  // The follower saves at every point; a value already stored is not written again.
  engine::PrefStore& prefs = engine::Prefs();
  const auto save = [&prefs](const PrefKey& key, std::int32_t value) {
    const std::optional<engine::PrefValue> stored = prefs.Find(key.text);
    if (!stored || *stored != engine::PrefValue(value)) {
      SetInt(prefs, key, value);
    }
  };
  // The model's values are stored, not the follower's, so the first point counted already saves
  // the full gain.
  save(keys::Experince, levelSystem->experience);
  save(keys::LevelOfExperinced, levelSystem->level);
}

} // namespace game
