#pragma once

#include "game/mission/LevelScript.h"
#include "platform/engine/AssetStore.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/audio/AudioClip.h"

#include <span>
#include <string>
#include <vector>

namespace kit {
class ShooterAI;
}

namespace game {

class GameManager;

// Who speaks a voice-over line: the operator, or the second voice, the seeker.
enum class Speaker { Operator, Seeker };

// One line of a level's dialogue: the subtitle and the clip of the speaker's lists
// (the same index, except at two lines of the eighth base), the wait before it and the
// pause after it, in seconds scaled by the time scale.
struct VoiceLine {
  Speaker speaker;
  int subtitle;
  int clip;
  float initWait;
  float pauseAfter;
};
using VoiceLines = std::span<const VoiceLine>;

// A special target of a base as its reveal needs it: the soldier, its guard group, the
// camera pose of its reveal shot and the objective-two text while it lives.
struct SpecialTarget {
  engine::Ref<engine::GameObject> bnda;
  engine::Ref<engine::GameObject> guards;
  engine::Ref<engine::GameObject> camPos;
  const std::string* objective = nullptr;
};

// The mission of one base as a chain of timed routines: the intro dialogue, the
// base-in-sight cut-scene, clearing the base, the special target's reveal with its
// guards and its kill, and the bomb site. The script decides nothing about winning or
// losing: it tells the mission (GameManager) when the base's objective is met.
//
// This is the flow every base follows, with the lines and the stages of the common
// bases; Other_Levels is it as it is, Level_1 and Level_8 change the parts their bases
// tell differently (the virtual operations below).
//
// Waits written k·ts are k times the time scale at the start of the wait. An index
// beyond a speaker's list, an empty objective list or a missing target ends the
// routine that reaches it, and the mission stays at that stage.
class LevelFlow : public engine::Component, public LevelScript {
public:
  // The authored fields every base's script has.
  std::vector<engine::Asset<engine::AudioClip>> voiceOvers_Operator;
  std::vector<engine::Asset<engine::AudioClip>> voiceOvers_Seeker;
  std::vector<std::string> voiceOversSubTitles_Operator;
  std::vector<std::string> voiceOversSubTitles_Seeker;
  // The marker where the special target will stand; destroyed when it is revealed.
  engine::Ref<engine::GameObject> specialBndaPos;
  // The special target, a soldier of the kit, and its guard group (may be empty).
  engine::Ref<engine::GameObject> specialBnda;
  engine::Ref<engine::GameObject> specialBndyKGuards;
  // Camera poses of the base-in-sight cut-scene and of the special target's reveal.
  engine::Ref<engine::GameObject> camPos1;
  engine::Ref<engine::GameObject> camPos2;
  // The bomb site, with a minimap marker on it.
  engine::Ref<engine::GameObject> bombPlace;
  // Text of objective two.
  std::string specialGameObjective;
  // Where the blast effect goes.
  engine::Ref<engine::GameObject> bombBlastPlace;
  // The player has arrived near the special target: it is released.
  bool isPlayerAGya = false;
  // The player is safe (after the bomb, or once the mission is completed).
  bool kiaPlayerSafeH = false;

  // The script of the current base ("CurrentBase": 1 Level_1, 8 Level_8, any other
  // Other_Levels), each through its class-wide Instance; nullptr when that one is gone.
  static LevelFlow* Current();

  // The timed routines of the flow.
  engine::Routine StartVoiceOvers();
  // Started by the base-proximity trigger with the object it watches (the player).
  engine::Routine BaseIsInSight(engine::Ref<engine::GameObject> obj);
  engine::Routine WaitForSpecialBnda();
  engine::Routine WaitForTheMajorToBeKilled();
  engine::Routine BombPlantation();

  // The restart from a checkpoint: the base trigger goes, the enemies go, objective
  // one is shown ticked. Called by name 0.1 s after start.
  void Checked();

  // Called from the level's scene data (buttons, trigger areas, animation events).
  void PlantBomb();
  void TakeGun(engine::Ref<engine::GameObject> gun);
  void ActiveControl(bool active);
  void PlaySpecificAnimation(const std::string& animation);
  void CheckIfPlayerIsInRange();
  void CheckIfPlayerIsOutRange();
  void IsPlayerReachedSafeZone();

  // The combat profiles of a guard (given by its AI) and of a special target.
  void SetDamageAreas_Guard(kit::ShooterAI& agent);
  void SetDamageAreas(engine::GameObject& agent);

  // The mission's soldier exists; it has its enemies; every one of them is destroyed.
  bool IsPlayer() const;
  bool wasEnemyInitiated() const;
  bool isNoEnemyThere() const;

  // What the mission reads of the script.
  bool IsPlayerSafe() const override { return kiaPlayerSafeH; }
  void SetPlayerSafe(bool safe) override { kiaPlayerSafeH = safe; }
  engine::GameObject& BombPlace() override { return bombPlace.Require(); }
  engine::GameObject& BombBlastPlace() override { return bombBlastPlace.Require(); }
  const std::vector<engine::Asset<engine::AudioClip>>& OperatorVoiceOvers() const override {
    return voiceOvers_Operator;
  }
  const std::vector<engine::Asset<engine::AudioClip>>& SeekerVoiceOvers() const override { return voiceOvers_Seeker; }

protected:
  // Describes the common fields, in their order, for a script with that order, and
  // the operations; a script with another order names its fields itself.
  template <class T> static void DescribeCommonFields(engine::TypeDescription<T>& d);
  template <class T> static void DescribeOperations(engine::TypeDescription<T>& d);

  void OnCreate() override;
  void OnStart() override;

  // Where the bases differ.
  // At a checkpoint start, before the checkpoint restart (the first base equips the
  // chosen guns).
  virtual void BeforeCheckpointRestart() {}
  virtual VoiceLines IntroLines() const;
  virtual VoiceLines BaseInSightLines() const;
  virtual VoiceLines BaseClearedLines() const;
  // The dialogue after special target `k` is killed.
  virtual VoiceLines KillLines(int k) const;
  // The play controls are reduced when the base is cleared.
  virtual bool HidesControlsWhenCleared() const;
  // The mission is won by clearing the base.
  virtual bool CompletesWhenCleared() const;
  // The first target comes out as soon as its marker shows, wherever the player is.
  virtual bool ReleasesTargetAtOnce() const;
  // The reveal writes its debug log lines.
  virtual bool LogsReveal() const { return true; }
  // The guard group must be set (otherwise an empty one is skipped).
  virtual bool NeedsGuards() const { return false; }
  // Special target `k`: the first is this script's specialBnda.
  virtual SpecialTarget TargetAt(int k);
  // What follows the kill of target `k` (after its dialogue and its removal).
  virtual void AfterKill(int k);

  // The shared steps.
  GameManager& Mission() const;
  int Base() const;
  engine::Routine Say(VoiceLine line);
  engine::Routine Dialogue(VoiceLines lines, float turnOffAfter);
  // Objective n is the first entry of Task_n.
  static void ShowObjective(const std::vector<engine::Ref<engine::GameObject>>& task);
  static void TickObjective(const std::vector<engine::Ref<engine::GameObject>>& task);
  static void SetObjectiveText(engine::GameObject& entry, const std::string& text);
  void LockControls();
  void UnlockControls();
  void PlaceCamera(const engine::GameObject& pose);
  // The special target comes out with its guards, and the camera shows it.
  engine::Routine RevealTarget(SpecialTarget target);
  // Waits for target `k` to die, plays its dialogue, removes it and goes on.
  engine::Routine KillOf(int k);
};

} // namespace game
