/*
 * Runs the gameplay scene: it builds the mission for the base number stored in the preferences,
 * then serves as the single entry point for scene data, the kit and the level scripts. OnCreate
 * registers the object, builds the scenery, level and soldier, shows the loading panel and
 * schedules StartGame, which a second later uncovers play and applies the settings. Most of the
 * other methods hand their call to a member object (panels, weapons, feedback, outcome and so on).
 * Those objects hold a reference to this one and share its public fields, so the soldier, level
 * and panel references set here must exist before they are used. Methods that return a Routine
 * leave it to the caller to start or await it.
 */
#include "game/mission/GameManager.h"

#include "game/data/PrefKeys.h"
#include "game/enemies/PlayerObjectCountCheck.h"
#include "game/frontend/AutoWriter_Orvik.h"
#include "platform/engine/Log.h"
#include "platform/engine/MissingReference.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Require.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/video/VideoPlayer.h"
#include "platform/fx/Minimap.h"
#include "platform/kit/Inventory.h"
#include "platform/kit/ItemDefinition.h"
#include "platform/touch/TouchInput.h"

#include <cctype>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

namespace game {
namespace {

// The level's child with this name; a level without it cannot be played.
engine::GameObject& ChildNamed(const engine::GameObject& parent, const std::string& name) {
  // The lookup yields null for a missing child; turning that into an exception here lets callers
  // use the returned reference without a check, and the message gives the parent's path and the
  // name sought.
  engine::GameObject* child = parent.FindByPath(name);
  if (child == nullptr) {
    throw engine::MissingReference(parent.Path() + " has no child named " + name);
  }
  return *child;
}

// Works on its own copy, so the caller's string keeps its case: "Raka" comes back as "RAKA".
std::string UpperCase(std::string text) {
  for (char& c : text) {
    // std::toupper is undefined for negative values other than EOF, and a plain char may be
    // negative, hence the cast to unsigned char first.
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return text;
}

// Entry b - 1 of a per-base list; a base outside the list ends the operation.
// Entry b - 1 of a per-base list. A base outside the list (0 when the gameplay scene is
// opened without choosing a base on the map) is an error that names the list.
template <class T> const T& ForBase(const std::vector<T>& list, int base, const char* listName) {
  // Both tests are needed. With three entries, base 3 passes and gives entry 2, and base 4 fails
  // the second test. Base 0 would pass the second test, since 0 is not above 3, and would then
  // index with -1 turned into a huge unsigned number. An empty list rejects every base.
  if (base < 1 || static_cast<std::size_t>(base) > list.size()) {
    throw std::out_of_range("\"CurrentBase\" is " + std::to_string(base) + ", but " + listName + " holds bases 1 to " +
                            std::to_string(list.size()));
  }
  return list[static_cast<std::size_t>(base - 1)];
}

} // namespace

// Ties names used in scene data to members and methods. The strings are the contract, odd
// spellings such as "level_Envionments" included: changing one here without changing the data
// breaks the link, while renaming a member is harmless as long as its string stays. Members filled
// in during play, such as character, level and playerInventory, are not listed.
void GameManager::Describe(engine::TypeDescription<GameManager>& d) {
  d.Field("player_Characters", &GameManager::player_Characters);
  d.Field("game_Levels", &GameManager::game_Levels);
  d.Field("level_Envionments", &GameManager::level_Envionments);
  d.Field("gunModelWithControllers", &GameManager::gunModelWithControllers);
  d.Field("gunButtons", &GameManager::gunButtons);
  d.Field("gunSprites", &GameManager::gunSprites);
  d.Field("gunWithoutControl", &GameManager::gunWithoutControl);
  d.Field("targetLock", &GameManager::targetLock);
  d.Field("unlockTarget", &GameManager::unlockTarget);
  d.Field("LockTarget", &GameManager::LockTarget);
  d.Field("aimSituations", &GameManager::aimSituations);
  d.Field("gamePanels", &GameManager::gamePanels);
  d.Field("gameplayMusic", &GameManager::gameplayMusic);
  d.Field("gamePlaySFX", &GameManager::gamePlaySFX);
  d.Field("completeEffects", &GameManager::completeEffects);
  d.Field("failEffects", &GameManager::failEffects);
  d.Field("failPyJoBolnaH", &GameManager::failPyJoBolnaH);
  d.Field("fireSmokeParticles", &GameManager::fireSmokeParticles);
  d.Field("videoObj", &GameManager::videoObj);
  d.Field("video", &GameManager::video);
  d.Field("skipButton", &GameManager::skipButton);
  d.Field("Environment_objects", &GameManager::Environment_objects);
  d.Field("Task_1", &GameManager::Task_1);
  d.Field("Task_2", &GameManager::Task_2);
  d.Field("Task_3", &GameManager::Task_3);
  d.Field("baseNames", &GameManager::baseNames);
  d.Field("baseNamesInOrder", &GameManager::baseNamesInOrder);
  d.Field("spawnProtection", &GameManager::spawnProtection);
  d.Field("dosraCam", &GameManager::dosraCam);
  d.Field("mapSystem", &GameManager::mapSystem);
  d.Field("blackOut", &GameManager::blackOut);
  d.Field("whiteOut", &GameManager::whiteOut);
  d.Field("likhLyBhai", &GameManager::likhLyBhai);
  d.Field("levelDistance", &GameManager::levelDistance);
  d.Field("bossDistance", &GameManager::bossDistance);
  d.Field("bulletPlayer", &GameManager::bulletPlayer);
  d.Field("UI_bomb", &GameManager::UI_bomb);
  d.Field("bombPrefab", &GameManager::bombPrefab);
  d.Field("bombProccess", &GameManager::bombProccess);
  d.Field("hitSFX", &GameManager::hitSFX);
  d.Field("suspiciousSFXs", &GameManager::suspiciousSFXs);
  d.Field("hitAnimations", &GameManager::hitAnimations);
  d.Field("hurtImage", &GameManager::hurtImage);
  d.Field("aimImage", &GameManager::aimImage);
  d.Field("aimAssist", &GameManager::aimAssist);
  d.Field("rangeToExplore", &GameManager::rangeToExplore);

  // Adds one field per entry of kTuningLists, all landing in the one tuning member. Each loader
  // has to remember which list it reads, so it captures list; that is a reference to the table's
  // element, not to a loop copy, and so it stays valid when loading happens after this loop has
  // ended.
  for (const TuningList& list : kTuningLists) {
    d.Field(std::string(list.name), &GameManager::tuning,
            [&list](TuningTable& table, const engine::Json& values, engine::LoadContext& context) {
              table.Read(list, values, context);
            });
  }

  d.Field("checkPointPosition", &GameManager::checkPointPosition);
  d.Field("MainGPObjects", &GameManager::MainGPObjects);
  d.Field("shoot_btn", &GameManager::shoot_btn);
  d.Field("gunbuttons", &GameManager::gunbuttons);
  d.Field("guncollider", &GameManager::guncollider);
  d.Field("countDown", &GameManager::countDown);

  // Operations are methods that can be called by name. StartGame has to be among them because
  // OnCreate schedules it by this string.
  d.Operation("StartGame", &GameManager::StartGame);
  d.Operation("SetSFXVolume", &GameManager::SetSFXVolume);
  d.Operation("PauseGame", &GameManager::PauseGame);
  d.Operation("ResumeGame", &GameManager::ResumeGame);
  d.Operation("Home", &GameManager::Home);
  d.Operation("RestartGame", &GameManager::RestartGame);
  d.Operation("LoadScene", &GameManager::LoadScene);
  d.Operation("TurnOffAI", &GameManager::TurnOffAI);
  d.Operation("hideonlyPlayerControls", &GameManager::hideonlyPlayerControls);
  d.Operation("TestGame", &GameManager::TestGame);
  d.Operation("GetGunsSelectedFromMain", &GameManager::GetGunsSelectedFromMain);
  d.Operation("TakeGunsOf1stLevel", &GameManager::TakeGunsOf1stLevel);
  d.Operation("ChangeGun", &GameManager::ChangeGun);
  d.Operation("enablecol", &GameManager::enablecol);
  d.Operation("enableButtonAgain", &GameManager::enableButtonAgain);
  d.Operation("SwitchWeapons", &GameManager::SwitchWeapons);
  d.Operation("ChangeBullet", &GameManager::ChangeBullet);
  // Combat feedback: the kit's hit and lock-on events, the level scripts, the outcome.
  d.Operation("PlayHurtImage", &GameManager::PlayHurtImage);
  d.Operation("PlayHitEffect", &GameManager::PlayHitEffect);
  d.Operation("Lock_UnlockTarget", &GameManager::Lock_UnlockTarget);
  d.Operation("ShowRemaingEnemies", &GameManager::ShowRemaingEnemies);
  d.Operation("TurnOffZoom", &GameManager::TurnOffZoom);
  d.Operation("FailHogyaHMission", &GameManager::FailHogyaHMission);
  // The opening video's player starts the check when it starts playing.
  d.Operation("CheckVideoToBeCompleted", &GameManager::CheckVideoToBeCompleted);
  // The outcome: the level scripts, the mission area's boundary, the fail panel's and
  // the revive offer's buttons, the pick-ups.
  d.Operation("LevelCompleted", &GameManager::LevelCompleted);
  d.Operation("CheckIfPlayerIsOutRange", &GameManager::CheckIfPlayerIsOutRange);
  d.Operation("CheckIfPlayerIsInRange", &GameManager::CheckIfPlayerIsInRange);
  d.Operation("SaveCheckPoint", &GameManager::SaveCheckPoint);
  d.Operation("HealthCheckUp", &GameManager::HealthCheckUp);
  d.Operation("WatchVideo", &GameManager::WatchVideo);
  d.Operation("RestartFromLastCheckPoint", &GameManager::RestartFromLastCheckPoint);
  d.Operation("PickUpHealth", &GameManager::PickUpHealth);
  d.Operation("PlantTheBomb", &GameManager::PlantTheBomb);
}
REGISTER_COMPONENT(GameManager);

// Building the mission: the base, the soldier, the cover over the set-up, and the
// settings once the cover comes off a second later.
void GameManager::OnCreate() {
  // The instance and the two registrations come before MissionsActivator, so that code woken while
  // the level is built and the soldier is activated can already reach the mission.
  Instance = this;
  MissionHooks::Register(*this);
  RewardReceiver::Register(*this);
  // The flag is kept for the life of the engine, not the scene, so without this reset a win from
  // an earlier mission would still stand here.
  isWin = false;

  // Audio pause and time scale are engine-wide and outlive a scene. A mission entered from a
  // paused one would otherwise start silent and with its clock stopped.
  engine::AudioListener::SetPaused(false);
  engine::Time::SetScale(1.0);

  MissionsActivator();

  // The speaker is fetched after the build, so nothing that runs inside MissionsActivator may rely
  // on apnaPlayer.
  apnaPlayer = GetComponent<engine::AudioSource>();

  // All panels go off first and the two needed ones come on afterwards; the other way round, this
  // call would hide them again.
  MissionPanels::SetPanelsActive(gamePanels, false);
  // Just the first object of each objective list is hidden. The at() call throws std::out_of_range
  // on an empty list, so each of the three lists needs at least one entry.
  Task_1.at(0)->SetActive(false);
  Task_2.at(0)->SetActive(false);
  Task_3.at(0)->SetActive(false);
  panels.PanelNamed("Loading").SetActive(true);
  panels.PanelNamed("Tactile").SetActive(true);

  // The delay keeps the loading panel up while the new objects settle; StartGame takes it down.
  CallLater("StartGame", 1.0);

  // Every mission starts with automatic shooting off, whatever the settings hold.
  SetInt(engine::Prefs(), keys::AutoShooting, 0);

  // The fire button is pressed and let go in one step: seen pressed and released, never
  // held, so the gun in hand does not fire a round as the mission starts.
  touch::TouchInput::Current().TapButton("RT");
}

// Builds scenery first, then the level, then places the soldier. ForBase throws before anything is
// instantiated from a list that lacks the base, so a bad base number stops the mission at the
// first list.
void GameManager::MissionsActivator() {
  const int base = GetInt(engine::Prefs(), keys::CurrentBase);
  environment = &engine::Instantiate(*ForBase(level_Envionments, base, "level_Envionments"));
  environment->SetActive(true);
  level = &engine::Instantiate(*ForBase(game_Levels, base, "game_Levels"));
  level->SetActive(true);

  // Must follow the creation of the level, because it looks up the start point and the enemies'
  // parent among the level's children.
  CheckPlayer();

  // Both prefab lists have accepted the base by now, so BaseNameOf can find it out of range here
  // only when baseNamesInOrder is shorter than they are. For a base named "Zargun" each label
  // reads "ZARGUN BASE".
  const std::string baseName = BaseNameOf(base) + " BASE";
  for (const auto& label : baseNames) {
    label->SetText(baseName);
  }

  // At the first base the guns are picked up in the level and the music waits for
  // the opening video.
  if (base == 1) {
    return;
  }
  gameplayMusic->loop = true;
  gameplayMusic->Play();
  gamePlaySFX->loop = true;
  gamePlaySFX->Play();
  // Comes after CheckPlayer, so the chosen soldier is already active when the guns are handed out.
  GetGunsSelectedFromMain();
}

// The stored name is the base map's choice; a mission started some other way (a replay
// from the results screen, a saved run, the command line) may find none stored, or the
// name of the base played before, so the current base's own name wins over it.
std::string GameManager::BaseNameOf(int base) const {
  const std::string stored = GetString(engine::Prefs(), keys::BaseName);
  // Without a list entry for this base there is nothing to check the stored name against, so it is
  // used as it is, or "RAKA" when it is empty.
  if (base < 1 || static_cast<std::size_t>(base) > baseNamesInOrder.size()) {
    return UpperCase(stored.empty() ? "RAKA" : stored);
  }
  const std::string own = UpperCase(baseNamesInOrder[static_cast<std::size_t>(base - 1)]);
  // Both sides are compared in capitals, so a stored "Zargun" matches "ZARGUN" and logs nothing.
  // If base 2 is "ZARGUN" and "RAKA" is still stored from base 1, the mismatch is logged and
  // "ZARGUN" is returned. The preference itself is left unchanged.
  if (UpperCase(stored) != own) {
    engine::Log::Info("\"BaseName\" is " + (stored.empty() ? std::string("not stored") : "\"" + stored + "\"") +
                      ", not base " + std::to_string(base) + "'s name: the labels show " + own);
  }
  return own;
}

// The chosen soldier goes to the start point, or back to the checkpoint when the
// mission was restarted from one; the camera looks the way the start point does.
void GameManager::CheckPlayer() {
  character = engine::FindInListByNamePart(player_Characters, GetString(engine::Prefs(), keys::PlayerCharacter));
  // Looked up even when the soldier goes to a checkpoint, because the camera takes its rotation
  // from it in both cases; a level without a Start_Point therefore fails on a restart too.
  const engine::GameObject& startPoint = ChildNamed(*level, "Start_Point");
  // The preference, not the checkPoint member, decides: 1 means the checkpoint, any other value
  // the level's start.
  if (GetInt(engine::Prefs(), keys::CheckPoint) == 1) {
    character->transform.SetPosition(checkPointPosition);
  } else {
    character->transform.SetPosition(startPoint.transform.Position());
  }
  engine::GameObject* mainCamera = engine::FindWithTag("MainCamera");
  if (mainCamera == nullptr) {
    throw engine::MissingReference("the scene has no active object tagged MainCamera");
  }
  mainCamera->transform.SetRotation(startPoint.transform.Rotation());

  // Activated once it stands in its place, so its components do not wake at the authored position.
  character->SetActive(true);
  PlayerObjectCountCheck& countCheck = engine::Require<PlayerObjectCountCheck>(*character);
  countCheck.parent = &ChildNamed(*level, "Enemies");
  // This is a pointer to the manager's own table, not a copy, so it is valid only as long as this
  // object lives.
  countCheck.tuning = &tuning;
  mapSystem->SetTarget(character.Get());

  // Both routines run alongside the mission from here on; neither holds up the rest of the set-up.
  StartRoutine(GetInventorySystem());
  StartRoutine(KillCounter());
}

// The kit's inventory may come up after the mission does: look for it once a second.
engine::Routine GameManager::GetInventorySystem() {
  // The first search happens at once and the wait follows every search, the successful one
  // included. If the third search finds the inventory, about two seconds in, the field is set then
  // and the routine ends a second later. Until that point playerInventory is empty, so code that
  // uses it early has to allow for that.
  while (!playerInventory) {
    playerInventory = engine::FindObjectOfType<kit::Inventory>();
    co_await engine::WaitScaled(1);
  }
}

void GameManager::StartGame() {
  panels.PanelNamed("Loading").SetActive(false);
  // The gun check is started before the settings are applied and goes on by itself; StartGame does
  // not wait for it.
  StartRoutine(CheckIfGunIsInHand());
  ApplyAllSettings();
}

// The kill count: kept up to the last frame of play, saved when the mission is
// switched off (a scene change destroys the enemies before it switches the mission off,
// so those must not count as kills).
void GameManager::OnLateUpdate() {
  feedback.NoteDestroyedEnemies();
}

void GameManager::OnDisable() {
  // This runs both when the object is merely switched off and when it is destroyed; the argument
  // tells the kill count which of the two it is.
  feedback.SaveKills(IsDestroyed());
}

void GameManager::FailHogyaHMission() {
  // The outcome object is told first, before any panel or control changes, so that what follows
  // runs with the mission already decided.
  outcome.Decide();
  TurnOffZoom();
  panels.Panel(0).SetActive(false);
  // The arguments mean controls off, input lock only, and kinematic on. This starts a routine of
  // its own, and the fail routine below does not wait for it to finish.
  Active_Disable_Control(false, true, true);
  StartRoutine(FailRoutine());
}

bool GameManager::AutoShooting() const {
  // Answers from the live field, not from the stored AutoShooting preference that OnCreate resets.
  return isAutoShooting;
}

void GameManager::PlayerShot() {
  shouldShoot = true;
}

// The kit's report through MissionHooks ends in the same feedback call as PlaySuspiciousSFX, so a
// change to that sound affects both ways in.
void GameManager::EnemyAlerted(engine::AudioSource& source) {
  feedback.PlaySuspiciousSFX(source);
}

// CheckPlayer fills the field during OnCreate, after the hooks are registered, so a caller asking
// before that does not get the chosen soldier.
engine::GameObject* GameManager::PlayerCharacter() const {
  return character.Get();
}

// The operations of the member objects.

void GameManager::ApplyAllSettings() {
  settings.ApplyAll();
}
void GameManager::ApplySoundSettings() {
  settings.ApplySound();
}
void GameManager::ApplyShootingSettings() {
  settings.ApplyShooting();
}
void GameManager::ApplySwipeSettings() {
  settings.ApplySwipe();
}

void GameManager::PauseGame() {
  panels.PauseGame();
}
void GameManager::ResumeGame() {
  panels.ResumeGame();
}
void GameManager::deActiveFunction() {
  panels.deActiveFunction();
}
void GameManager::ActiveFunction() {
  panels.ActiveFunction();
}
void GameManager::deactiveonFailnWin() {
  panels.deactiveonFailnWin();
}
void GameManager::Home() {
  panels.Home();
}
void GameManager::RestartGame() {
  panels.RestartGame();
}
void GameManager::LoadScene(int add) {
  panels.LoadScene(add);
}
// Hands back the routine without starting it: calling this and dropping the result is not the way
// to change scene. LoadScene is the plain call for that.
engine::Routine GameManager::LoadAnyScene(double delay, int scene) {
  return panels.LoadAnyScene(delay, scene);
}
void GameManager::TestGame() {
  panels.TestGame();
}

engine::Routine GameManager::TurnOffAI() {
  return controls.TurnOffAI();
}
void GameManager::Active_Disable_Control(bool onOff, bool lockInputOnly, bool kinematic) {
  // The routine receives its own reference to the current soldier, so assigning another one to
  // character later does not redirect a lock already under way.
  StartRoutine(TurnOffOnControl(character, onOff, lockInputOnly, kinematic));
}
engine::Routine GameManager::TurnOffOnControl(engine::Ref<engine::GameObject> player, bool OnOff, bool lockInputOnly,
                                              bool kinematic) {
  return controls.TurnOffOnControl(std::move(player), OnOff, lockInputOnly, kinematic);
}
void GameManager::hideonlyPlayerControls() {
  controls.hideonlyPlayerControls();
}

void GameManager::GetGunsSelectedFromMain() {
  weapons.GetGunsSelectedFromMain();
}
void GameManager::TakeGunsOf1stLevel(engine::Ref<engine::GameObject> gun) {
  weapons.TakeGunsOf1stLevel(gun);
}
void GameManager::ChangeGun(engine::Ref<engine::GameObject> obj) {
  weapons.ChangeGun(obj);
}
void GameManager::enablecol() {
  weapons.enablecol();
}
void GameManager::enableButtonAgain() {
  weapons.enableButtonAgain();
}
// StartGame starts this once the loading panel is gone.
engine::Routine GameManager::CheckIfGunIsInHand() {
  return weapons.CheckIfGunIsInHand();
}
void GameManager::SwitchWeapons(engine::Ref<engine::GameObject> lastItem) {
  weapons.SwitchWeapons(lastItem);
}
engine::Routine GameManager::ChangeBullet() {
  return weapons.ChangeBullet();
}
void GameManager::SetSFXVolume() {
  weapons.SetSFXVolume();
}

engine::Routine GameManager::PlaysubtitleWithAudio(float initWait, std::string text,
                                                   engine::Asset<engine::AudioClip> voiceOver, float pauseAfter) {
  // This forwarder is no coroutine itself, so its parameters end when it returns; the text and the
  // clip are moved on to the story routine, not copied.
  return story.PlaysubtitleWithAudio(initWait, std::move(text), std::move(voiceOver), pauseAfter);
}
engine::Routine GameManager::PlaySound(float initWait, engine::Asset<engine::AudioClip> voiceOver, float pauseAfter) {
  return story.PlaySound(initWait, std::move(voiceOver), pauseAfter);
}
engine::Routine GameManager::TurnOffText(float initWait) {
  return story.TurnOffText(initWait);
}
engine::Routine GameManager::FadeInAndFadeOut(float initWait) {
  return story.FadeInAndFadeOut(initWait);
}
engine::Routine GameManager::CheckVideoToBeCompleted() {
  return story.CheckVideoToBeCompleted();
}
void GameManager::PlaySpecificAnimation(const std::string& animation) {
  story.PlaySpecificAnimation(animation);
}

void GameManager::LevelCompleted() {
  outcome.LevelCompleted();
}
engine::Routine GameManager::GameCompleteCheck() {
  return outcome.GameCompleteCheck();
}
engine::Routine GameManager::LevelCompleteEffects() {
  return outcome.LevelCompleteEffects();
}
void GameManager::LevelWiseMissionCheck() {
  outcome.LevelWiseMissionCheck();
}
void GameManager::NextMissionUnlock() {
  outcome.NextMissionUnlock();
}
engine::Routine GameManager::FailRoutine() {
  return outcome.FailRoutine();
}
void GameManager::SimpleFail() {
  outcome.SimpleFail();
}
void GameManager::CheckIfPlayerIsOutRange() {
  outcome.CheckIfPlayerIsOutRange();
}
void GameManager::CheckIfPlayerIsInRange() {
  outcome.CheckIfPlayerIsInRange();
}
// The handle comes from whoever starts this routine. It has to be stored in the routine field if
// the countdown is to be stopped when the player comes back into range.
engine::Routine GameManager::Countdown(int seconds) {
  return outcome.Countdown(seconds);
}

void GameManager::SaveCheckPoint() {
  revive.SaveCheckPoint();
}
void GameManager::HealthCheckUp() {
  revive.HealthCheckUp();
}
void GameManager::WatchVideo(std::string reward) {
  revive.WatchVideo(reward);
}
// Reached in two ways: by name as an operation, and through RewardReceiver after a rewarded video.
// Any change has to suit both.
void GameManager::RestartFromLastCheckPoint() {
  revive.RestartFromLastCheckPoint();
}
engine::Routine GameManager::RespawnPerson() {
  return revive.RespawnPerson();
}
void GameManager::PickUpHealth(float howMuchHealth) {
  revive.PickUpHealth(howMuchHealth);
}

engine::Routine GameManager::PlantTheBomb() {
  return bomb.PlantTheBomb();
}
engine::Routine GameManager::BombRoutine(engine::Ref<engine::GameObject> uiIcon, engine::Ref<engine::GameObject> bomb,
                                         float durationOfCountDown, int countDown, int finalBeeps) {
  // The parameter named bomb hides the member object of the same name, so this-> is needed to
  // reach the member; the plain bomb in the argument list is the scene object passed in.
  return this->bomb.BombRoutine(std::move(uiIcon), std::move(bomb), durationOfCountDown, countDown, finalBeeps);
}

void GameManager::PlaySuspiciousSFX(engine::AudioSource& source) {
  feedback.PlaySuspiciousSFX(source);
}
void GameManager::CreateHitMarkerObject(const glm::vec3& enemyPos) {
  feedback.CreateHitMarkerObject(enemyPos);
}
void GameManager::PlayHurtImage(engine::Ref<engine::GameObject> target) {
  feedback.PlayHurtImage(target);
}
// The version for callers that cannot start a routine, such as events bound by name: it starts
// PlayHitEffects and returns at once. Every call starts another routine, so quick hits can
// overlap.
void GameManager::PlayHitEffect() {
  StartRoutine(PlayHitEffects());
}
engine::Routine GameManager::PlayHitEffects() {
  return feedback.PlayHitEffects();
}
void GameManager::Lock_UnlockTarget(bool locked) {
  feedback.Lock_UnlockTarget(locked);
}
// Started once by CheckPlayer. It keeps allEnemies up to date, while OnLateUpdate notes the
// destroyed enemies and OnDisable saves the count.
engine::Routine GameManager::KillCounter() {
  return feedback.KillCounter();
}
engine::Routine GameManager::ShowRemaingEnemies() {
  return feedback.ShowRemaingEnemies();
}
// Also part of the death sequence: FailHogyaHMission calls it before it hides the play controls.
void GameManager::TurnOffZoom() {
  feedback.TurnOffZoom();
}
float GameManager::distanceToPlayer(const engine::GameObject& other) const {
  return feedback.distanceToPlayer(other);
}

} // namespace game
