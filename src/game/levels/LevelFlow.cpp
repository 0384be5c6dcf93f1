/*
 * Runs a mission's story from intro to completion as a chain of routines. OnStart begins the
 * intro, or the checkpoint clean-up, and beside it WaitForSpecialBnda, which waits for the enemies
 * to be gone. That leads to the special target's reveal, the wait for its death and AfterKill,
 * which completes the mission or opens the bomb site. The proximity triggers feed in from outside
 * through BaseIsInSight and isPlayerAGya. Overridable questions such as TargetAt and
 * CompletesWhenCleared decide the path for each base.
 */
#include "game/levels/LevelFlow.h"

#include "game/ambience/RotateAround.h"
#include "game/data/PrefKeys.h"
#include "game/enemies/CombatProfile.h"
#include "game/enemies/PlayerObjectCountCheck.h"
#include "game/levels/CheckPlayerIsNearBase.h"
#include "game/levels/CheckPlayerIsNearBoss.h"
#include "game/levels/Level_1.h"
#include "game/levels/Level_8.h"
#include "game/levels/Other_Levels.h"
#include "game/mission/GameManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Require.h"
#include "platform/engine/World.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/Text.h"
#include "platform/fx/MapMarker.h"
#include "platform/kit/ai/ShooterAI.h"
#include "platform/nav/NavMeshAgent.h"

#include <algorithm>
#include <array>
#include <string>

namespace game {
namespace {

// The lines of the common bases, in the order they play.
constexpr std::array kIntro{
    VoiceLine{Speaker::Seeker, 0, 0, 0.5f, 0.2f},
    VoiceLine{Speaker::Operator, 0, 0, 0.0f, 0.1f},
    VoiceLine{Speaker::Seeker, 1, 1, 0.0f, 0.1f},
};
constexpr std::array kBaseInSight{
    VoiceLine{Speaker::Operator, 1, 1, 1.0f, 0.2f},
    VoiceLine{Speaker::Seeker, 2, 2, 0.25f, 0.2f},
    VoiceLine{Speaker::Operator, 2, 2, 0.25f, 0.2f},
};
constexpr std::array kBaseCleared{
    VoiceLine{Speaker::Seeker, 3, 3, 0.5f, 0.2f},
    VoiceLine{Speaker::Operator, 3, 3, 0.1f, 0.1f},
    VoiceLine{Speaker::Seeker, 4, 4, 0.1f, 0.2f},
};
// The indices run on through the four dialogues: 0 to 6 for the Seeker and 0 to 4 for the
// Operator. A script that plays them all needs at least seven Seeker and five Operator entries in
// both its texts and its clips.
constexpr std::array kTargetKilled{
    VoiceLine{Speaker::Seeker, 5, 5, 5.0f, 0.2f},
    VoiceLine{Speaker::Operator, 4, 4, 0.1f, 0.1f},
    VoiceLine{Speaker::Seeker, 6, 6, 0.1f, 0.2f},
};

// The blink of an objective entry.
engine::Tween& BlinkOf(const engine::GameObject& entry) {
  return engine::Require<engine::Tween>(entry, "blink tween");
}

// Each stage the mission enters is written to the debug log, for whoever follows a run.
void LogStage(const char* stage) {
  engine::Log::Info(std::string("level stage: ") + stage);
}

bool IsOneOf(int base, std::initializer_list<int> bases) {
  return std::find(bases.begin(), bases.end(), base) != bases.end();
}

} // namespace

LevelFlow* LevelFlow::Current() {
  // Every number but 1 and 8 falls to the common script. The result is null when that script is
  // not in the scene.
  switch (GetInt(engine::Prefs(), keys::CurrentBase)) {
  case 1:
    return Level_1::Instance.Get();
  case 8:
    return Level_8::Instance.Get();
  default:
    return Other_Levels::Instance.Get();
  }
}

void LevelFlow::OnCreate() {
  LevelScript::Register(*this);
}

void LevelFlow::OnStart() {
  // A saved checkpoint replaces the intro with Checked. WaitForSpecialBnda starts either way: once
  // Checked has destroyed the enemies, its wait for a cleared base can pass without a fight.
  if (GetInt(engine::Prefs(), keys::CheckPoint) != 0) {
    BeforeCheckpointRestart();
    CallLater("Checked", 0.1);
  } else {
    StartRoutine(StartVoiceOvers());
  }
  StartRoutine(WaitForSpecialBnda());
  // The routine started above waits five seconds before it touches this flag, so clearing it here
  // cannot undo a release.
  isPlayerAGya = false;
  for (const auto& entry : Mission().Task_2) {
    SetObjectiveText(*entry, specialGameObjective);
  }
}

GameManager& LevelFlow::Mission() const {
  return GameManager::Instance.Require();
}

int LevelFlow::Base() const {
  return GetInt(engine::Prefs(), keys::CurrentBase);
}

// --- What the bases tell differently: the common bases' way --------------------------

VoiceLines LevelFlow::IntroLines() const {
  return kIntro;
}
VoiceLines LevelFlow::BaseInSightLines() const {
  return kBaseInSight;
}
VoiceLines LevelFlow::BaseClearedLines() const {
  return kBaseCleared;
}
VoiceLines LevelFlow::KillLines(int) const {
  return kTargetKilled;
}
bool LevelFlow::HidesControlsWhenCleared() const {
  return IsOneOf(Base(), {2, 3, 4, 5});
}
// Bases 2 to 5 are won by clearing them, so WaitForSpecialBnda returns before it reaches a special
// target.
bool LevelFlow::CompletesWhenCleared() const {
  return IsOneOf(Base(), {2, 3, 4, 5});
}
bool LevelFlow::ReleasesTargetAtOnce() const {
  return IsOneOf(Base(), {6, 7});
}
// The same target is given for any index. The objective is a pointer to this script's own text, so
// it is valid only while the script lives.
SpecialTarget LevelFlow::TargetAt(int) {
  return SpecialTarget{specialBnda, specialBndyKGuards, camPos2, &specialGameObjective};
}

// Bases 6, 7 and 8 end with the kill. Any other base that gets here ticks the second objective,
// shows the third and opens the bomb site.
void LevelFlow::AfterKill(int) {
  if (IsOneOf(Base(), {6, 7, 8})) {
    LogStage("mission completed");
    Mission().LevelCompleted();
    return;
  }
  TickObjective(Mission().Task_2);
  ShowObjective(Mission().Task_3);
  StartRoutine(BombPlantation());
}

// --- The shared steps -----------------------------------------------------------------

engine::Routine LevelFlow::Say(VoiceLine line) {
  const bool op = line.speaker == Speaker::Operator;
  // Both lookups throw std::out_of_range when the script has fewer entries than the line asks for.
  const std::string& text = (op ? voiceOversSubTitles_Operator : voiceOversSubTitles_Seeker).at(line.subtitle);
  const engine::Asset<engine::AudioClip>& clip = (op ? voiceOvers_Operator : voiceOvers_Seeker).at(line.clip);
  co_await Mission().PlaysubtitleWithAudio(line.initWait, text, clip, line.pauseAfter);
}

// Each line is waited for before the next begins, so they never overlap. The subtitle is turned
// off once, after the last line.
engine::Routine LevelFlow::Dialogue(VoiceLines lines, float turnOffAfter) {
  for (const VoiceLine& line : lines) {
    co_await Say(line);
  }
  co_await Mission().TurnOffText(turnOffAfter);
}

// Only the first entry of the task is used, and an empty task throws std::out_of_range.
void LevelFlow::ShowObjective(const std::vector<engine::Ref<engine::GameObject>>& task) {
  engine::GameObject& entry = *task.at(0);
  entry.SetActive(true);
  BlinkOf(entry).Play();
}

// The tick mark is the first child of the entry's first child, so the entry's hierarchy must keep
// that shape.
void LevelFlow::TickObjective(const std::vector<engine::Ref<engine::GameObject>>& task) {
  engine::GameObject& entry = *task.at(0);
  BlinkOf(entry).Pause();
  entry.Child(0).Child(0).SetActive(true);
}

void LevelFlow::SetObjectiveText(engine::GameObject& entry, const std::string& text) {
  // Inactive children are searched too, because OnStart writes the text of the second objective
  // before ShowObjective switches its entry on.
  engine::Text* label = entry.GetComponentInChildren<engine::Text>(engine::Search::IncludeInactive);
  if (label == nullptr) {
    engine::MissingComponent(entry, typeid(engine::Text), "text label");
  }
  label->SetText(text);
}

void LevelFlow::LockControls() {
  Mission().Active_Disable_Control(false, true, true);
}

void LevelFlow::UnlockControls() {
  Mission().Active_Disable_Control(true, true, false);
}

// The callers place the camera before they switch its object on, so the shot opens from the pose.
void LevelFlow::PlaceCamera(const engine::GameObject& pose) {
  engine::Transform& cam = Mission().dosraCam->GetTransform();
  cam.SetPosition(pose.transform.Position());
  cam.SetRotation(pose.transform.Rotation());
}

// --- The routines -----------------------------------------------------------------------

engine::Routine LevelFlow::StartVoiceOvers() {
  co_await engine::WaitScaled(1);
  // The opening video's check switches its object off once it has played; a scene
  // without a video has nothing to wait for.
  auto videoDone = [this] {
    const engine::GameObject* video = Mission().videoObj.Get();
    return video == nullptr || !video->ActiveSelf();
  };
  co_await engine::WaitUntil(videoDone);
  LogStage("intro");
  co_await Dialogue(IntroLines(), 0.2f);
  ShowObjective(Mission().Task_1);
  // Started on the mission and not waited for, so it runs on after this routine ends.
  Mission().StartRoutine(Mission().ShowRemaingEnemies());
}

// The controls are locked and isCutScene is set before the first wait, so both hold during the
// fade. The camera is set up only when the fade routine has finished.
engine::Routine LevelFlow::BaseIsInSight(engine::Ref<engine::GameObject> obj) {
  LogStage("base in sight");
  LockControls();
  Mission().isCutScene = true;
  Mission().StartRoutine(Mission().TurnOffAI());
  co_await Mission().FadeInAndFadeOut(0.25f);

  {
    PlaceCamera(camPos1.Require());
    engine::GameObject& cam = Mission().dosraCam->Owner();
    RotateAround& orbit = engine::Require<RotateAround>(cam, "orbit");
    orbit.SetEnabled(true);
    // The orbit circles the base trigger's object, found even while inactive. Without a trigger
    // the target is null.
    CheckPlayerIsNearBase* base = engine::FindObjectOfType<CheckPlayerIsNearBase>(engine::Search::IncludeInactive);
    orbit.target = base != nullptr ? &base->Owner() : nullptr;
    cam.SetActive(true);
  }

  co_await Dialogue(BaseInSightLines(), 0.2f);

  Mission().dosraCam->Owner().SetActive(false);
  // Without a boss trigger in the level the special target is never released where
  // it waits for the player; the controls still come back.
  if (CheckPlayerIsNearBoss* boss = engine::FindObjectOfType<CheckPlayerIsNearBoss>(engine::Search::IncludeInactive)) {
    StartRoutine(boss->CheckIfPlayerBossKPasPhnchGyaKNae(obj));
  }
  UnlockControls();
  // isCutScene stays set for one scaled second after the controls come back.
  co_await engine::WaitScaled(1);
  Mission().isCutScene = false;
}

// The main line of the mission after the intro. It waits out the first five seconds, then for the
// enemies to be gone, and saves the checkpoint before the closing dialogue. A base that goes on
// then shows its second objective and waits for the player.
engine::Routine LevelFlow::WaitForSpecialBnda() {
  co_await engine::WaitScaled(5);
  LogStage("clearing");
  auto cleared = [this] { return isNoEnemyThere(); };
  co_await engine::WaitUntil(cleared);
  LogStage("base cleared");

  if (HidesControlsWhenCleared()) {
    Mission().hideonlyPlayerControls();
  }
  Mission().SaveCheckPoint();
  co_await Dialogue(BaseClearedLines(), 0.1f);
  TickObjective(Mission().Task_1);
  if (CompletesWhenCleared()) {
    LogStage("mission completed");
    Mission().LevelCompleted();
    co_return;
  }

  // The first special target: its marker shows, and it comes out when the player
  // arrives (at once where the base says so).
  const SpecialTarget first = TargetAt(0);
  // Written again because a base's own TargetAt may name a different text from the one OnStart put
  // there.
  SetObjectiveText(*Mission().Task_2.at(0), *first.objective);
  ShowObjective(Mission().Task_2);
  specialBndaPos->SetActive(true);
  if (LogsReveal()) {
    engine::Log::Info("special bnda appears1");
  }
  if (ReleasesTargetAtOnce()) {
    isPlayerAGya = true;
  }
  // The flag comes from the boss trigger's watch, or from the lines above at bases 6 and 7, where
  // the wait has nothing left to wait for.
  auto arrived = [this] { return isPlayerAGya; };
  co_await engine::WaitUntil(arrived);
  engine::Destroy(specialBndaPos);
  // The reveal is waited for, so the watch for the kill begins only after its cut-scene.
  co_await RevealTarget(first);
  StartRoutine(WaitForTheMajorToBeKilled());
}

engine::Routine LevelFlow::RevealTarget(SpecialTarget target) {
  engine::GameObject& bnda = target.bnda.Require();
  LogStage("special target");
  // The damage settings go on before the target is switched on, so it enters the scene with them.
  SetDamageAreas(bnda);
  if (LogsReveal()) {
    engine::Log::Info("special bnda appears2");
  }
  bnda.SetActive(true);
  // A base that needs guards goes through Require even when none are authored; elsewhere guards
  // are used only if present.
  if (NeedsGuards() || target.guards) {
    engine::GameObject& guards = target.guards.Require();
    guards.SetActive(true);
    for (kit::ShooterAI* guard : guards.GetComponentsInChildren<kit::ShooterAI>(engine::Search::IncludeInactive)) {
      SetDamageAreas_Guard(*guard);
    }
  }

  LockControls();
  Mission().isCutScene = true;
  Mission().StartRoutine(Mission().TurnOffAI());
  co_await Mission().FadeInAndFadeOut(0.25f);

  {
    PlaceCamera(target.camPos.Require());
    engine::GameObject& cam = Mission().dosraCam->Owner();
    // BaseIsInSight leaves the orbit enabled on this same camera. Left on, it would move the
    // camera away from the target's pose.
    if (RotateAround* orbit = cam.GetComponent<RotateAround>()) {
      orbit->SetEnabled(false);
    }
    cam.SetActive(true);
  }
  co_await engine::WaitScaled(0.5);
  co_await engine::WaitScaled(3);
  co_await Mission().TurnOffText(0);

  Mission().dosraCam->Owner().SetActive(false);
  UnlockControls();
  co_await engine::WaitScaled(1);
  Mission().isCutScene = false;
}

engine::Routine LevelFlow::WaitForTheMajorToBeKilled() {
  return KillOf(0);
}

// Handles the death of target number k, which also picks the lines and the step that follows. The
// AI must sit on the target's own object, not on a child.
engine::Routine LevelFlow::KillOf(int k) {
  const SpecialTarget target = TargetAt(k);
  // The kit takes a dead soldier out of the scene a few seconds after it dies; a
  // target that is gone has been killed.
  const engine::Ref<kit::ShooterAI> ai = &engine::Require<kit::ShooterAI>(target.bnda.Require());
  // The empty reference is tested first, so the health is not read from a soldier that is already
  // gone.
  auto dead = [ai] { return !ai || ai->CurrentHealth() <= 0.0f; };
  co_await engine::WaitUntil(dead);
  LogStage("target killed");
  co_await Dialogue(KillLines(k), 0.1f);
  engine::Destroy(target.bnda);
  AfterKill(k);
}

engine::Routine LevelFlow::BombPlantation() {
  engine::GameObject& site = bombPlace.Require();
  LogStage("bomb site");
  site.SetActive(true);
  engine::Require<fx::MapMarker>(site, "minimap marker").SetEnabled(true);
  // The routine has nothing to wait for; this statement is what makes it a coroutine.
  co_return;
}

// Brings a restarted mission to the state after the clearing. The base trigger goes, so its
// cut-scene cannot start, and the enemies go, so isNoEnemyThere can turn true. The first objective
// is shown ticked, with its blink paused.
void LevelFlow::Checked() {
  if (auto* base = engine::FindObjectOfType<CheckPlayerIsNearBase>(engine::Search::IncludeInactive)) {
    engine::Destroy(base);
  }
  if (IsPlayer()) {
    for (const auto& enemy : engine::Require<PlayerObjectCountCheck>(*Mission().character).enemies) {
      if (nav::NavMeshAgent* agent = enemy.Get()) {
        engine::Destroy(&agent->Owner());
      }
    }
  }
  engine::GameObject& entry = *Mission().Task_1.at(0);
  entry.SetActive(true);
  BlinkOf(entry).Pause();
  entry.Child(0).Child(0).SetActive(true);
}

// --- Scene-data operations -------------------------------------------------------------

void LevelFlow::PlantBomb() {
  StartRoutine(Mission().PlantTheBomb());
}

void LevelFlow::TakeGun(engine::Ref<engine::GameObject> gun) {
  Mission().TakeGunsOf1stLevel(gun);
}

void LevelFlow::ActiveControl(bool active) {
  // True gives the same call as UnlockControls and false the same as LockControls.
  Mission().Active_Disable_Control(active, true, !active);
}

void LevelFlow::PlaySpecificAnimation(const std::string& animation) {
  // Does nothing without a mission, unlike its neighbours, which go through Mission().
  if (GameManager* mission = GameManager::Instance.Get()) {
    mission->PlaySpecificAnimation(animation);
  }
}

void LevelFlow::CheckIfPlayerIsInRange() {
  Mission().CheckIfPlayerIsInRange();
}

void LevelFlow::CheckIfPlayerIsOutRange() {
  Mission().CheckIfPlayerIsOutRange();
}

void LevelFlow::IsPlayerReachedSafeZone() {
  kiaPlayerSafeH = true;
}

void LevelFlow::SetDamageAreas_Guard(kit::ShooterAI& agent) {
  CombatProfile::ApplyGuard(Mission().tuning, agent);
}

void LevelFlow::SetDamageAreas(engine::GameObject& agent) {
  CombatProfile::ApplyBoss(Mission().tuning, agent);
}

// --- Predicates -------------------------------------------------------------------------

bool LevelFlow::IsPlayer() const {
  return static_cast<bool>(Mission().character);
}

// The enemies count as brought in once the player's PlayerObjectCountCheck has a parent set.
// Without a player or that component the answer is false.
bool LevelFlow::wasEnemyInitiated() const {
  if (!IsPlayer()) {
    return false;
  }
  const auto* enemies = Mission().character->GetComponent<PlayerObjectCountCheck>();
  return enemies != nullptr && static_cast<bool>(enemies->parent);
}

bool LevelFlow::isNoEnemyThere() const {
  // none_of is true for an empty list, so without this test a base whose enemies have not come yet
  // would count as cleared. It also proves that the component read below exists.
  if (!wasEnemyInitiated()) {
    return false;
  }
  const auto& enemies = Mission().character->GetComponent<PlayerObjectCountCheck>()->enemies;
  // A destroyed enemy leaves an empty reference in the list. With three listed and two gone the
  // base is not cleared; it is when the third goes.
  return std::none_of(enemies.begin(), enemies.end(), [](const auto& enemy) { return static_cast<bool>(enemy); });
}

} // namespace game
