#pragma once

#include "MissionTestSupport.h"
#include "game/mission/LevelScript.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"

#include <string>
#include <vector>

namespace missiontest {

// A level script as the bases' scripts will be, with only what the outcome reads of
// one: the player-is-safe flag, the bomb site, the blast's place and the two voices.
// It registers as the scene's script when created.
class TestLevelScript : public engine::Component, public game::LevelScript {
public:
  static void Describe(engine::TypeDescription<TestLevelScript>& d);

  bool kiaPlayerSafeH = false;
  engine::Ref<engine::GameObject> bombPlace;
  engine::Ref<engine::GameObject> bombBlastPlace;
  std::vector<engine::Asset<engine::AudioClip>> voiceOvers_Operator;
  std::vector<engine::Asset<engine::AudioClip>> voiceOvers_Seeker;

  bool IsPlayerSafe() const override { return kiaPlayerSafeH; }
  void SetPlayerSafe(bool safe) override { kiaPlayerSafeH = safe; }
  engine::GameObject& BombPlace() override { return *bombPlace; }
  engine::GameObject& BombBlastPlace() override { return *bombBlastPlace; }
  const std::vector<engine::Asset<engine::AudioClip>>& OperatorVoiceOvers() const override {
    return voiceOvers_Operator;
  }
  const std::vector<engine::Asset<engine::AudioClip>>& SeekerVoiceOvers() const override { return voiceOvers_Seeker; }

protected:
  void OnCreate() override { Register(*this); }
};

// What the outcome and the bomb need of the fixture's gameplay scene: the sounds
// (clips of known lengths, below), the death lines, the fire and smoke "/FireSmoke", the
// blast template, the bomb's icon "/OutcomeHud/BombIcon" (label "Label"), its planting
// bar "/OutcomeHud/BombProcess/Bar" and the out-of-range label "/OutcomeHud/CountDown",
// the run's ad controller "/Ads", and for each level a script with a bomb site
// ("BombSite": the bomb with its light, the placeholder, the planted marks, a marker
// flare) and a blast place.
namespace outcome {

// The clips' lengths in seconds.
constexpr double kCueLengths[3] = {0.5, 0.7, 0.9};
constexpr double kBeepLength = 0.2;
constexpr double kOperatorLength = 1.5;
constexpr double kSeekerLength = 1.2;

// Fields of the GameManager component (a JSON fragment without braces, starting with a
// comma).
std::string ManagerFields();
// Root objects of the scene (a JSON fragment of objects, starting with a comma).
std::string SceneObjects();
// The level script of a level template (a JSON fragment of the level's root, starting
// with a comma), and its bomb site and blast place (children, starting with a comma).
std::string LevelParts();
std::string LevelChildren();
// The clips and the blast template.
void WriteContent(const testsupport::TempDir& content, engine::Engine& engine);

} // namespace outcome
} // namespace missiontest
