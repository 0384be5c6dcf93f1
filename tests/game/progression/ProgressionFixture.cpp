/*
 * Gives each progression test a lost mission to start from and a win reader that answers from one
 * file-level flag, which SetMissionWon changes and the destructor unhooks so that it does not
 * outlive the test.
 */
#include "ProgressionFixture.h"

#include "game/progression/MissionResult.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/Text.h"

namespace progressiontest {
namespace {

bool missionWon = false;

bool ReadMissionWon() {
  return missionWon;
}

} // namespace

void SetMissionWon(bool won) {
  missionWon = won;
  game::MissionResult::SetWinReader(&ReadMissionWon);
}

ProgressionFixture::ProgressionFixture() {
  test.engine->scenes.ReadBuildList();
  SetMissionWon(false);
}

ProgressionFixture::~ProgressionFixture() {
  game::MissionResult::SetWinReader(nullptr);
}

void ProgressionFixture::StartResults() {
  // A failed assertion here returns from this helper only; the calling test is marked failed but
  // carries on.
  ASSERT_TRUE(test.engine->scenes.LoadNow(6));
}

std::string ProgressionFixture::TextOf(const std::string& path) {
  return testsupport::ComponentAt<engine::Text>(path).GetText();
}

} // namespace progressiontest
