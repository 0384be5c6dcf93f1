/*
 * Runs the results screen as a chain of timed routines. OnStart sets up the soldier, his guns and
 * the outcome panel, then EndSequence holds the pose and starts ExperienceRoutine, which pays out
 * the experience and goes on to LevelUpSequence only if the level rose. The routines share `won`,
 * `character` and the panels, which are looked up by a part of their name.
 */
#include "game/progression/CompleteController.h"

#include "game/data/PrefKeys.h"
#include "game/kit/ItemOperations.h"
#include "game/player/ButtonController.h"
#include "game/progression/CurrencySystem.h"
#include "game/progression/LevelRewards.h"
#include "game/progression/LevelSystem.h"
#include "game/progression/LevelWindow.h"
#include "game/progression/MissionResult.h"
#include "platform/engine/ListLookup.h"
#include "platform/engine/Log.h"
#include "platform/engine/MissingReference.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Require.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"
#include "platform/kit/Inventory.h"
#include "platform/kit/ItemDefinition.h"
#include "platform/kit/ItemManager.h"

#include <cstddef>

namespace game {
namespace {

constexpr double kLoadDelayFrames = 3;
constexpr double kPoseFade = 0.1;
constexpr double kWinPoseTime = 3.75;
constexpr double kLosePoseTime = 1.5;

// Returns a reference, so a missing label throws here with the object's path. `search` decides
// whether a label on a switched-off object can be found.
engine::Text& FirstText(const engine::GameObject& object, engine::Search search) {
  engine::Text* text = object.GetComponentInChildren<engine::Text>(search);
  if (text == nullptr) {
    throw engine::MissingReference(object.Path() + " has no text label");
  }
  return *text;
}

// A reward slot shows its picture on a raw image or, failing that, an image.
void ShowPicture(engine::GameObject& slot, const engine::Asset<engine::Texture>& picture) {
  if (auto* raw = slot.GetComponent<engine::RawImage>()) {
    raw->texture = picture;
  } else {
    engine::Require<engine::Image>(slot).sprite = picture;
  }
  slot.SetActive(true);
}

} // namespace

void CompleteController::Rewards::Describe(engine::StructDescription<Rewards>& d) {
  d.Field("rewards", &Rewards::rewards);
}

void CompleteController::Describe(engine::TypeDescription<CompleteController>& d) {
  d.Field("player_Characters", &CompleteController::player_Characters);
  d.Field("gunModelWithControllers", &CompleteController::gunModelWithControllers);
  d.Field("scenePanels", &CompleteController::scenePanels);
  d.Field("baseXP_Kill", &CompleteController::baseXP_Kill);
  d.Field("baseXP_Win", &CompleteController::baseXP_Win);
  d.Field("completeXP", &CompleteController::completeXP);
  d.Field("levelXPRepresentation", &CompleteController::levelXPRepresentation);
  d.Field("levelUpRewards", &CompleteController::levelUpRewards);
  d.Operation("LoadScene", &CompleteController::LoadScene);
  d.Operation("SaveRewards", &CompleteController::SaveRewards);
}
REGISTER_COMPONENT(CompleteController);

void CompleteController::OnCreate() {
  Instance = this;
  // The routines below wait in scaled time, so a time scale still at 0 from an earlier scene would
  // hold them at their first wait.
  engine::Time::SetScale(1.0);
}

void CompleteController::OnStart() {
  // Read once and kept, so the panel, the pose, its length and the experience all follow the same
  // outcome.
  won = MissionResult::Won();
  const engine::PrefStore& prefs = engine::Prefs();

  // The soldier.
  character = engine::FindInListByNamePart(player_Characters, GetString(prefs, keys::PlayerCharacter));
  character->SetActive(true);

  // His guns, the main gun first; then the end sequence begins its first wait.
  GiveGuns();
  StartRoutine(EndSequence());

  // The outcome panel.
  for (const auto& panel : scenePanels) {
    // All panels go off first, so whichever ones the scene was saved with, only the outcome panel
    // is left on.
    panel->SetActive(false);
  }
  Panel(won ? "Win" : "Lose").SetActive(true);
}

void CompleteController::GiveGuns() {
  const engine::PrefStore& prefs = engine::Prefs();
  const std::string mainGun = GetString(prefs, keys::GunSelected_1);
  const std::string pistol = GetString(prefs, keys::GunSelected_2);
  kit::ItemManager& manager = engine::Require<kit::ItemManager>(*character);
  for (const std::string& gun : {mainGun, pistol}) {
    const engine::Ref<kit::ItemDefinition> item = engine::FindInListByNamePart(gunModelWithControllers, gun);
    kit::ItemReference reference;
    reference.id = item->id;
    manager.startItems.push_back(reference);
    // Runs once per gun, right after that gun joins the start items, which keeps the main gun
    // ahead of the pistol.
    ItemOperations::AddItems_Custom(manager);
  }
  // Goes by reference so that the entries stored in the manager change, not copies; it runs after
  // both guns were added and marks any start items the soldier already had as well.
  for (kit::ItemReference& reference : manager.startItems) {
    reference.autoEquip = true;
  }
}

// Does nothing in a scene without a ButtonController.
void CompleteController::HideWeapons() const {
  if (ButtonController* buttons = ButtonController::Instance.Get()) {
    buttons->IsHidingWeapon = true;
  }
}

engine::GameObject& CompleteController::Panel(const std::string& word) const {
  // The word only has to occur somewhere in the panel's name, so a new panel whose name contains a
  // word already used here can be picked in place of the intended one.
  const engine::Ref<engine::GameObject> panel = engine::FindInListByNamePart(scenePanels, word);
  if (!panel) {
    throw engine::MissingReference("the results screen has no panel named after \"" + word + "\"");
  }
  return *panel;
}

// From the start of the scene to the experience panels takes 1 + 1 + 3.75 = 5.75 scaled seconds
// after a win and 3.5 after a loss.
engine::Routine CompleteController::EndSequence() {
  co_await engine::WaitScaled(1);

  HideWeapons();
  if (kit::Inventory* inventory = engine::FindObjectOfType<kit::Inventory>()) {
    engine::Destroy(inventory);
  }
  co_await engine::WaitScaled(1);

  // The pose; a soldier without an animator holds still.
  if (engine::Animator* animator = character->GetComponentInChildren<engine::Animator>()) {
    animator->CrossFade(won ? "Win" : "Lose", kPoseFade);
  } else {
    engine::Log::Warning("the soldier " + character->Path() + " has no animator for the results pose");
  }
  co_await engine::WaitScaled(won ? kWinPoseTime : kLosePoseTime);

  HideWeapons();
  // Both are switched off without asking which was shown; OnStart left the other one off already.
  Panel("Win").SetActive(false);
  Panel("Lose").SetActive(false);
  StartRoutine(ExperienceRoutine());
}

engine::Routine CompleteController::ExperienceRoutine() {
  LevelSystem& model = *LevelWindow::Instance->levelSystem;
  engine::PrefStore& prefs = engine::Prefs();
  // Read once and cleared, so the same kills never count twice.
  const std::int64_t kills = GetInt(prefs, keys::Kills);
  SetInt(prefs, keys::Kills, 0);
  // Must be read before AddXP below, because the rise is found by comparing it with the level read
  // afterwards.
  const std::int32_t currentLevel = model.GetLevelNumber();
  const std::int64_t mission = GetInt(prefs, keys::CurrentBase);

  // The first factors are 64-bit, so the whole product is too. For base number 3, 10 kills, 5 a
  // kill and 100 a win, the kills give 150 and the win 300: 450 in total after a win, 150 after a
  // loss.
  const std::int64_t killXP = mission * kills * baseXP_Kill;
  engine::GameObject& killPanel = Panel("killxp");
  engine::Require<engine::Text>(killPanel.Child(0)).SetText(std::to_string(killXP) + " XP");
  killPanel.SetActive(true);

  const std::int64_t winXP = mission * baseXP_Win;
  engine::GameObject& winPanel = Panel("winxp");
  engine::Require<engine::Text>(winPanel.Child(0)).SetText(std::to_string(winXP) + " XP");
  // The label is filled in either way, but after a loss the panel stays hidden and its amount is
  // left out of the total.
  winPanel.SetActive(won);

  const std::int64_t total = won ? killXP + winXP : killXP;
  completeXP->SetText("XP+ " + std::to_string(total));
  CurrencySystem::AddXP(total);
  // Read after the addition, so the label shows the points inside the level just reached and that
  // level's own size, not those of the level before.
  levelXPRepresentation->SetText(std::to_string(model.GetExperience()) + " / " +
                                 std::to_string(model.GetExperienceToNextLevel(model.GetLevelNumber())));

  Panel("Stats").SetActive(true);
  const std::int32_t newLevel = model.GetLevelNumber();
  co_await engine::WaitScaled(2);

  // Without a rise the routine ends here and the Stats panel stays up.
  if (currentLevel >= newLevel) {
    co_return;
  }
  co_await LevelUpSequence(currentLevel, newLevel);
}

// Shows the level left and the level reached, then the new level's reward pictures, and
// writes its unlocks. The panel numbers the levels as the level window does, from 1.
engine::Routine CompleteController::LevelUpSequence(std::int32_t currentLevel, std::int32_t newLevel) {
  Panel("Stats").SetActive(false);
  Panel("LevelUp").SetActive(true);
  co_await engine::WaitScaled(2);

  engine::GameObject& shownLevel = Panel("CurrentLevel");
  // The panel is still switched off here, so the search has to include inactive objects. The model
  // counts from 0: a rise from 3 to 4 is shown as 4 to 5, while the pictures and unlocks use the
  // plain 4.
  FirstText(shownLevel, engine::Search::IncludeInactive).SetText(std::to_string(currentLevel + 1));
  shownLevel.SetActive(true);
  co_await engine::WaitScaled(1);

  Panel("UpLevel").SetActive(true);
  Panel("Arrow").SetActive(true);
  co_await engine::WaitScaled(0.5);

  // Shown first, so that its label is among the active objects searched.
  engine::GameObject& reachedLevel = Panel("NewLevel");
  reachedLevel.SetActive(true);
  FirstText(reachedLevel, engine::Search::ActiveOnly).SetText(std::to_string(newLevel + 1));
  co_await engine::WaitScaled(3);

  engine::GameObject& rewardPanel = Panel("Rewards");
  // The level is above the one left, so it is not negative and the cast keeps its value. With no
  // entry for it the sequence goes on and still writes the unlocks.
  if (static_cast<std::size_t>(newLevel) < levelUpRewards.size()) {
    const auto& pictures = levelUpRewards[static_cast<std::size_t>(newLevel)].rewards;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      // Picture i goes to child i, so the panel needs at least as many children as the level has
      // pictures; children past the last picture are left as they are.
      ShowPicture(rewardPanel.Child(i), pictures[i]);
    }
  } else {
    engine::Log::Warning("no reward pictures for level " + std::to_string(newLevel));
  }
  Panel("LevelUp").SetActive(false);
  engine::GameObject& stats = Panel("Stats");
  stats.SetActive(true);
  // Stats was already shown once by ExperienceRoutine, so its tweens are started by hand for this
  // second showing.
  for (engine::Tween* tween : stats.GetComponentsInChildren<engine::Tween>()) {
    tween->Play();
  }
  rewardPanel.SetActive(true);
  // Comes last, 6.5 scaled seconds into the sequence. It also covers levels passed in between: a
  // rise from 2 to 5 shows the pictures of level 5 only but writes the unlocks of levels 1 to 5.
  SaveRewards(newLevel);
}

void CompleteController::LoadScene(const std::string& scene) {
  Panel("Stats").SetActive(false);
  Panel("Rewards").SetActive(false);
  Panel("Loading").SetActive(true);
  // The wait of three frames gives the Loading panel time to be drawn before the load begins.
  StartRoutine(engine::LoadSceneAfterFrames(kLoadDelayFrames, scene));
}

void CompleteController::SaveRewards(int level) {
  LevelRewards::SaveRewards(level);
}

} // namespace game
