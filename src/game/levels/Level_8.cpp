/*
 * Chains three special targets through routines that start one another. A kill routine ends in
 * AfterKill, which starts the next reveal, and RevealNext starts the matching kill routine once
 * the reveal is over, so the stages follow in strict order. The index k runs from 0 to 2 and picks
 * the dialogue, the target and the next step alike.
 */
#include "game/levels/Level_8.h"

#include "game/levels/LevelFlowDescription.h"
#include "game/mission/GameManager.h"
#include "platform/engine/Log.h"

#include <array>
#include <stdexcept>

namespace game {
namespace {

// Seeker line 5 opens every kill dialogue and line 4 closes the first two; the
// operator's lines after the first two kills show one subtitle over another clip.
constexpr std::array kFirstKilled{
    VoiceLine{Speaker::Seeker, 5, 5, 5.0f, 0.2f},
    VoiceLine{Speaker::Operator, 5, 6, 0.1f, 0.1f},
    VoiceLine{Speaker::Seeker, 4, 4, 0.1f, 0.2f},
};
constexpr std::array kSecondKilled{
    VoiceLine{Speaker::Seeker, 5, 5, 5.0f, 0.2f},
    VoiceLine{Speaker::Operator, 6, 7, 0.1f, 0.1f},
    VoiceLine{Speaker::Seeker, 4, 4, 0.1f, 0.2f},
};
constexpr std::array kThirdKilled{
    VoiceLine{Speaker::Seeker, 5, 5, 5.0f, 0.2f},
    VoiceLine{Speaker::Operator, 4, 4, 0.1f, 0.1f},
    VoiceLine{Speaker::Seeker, 6, 6, 0.1f, 0.2f},
};

} // namespace

// The fields are named one by one because this script's own are interleaved with the common ones,
// for instance specialBnda1 right after specialBnda, an order DescribeCommonFields cannot give.
void Level_8::Describe(engine::TypeDescription<Level_8>& d) {
  d.Field("voiceOvers_Operator", &Level_8::voiceOvers_Operator);
  d.Field("voiceOvers_Seeker", &Level_8::voiceOvers_Seeker);
  d.Field("voiceOversSubTitles_Operator", &Level_8::voiceOversSubTitles_Operator);
  d.Field("voiceOversSubTitles_Seeker", &Level_8::voiceOversSubTitles_Seeker);
  d.Field("specialBndaPos", &Level_8::specialBndaPos);
  d.Field("specialBnda", &Level_8::specialBnda);
  d.Field("specialBnda1", &Level_8::specialBnda1);
  d.Field("specialBnda2", &Level_8::specialBnda2);
  d.Field("specialBndyKGuards", &Level_8::specialBndyKGuards);
  d.Field("specialBndyKGuards1", &Level_8::specialBndyKGuards1);
  d.Field("specialBndyKGuards2", &Level_8::specialBndyKGuards2);
  d.Field("camPos1", &Level_8::camPos1);
  d.Field("camPos2", &Level_8::camPos2);
  d.Field("camPos3", &Level_8::camPos3);
  d.Field("camPos4", &Level_8::camPos4);
  d.Field("bombPlace", &Level_8::bombPlace);
  d.Field("specialGameObjective", &Level_8::specialGameObjective);
  d.Field("specialGameObjective1", &Level_8::specialGameObjective1);
  d.Field("specialGameObjective2", &Level_8::specialGameObjective2);
  d.Field("bombBlastPlace", &Level_8::bombBlastPlace);
  d.Field("isPlayerAGya", &Level_8::isPlayerAGya);
  d.Field("kiaPlayerSafeH", &Level_8::kiaPlayerSafeH);
  DescribeOperations(d);
  d.Operation("WaitForSpecialBnda1", &Level_8::WaitForSpecialBnda1);
  d.Operation("WaitForTheMajorToBeKilled1", &Level_8::WaitForTheMajorToBeKilled1);
  d.Operation("WaitForSpecialBnda2", &Level_8::WaitForSpecialBnda2);
  d.Operation("WaitForTheMajorToBeKilled2", &Level_8::WaitForTheMajorToBeKilled2);
}
REGISTER_COMPONENT(Level_8);

void Level_8::OnCreate() {
  Instance = this;
  LevelFlow::OnCreate();
}

VoiceLines Level_8::KillLines(int k) const {
  switch (k) {
  case 0:
    return kFirstKilled;
  case 1:
    return kSecondKilled;
  default:
    return kThirdKilled;
  }
}

SpecialTarget Level_8::TargetAt(int k) {
  switch (k) {
  case 0:
    return LevelFlow::TargetAt(0);
  case 1:
    // The objective is a pointer to this component's own string, so it must not be used once the
    // component is gone.
    return SpecialTarget{specialBnda1, specialBndyKGuards1, camPos3, &specialGameObjective1};
  case 2:
    return SpecialTarget{specialBnda2, specialBndyKGuards2, camPos4, &specialGameObjective2};
  default:
    throw std::out_of_range("the eighth base has three special targets");
  }
}

// The first two kills bring on the next target; the third wins.
void Level_8::AfterKill(int k) {
  switch (k) {
  case 0:
    // The next reveal runs as a routine of its own, and the kill routine that leads here does not
    // wait for it.
    StartRoutine(WaitForSpecialBnda1());
    break;
  case 1:
    StartRoutine(WaitForSpecialBnda2());
    break;
  default:
    engine::Log::Info("level stage: mission completed");
    Mission().LevelCompleted();
    break;
  }
}

engine::Routine Level_8::RevealNext(int k) {
  // Held by value, so the references stay in the routine's frame across the wait below.
  const SpecialTarget target = TargetAt(k);
  // The text is replaced before the objective is shown, so it appears with the new target's words.
  // An empty Task_2 makes at(0) throw, which ends the routine before the target comes out.
  SetObjectiveText(*Mission().Task_2.at(0), *target.objective);
  ShowObjective(Mission().Task_2);
  co_await RevealTarget(target);
  // Only 1 and 2 are passed in here; target 0 comes out through the base class's
  // WaitForSpecialBnda.
  StartRoutine(k == 1 ? WaitForTheMajorToBeKilled1() : WaitForTheMajorToBeKilled2());
}

// Not a coroutine itself: it hands on RevealNext's routine under a name without arguments, which
// Describe can register.
engine::Routine Level_8::WaitForSpecialBnda1() {
  return RevealNext(1);
}

engine::Routine Level_8::WaitForTheMajorToBeKilled1() {
  return KillOf(1);
}

engine::Routine Level_8::WaitForSpecialBnda2() {
  return RevealNext(2);
}

engine::Routine Level_8::WaitForTheMajorToBeKilled2() {
  return KillOf(2);
}

} // namespace game
