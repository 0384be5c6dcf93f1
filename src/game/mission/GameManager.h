#pragma once

// Which way calls go between the game's folders: levels -> mission -> enemies, kit,
// player, services, frontend; kit -> player; every folder -> data. The mission is the
// gameplay scene's controller and calls down into the enemies (their tuning and
// activation), the game's kit additions (item operations), the player's controls, the
// ad controller and the subtitle typewriter; the level scripts drive the mission. Nothing calls back up by name: the
// kit's side reports shots and alerts, and asks about automatic fire, through
// MissionHooks, which the mission implements; the enemies are handed the tuning table
// with their parent instead of looking for the mission; the ad controller hands a
// watched rewarded video back through RewardReceiver; and the mission reads the base's
// level script through LevelScript, which each script implements.

#include "game/enemies/TuningTable.h"
#include "game/kit/MissionHooks.h"
#include "game/mission/MissionAds.h"
#include "game/mission/MissionBomb.h"
#include "game/mission/MissionControls.h"
#include "game/mission/MissionFeedback.h"
#include "game/mission/MissionOutcome.h"
#include "game/mission/MissionPanels.h"
#include "game/mission/MissionRevive.h"
#include "game/mission/MissionSettings.h"
#include "game/mission/MissionStory.h"
#include "game/mission/MissionWeapons.h"
#include "game/player/SpawnProtection.h"
#include "game/services/RewardReceiver.h"
#include "platform/engine/AssetStore.h"
#include "platform/engine/ClassWide.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"
#include "platform/engine/Texture.h"
#include "platform/engine/audio/AudioClip.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Camera;
class Image;
class ParticleSystem;
class Text;
class Tween;
class VideoPlayer;
} // namespace engine
namespace fx {
class Minimap;
}
namespace kit {
class Inventory;
class ItemDefinition;
} // namespace kit
namespace nav {
class NavMeshAgent;
}

namespace game {

class AutoWriter_Orvik;

// The gameplay scene's controller. At creation it builds the mission of the chosen
// base ("CurrentBase", 1-based: per-base lists hold base b at entry b - 1): the base's
// environment and level, the chosen soldier at the level's start point, the guns, the
// settings; it owns the panels, pausing, leaving and restarting, the cut-scene AI
// freeze and the control lock. The level scripts and the other mission parts drive
// the mission through its operations and fields.
class GameManager : public engine::Component, public MissionHooks, public RewardReceiver {
public:
  static void Describe(engine::TypeDescription<GameManager>& d);

  // The scene's controller, set at creation.
  static inline engine::ClassWide<engine::Ref<GameManager>> Instance;
  // Set by the kit after every shot of the player; nothing in the game reads it. It
  // goes back to false with the scene.
  static inline engine::ClassWide<bool> shouldShoot{false};
  // The mission was won; false from creation on, read by the results screen in the
  // next scene.
  static inline engine::ClassWide<bool> isWin{false, engine::KeptFor::Engine};

  // The soldier models, one per soldier; authored inactive, the chosen one is activated.
  std::vector<engine::Ref<engine::GameObject>> player_Characters;
  // Per base: the level (enemies, start point, level script) and its scenery.
  std::vector<engine::Asset<engine::Template>> game_Levels;
  std::vector<engine::Asset<engine::Template>> level_Envionments;
  // One kit item per gun, found by gun name.
  std::vector<engine::Ref<kit::ItemDefinition>> gunModelWithControllers;
  // Entry 0 the pistol button, entry 1 the main-gun button.
  std::vector<engine::Ref<engine::GameObject>> gunButtons;
  std::vector<engine::Asset<engine::Texture>> gunSprites;
  // Loose gun models put in the hand on a weapon switch.
  std::vector<engine::Asset<engine::Template>> gunWithoutControl;
  engine::Ref<engine::Image> targetLock;
  engine::Asset<engine::Texture> unlockTarget;
  engine::Asset<engine::Texture> LockTarget;
  // The two crosshair states.
  std::vector<engine::Ref<engine::GameObject>> aimSituations;
  // 0 play controls, 1 fail, 2 mission complete, 3 pause, 4 loading, 5 outcome
  // transition; and, anywhere in the list, the panels named "Loading", "Tactile",
  // "Tactile-Panel" and "Reward".
  std::vector<engine::Ref<engine::GameObject>> gamePanels;
  engine::Ref<engine::AudioSource> gameplayMusic;
  engine::Ref<engine::AudioSource> gamePlaySFX;
  std::vector<engine::Asset<engine::AudioClip>> completeEffects;
  std::vector<engine::Asset<engine::AudioClip>> failEffects;
  std::vector<std::string> failPyJoBolnaH;
  engine::Ref<engine::ParticleSystem> fireSmokeParticles;
  engine::Ref<engine::GameObject> videoObj;
  engine::Ref<engine::VideoPlayer> video;
  engine::Ref<engine::GameObject> skipButton;
  // The active soldier, and the level and environment built for this base.
  engine::Ref<engine::GameObject> character;
  engine::Ref<engine::GameObject> level;
  engine::Ref<engine::GameObject> environment;
  // Scenery hidden while paused.
  engine::Ref<engine::GameObject> Environment_objects;
  // Objective entries one to three.
  std::vector<engine::Ref<engine::GameObject>> Task_1;
  std::vector<engine::Ref<engine::GameObject>> Task_2;
  std::vector<engine::Ref<engine::GameObject>> Task_3;
  std::vector<engine::Ref<engine::Text>> baseNames;
  // The bases' names in mission order, as the base map's buttons are named ("RAKA",
  // "ZARGUN", ...). The labels show the stored "BaseName" only while it names the base
  // being played; absent or left over from another base, they show this list's name for
  // the current base. Empty: the stored name, "RAKA" when absent.
  std::vector<std::string> baseNamesInOrder;
  // The few seconds of safety a revived soldier gets; empty: none.
  engine::Ref<SpawnProtection> spawnProtection;
  engine::Ref<engine::Camera> dosraCam;
  engine::Ref<fx::Minimap> mapSystem;
  engine::Ref<engine::Tween> blackOut;
  engine::Ref<engine::Tween> whiteOut;
  // The subtitle line, a typewriter whose parent is the subtitle box.
  engine::Ref<AutoWriter_Orvik> likhLyBhai;
  // Per base: trigger distances of the base and boss proximity triggers.
  std::vector<float> levelDistance;
  std::vector<float> bossDistance;
  engine::Asset<engine::Template> bulletPlayer;
  engine::Ref<engine::GameObject> UI_bomb;
  engine::Asset<engine::Template> bombPrefab;
  engine::Ref<engine::GameObject> bombProccess;
  std::vector<engine::Asset<engine::AudioClip>> hitSFX;
  std::vector<engine::Asset<engine::AudioClip>> suspiciousSFXs;
  std::vector<std::string> hitAnimations; // authored; nothing reads it
  engine::Ref<engine::GameObject> hurtImage;
  engine::Ref<engine::GameObject> aimImage;
  engine::Ref<engine::GameObject> aimAssist;
  bool bombPhatnyKoHTyar = false;
  bool isAutoShooting = false;
  // A cut-scene is running; set by the level scripts.
  bool isCutScene = false;
  float rangeToExplore = 0.0f; // authored; nothing reads it

  // The enemy combat profiles, one entry per base: the 36 authored lists from
  // "maxDistanceToDetectPlayer" to "damage_Hips_Boss" (kTuningLists).
  TuningTable tuning;

  // Where a restart from the last checkpoint puts the soldier; authored, then
  // overwritten when a checkpoint is saved.
  glm::vec3 checkPointPosition{0.0f};
  engine::Ref<kit::Inventory> playerInventory;
  // The speaker on this object: every one-shot sound and voice-over.
  engine::Ref<engine::AudioSource> apnaPlayer;
  // A checkpoint was saved since the scene loaded.
  bool checkPoint = false;
  // First-base gun pick-ups already added.
  bool isonce1 = false;
  bool isonce2 = false;
  // The play controls.
  std::vector<engine::Ref<engine::GameObject>> MainGPObjects;
  engine::Ref<engine::GameObject> shoot_btn;
  bool isButtonPress = false;
  std::vector<engine::Ref<engine::GameObject>> gunbuttons; // authored; nothing reads it
  // Blocks the controls around a gun change.
  engine::Ref<engine::GameObject> guncollider;
  // The level's enemies, refreshed by the kill counter.
  std::vector<engine::Ref<nav::NavMeshAgent>> allEnemies;
  // The out-of-range countdown, kept so that it can be stopped.
  engine::RoutineHandle routine;
  engine::Ref<engine::Text> countDown;
  bool bombPlanted = false;

  // Operations: the mission's life cycle is this class's own; the rest forward to the
  // member objects below, one job each.

  // Mission set-up.
  void MissionsActivator();
  // What the base labels call base `base`, in capitals (without " BASE").
  std::string BaseNameOf(int base) const;
  void CheckPlayer();
  engine::Routine GetInventorySystem();
  void StartGame();

  // The soldier died (its health controller's death event, bound in scene data): the
  // aim drops, the play controls (panel 0) go and the input locks, leaving the body
  // as the kit lets it fall, and the death sequence starts (FailRoutine).
  void FailHogyaHMission();

  // Settings (MissionSettings).
  void ApplyAllSettings();
  void ApplySoundSettings();
  void ApplyShootingSettings();
  void ApplySwipeSettings();

  // Panels, pausing, leaving and restarting (MissionPanels).
  void PauseGame();
  void ResumeGame();
  void deActiveFunction();
  void ActiveFunction();
  void deactiveonFailnWin();
  void Home();
  void RestartGame();
  void LoadScene(int add);
  engine::Routine LoadAnyScene(double delay, int scene);
  void TestGame();

  // Cut-scenes and the control lock (MissionControls).
  engine::Routine TurnOffAI();
  void Active_Disable_Control(bool onOff, bool lockInputOnly, bool kinematic);
  engine::Routine TurnOffOnControl(engine::Ref<engine::GameObject> player, bool OnOff, bool lockInputOnly,
                                   bool kinematic);
  void hideonlyPlayerControls();

  // Weapons in play (MissionWeapons).
  void GetGunsSelectedFromMain();
  void TakeGunsOf1stLevel(engine::Ref<engine::GameObject> gun);
  void ChangeGun(engine::Ref<engine::GameObject> obj);
  void enablecol();
  void enableButtonAgain();
  engine::Routine CheckIfGunIsInHand();
  void SwitchWeapons(engine::Ref<engine::GameObject> lastItem);
  engine::Routine ChangeBullet();
  void SetSFXVolume();

  // Story presentation (MissionStory): routines the caller starts and may wait for.
  engine::Routine PlaysubtitleWithAudio(float initWait, std::string text, engine::Asset<engine::AudioClip> voiceOver,
                                        float pauseAfter);
  engine::Routine PlaySound(float initWait, engine::Asset<engine::AudioClip> voiceOver, float pauseAfter);
  engine::Routine TurnOffText(float initWait);
  engine::Routine FadeInAndFadeOut(float initWait);
  // Started by name from scene data when the opening video plays.
  engine::Routine CheckVideoToBeCompleted();
  void PlaySpecificAnimation(const std::string& animation);

  // How the mission ends (MissionOutcome).
  void LevelCompleted();
  engine::Routine GameCompleteCheck();
  engine::Routine LevelCompleteEffects();
  void LevelWiseMissionCheck();
  void NextMissionUnlock();
  engine::Routine FailRoutine();
  void SimpleFail();
  void CheckIfPlayerIsOutRange();
  void CheckIfPlayerIsInRange();
  engine::Routine Countdown(int seconds);

  // The checkpoint, the revive and the health pick-up (MissionRevive).
  void SaveCheckPoint();
  void HealthCheckUp();
  void WatchVideo(std::string reward);
  void RestartFromLastCheckPoint() override;
  engine::Routine RespawnPerson();
  void PickUpHealth(float howMuchHealth);

  // The bomb (MissionBomb).
  engine::Routine PlantTheBomb();
  engine::Routine BombRoutine(engine::Ref<engine::GameObject> uiIcon, engine::Ref<engine::GameObject> bomb,
                              float durationOfCountDown, int countDown, int finalBeeps);

  // Combat feedback and the kill count (MissionFeedback).
  void PlaySuspiciousSFX(engine::AudioSource& source);
  void CreateHitMarkerObject(const glm::vec3& enemyPos);
  void PlayHurtImage(engine::Ref<engine::GameObject> target);
  void PlayHitEffect();
  engine::Routine PlayHitEffects();
  void Lock_UnlockTarget(bool locked);
  engine::Routine KillCounter();
  engine::Routine ShowRemaingEnemies();
  void TurnOffZoom();
  float distanceToPlayer(const engine::GameObject& other) const;

protected:
  void OnCreate() override;
  void OnLateUpdate() override;
  void OnDisable() override;

private:
  // What the kit's side reports and asks (automatic fire, shots, alerts).
  bool AutoShooting() const override;
  void PlayerShot() override;
  void EnemyAlerted(engine::AudioSource& source) override;
  engine::GameObject* PlayerCharacter() const override;

  MissionSettings settings{*this};
  MissionAds ads;
  MissionPanels panels{*this, ads};
  MissionControls controls{*this};
  MissionWeapons weapons{*this};
  MissionFeedback feedback{*this};
  MissionStory story{*this};
  MissionOutcome outcome{*this, panels, ads};
  MissionRevive revive{*this, panels, ads, outcome};
  MissionBomb bomb{*this};
};

} // namespace game
