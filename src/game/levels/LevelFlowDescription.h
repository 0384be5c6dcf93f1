#pragma once

// The descriptions the level scripts share: included by their .cpp files only.
#include "game/levels/LevelFlow.h"
#include "platform/engine/TypeDescription.h"

namespace game {

// The fields of a script laid out as the common bases' script has them.
template <class T> void LevelFlow::DescribeCommonFields(engine::TypeDescription<T>& d) {
  d.Field("voiceOvers_Operator", &LevelFlow::voiceOvers_Operator);
  d.Field("voiceOvers_Seeker", &LevelFlow::voiceOvers_Seeker);
  d.Field("voiceOversSubTitles_Operator", &LevelFlow::voiceOversSubTitles_Operator);
  d.Field("voiceOversSubTitles_Seeker", &LevelFlow::voiceOversSubTitles_Seeker);
  d.Field("specialBndaPos", &LevelFlow::specialBndaPos);
  d.Field("specialBnda", &LevelFlow::specialBnda);
  d.Field("specialBndyKGuards", &LevelFlow::specialBndyKGuards);
  d.Field("camPos1", &LevelFlow::camPos1);
  d.Field("camPos2", &LevelFlow::camPos2);
  d.Field("bombPlace", &LevelFlow::bombPlace);
  d.Field("specialGameObjective", &LevelFlow::specialGameObjective);
  d.Field("bombBlastPlace", &LevelFlow::bombBlastPlace);
  d.Field("isPlayerAGya", &LevelFlow::isPlayerAGya);
  d.Field("kiaPlayerSafeH", &LevelFlow::kiaPlayerSafeH);
}

// What the level's scene data may call, and the checkpoint restart called by name.
template <class T> void LevelFlow::DescribeOperations(engine::TypeDescription<T>& d) {
  d.Operation("Checked", &LevelFlow::Checked);
  d.Operation("PlantBomb", &LevelFlow::PlantBomb);
  d.Operation("TakeGun", &LevelFlow::TakeGun);
  d.Operation("ActiveControl", &LevelFlow::ActiveControl);
  d.Operation("PlaySpecificAnimation", &LevelFlow::PlaySpecificAnimation);
  d.Operation("CheckIfPlayerIsInRange", &LevelFlow::CheckIfPlayerIsInRange);
  d.Operation("CheckIfPlayerIsOutRange", &LevelFlow::CheckIfPlayerIsOutRange);
  d.Operation("IsPlayerReachedSafeZone", &LevelFlow::IsPlayerReachedSafeZone);
  d.Operation("StartVoiceOvers", &LevelFlow::StartVoiceOvers);
  d.Operation("WaitForSpecialBnda", &LevelFlow::WaitForSpecialBnda);
  d.Operation("WaitForTheMajorToBeKilled", &LevelFlow::WaitForTheMajorToBeKilled);
  d.Operation("BombPlantation", &LevelFlow::BombPlantation);
}

} // namespace game
