/*
 * Connects saved and newly earned experience to the level window. OnCreate must have given the
 * window its model before OnStart adds the saved points, and AddXP later feeds the same path.
 */
#include "game/progression/CurrencySystem.h"

#include "game/data/PrefKeys.h"
#include "game/progression/LevelSystem.h"
#include "game/progression/LevelSystemAnimated.h"
#include "game/progression/LevelWindow.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/TypeDescription.h"

#include <memory>

namespace game {

void CurrencySystem::Describe(engine::TypeDescription<CurrencySystem>& d) {
  d.Field("levelWindow", &CurrencySystem::levelWindow);
}
REGISTER_COMPONENT(CurrencySystem);

void CurrencySystem::OnCreate() {
  auto model = std::make_shared<LevelSystem>();
  levelWindow->SetLevelSystem(model);
  // The follower is built from the model itself, so the model has to exist first.
  levelWindow->SetLevelSystemAnimated(std::make_shared<LevelSystemAnimated>(*model));
}

void CurrencySystem::OnStart() {
  LevelWindow* window = LevelWindow::Instance.Get();
  if (window != nullptr && window->levelSystem) {
    const engine::PrefStore& prefs = engine::Prefs();
    currentExperince = GetInt(prefs, keys::Experince);
    LevelOfExperince = GetInt(prefs, keys::LevelOfExperinced);
  }
  if (LevelOfExperince > 0) {
    // The saved points count only from the start of their level: level 2 with 30 points gives
    // TotalToReach(2) + 30.
    tempExperince += levelWindow->levelSystem->TotalToReach(LevelOfExperince);
  }
  tempExperince += currentExperince;
  levelWindow->AddExperice(tempExperince);
}

void CurrencySystem::AddXP(std::int64_t howMuch) {
  LevelWindow::Instance->AddExperice(howMuch);
}

} // namespace game
