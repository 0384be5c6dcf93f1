/*
 * Exercises three mission manager calls against a running mission 2: the routine that holds enemy
 * AI still, the switch that gives or takes player control, and the hiding of the play controls.
 * The fixtures start the mission and step one frame; the tests then call the manager directly and
 * inspect scene objects by path. The AI routine and the control switch finish their work over
 * later frames, so most checks follow a short wait, while checks made straight after a call pin
 * down what happens at once.
 */
#include "MissionTestSupport.h"

#include "game/enemies/PlayerObjectCountCheck.h"
#include "game/player/ButtonController.h"
#include "game/player/DestroyRoutine.h"
#include "platform/kit/ShooterInput.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/kit/ai/ShooterAI.h"
#include "platform/physics/Rigidbody.h"

namespace missiontest {
namespace {

class CutSceneFreeze : public MissionFixture {
protected:
  void SetUp() override {
    StartMission(2);
    Frames(1);
  }
  // The path names Level2, so it only resolves for the mission number started in SetUp.
  kit::ShooterAI& Ai(const std::string& enemy) { return Get<kit::ShooterAI>("/Level2/Enemies/" + enemy); }
};

// While a cut-scene runs every active AI is stopped again every quarter second, so one
// that something started in between does not stay on; once it ends they are let go once.
TEST_F(CutSceneFreeze, HoldsTheActiveAiStillEveryQuarterSecondAndLetsGoOnce) {
  game::GameManager& gm = Manager();
  Ai("Enemy1").StartBehaviour();
  Ai("Enemy2").StartBehaviour();
  gm.isCutScene = true;
  // No frame is stepped before the next checks, so the routine's first pass must run inside
  // StartRoutine.
  engine::RoutineHandle freeze = gm.StartRoutine(gm.TurnOffAI());
  EXPECT_FALSE(Ai("Enemy1").IsBehaviourRunning());
  EXPECT_FALSE(Ai("Enemy2").IsBehaviourRunning());

  Ai("Enemy1").StartBehaviour();
  // Just over the quarter-second interval, so at least one further check falls within the wait.
  Seconds(0.3);
  EXPECT_FALSE(Ai("Enemy1").IsBehaviourRunning()) << "stopped again on the next check";
  EXPECT_TRUE(freeze.IsRunning());

  // The routine notices the cleared flag on its next check, not at once, hence the second wait.
  gm.isCutScene = false;
  Seconds(0.3);
  EXPECT_TRUE(Ai("Enemy1").IsBehaviourRunning());
  EXPECT_TRUE(Ai("Enemy2").IsBehaviourRunning());
  EXPECT_FALSE(Ai("Sleeper").IsBehaviourRunning()) << "inactive enemies are left alone";
  EXPECT_FALSE(freeze.IsRunning());

  // Stopped by hand and watched for 0.6 s, longer than two intervals: a routine that was still
  // letting the AI go would start it again.
  Ai("Enemy1").StopBehaviour();
  Seconds(0.6);
  EXPECT_FALSE(Ai("Enemy1").IsBehaviourRunning()) << "let go once only";
}

// The cut-scene flag is not set here, so the routine takes its release path on the first pass and
// has already ended when StartRoutine returns.
TEST_F(CutSceneFreeze, OutsideACutSceneStartsEveryActiveAiOnceAndEnds) {
  game::GameManager& gm = Manager();
  engine::RoutineHandle freeze = gm.StartRoutine(gm.TurnOffAI());
  EXPECT_TRUE(Ai("Enemy1").IsBehaviourRunning());
  EXPECT_TRUE(Ai("Enemy2").IsBehaviourRunning());
  EXPECT_FALSE(freeze.IsRunning());
}

// Covers the three flags of Active_Disable_Control. As the cases show, the first frees the input
// when true and locks it when false, the second leaves the parts and the gun untouched when true,
// and the third becomes the rigidbody's kinematic state.
class ControlLock : public MissionFixture {
protected:
  void SetUp() override {
    StartMission(2);
    Frames(1);
  }
  engine::GameObject& Soldier() { return Object("/Soldiers/Male1"); }
  // The parts the lock switches, on or off, in the order it switches them.
  std::vector<bool> PartsEnabled() {
    // The tests compare this list with a vector of four equal flags, so adding a part here means
    // changing those sizes too.
    engine::GameObject& s = Soldier();
    return {s.GetComponent<kit::ShooterInput>()->IsEnabled(), s.GetComponent<kit::ThirdPersonController>()->IsEnabled(),
            s.GetComponent<game::DestroyRoutine>()->IsEnabled(),
            s.GetComponent<game::PlayerObjectCountCheck>()->IsEnabled()};
  }
};

TEST_F(ControlLock, GivingControlBackSwitchesThePartsOnAndPutsTheGunAway) {
  game::ButtonController::Instance->isAiming = true;
  Manager().Active_Disable_Control(true, false, false);
  // The aim is dropped within the call itself, while the parts follow later; the 0.3 s wait below
  // covers that delay.
  EXPECT_FALSE(game::ButtonController::Instance->isAiming);
  EXPECT_EQ(PartsEnabled(), std::vector<bool>(4, false)) << "nothing changes before the aim has dropped";
  Seconds(0.3);
  EXPECT_EQ(PartsEnabled(), std::vector<bool>(4, true));
  EXPECT_FALSE(Get<kit::ShooterInput>("/Soldiers/Male1").IsInputLocked());
  EXPECT_FALSE(Get<physics::Rigidbody>("/Soldiers/Male1").isKinematic);
  EXPECT_FALSE(Object("/Soldiers/Male1/Gun").ActiveSelf());
}

TEST_F(ControlLock, TakingControlAwayLocksAndHoldsTheSoldier) {
  // Control is given first so that the parts are on and the body is not kinematic; otherwise the
  // checks below could pass on the starting state.
  Manager().Active_Disable_Control(true, false, false);
  Seconds(0.3);
  // Giving control back has just put the gun away, so it is shown again to prove that taking
  // control hides it too.
  Object("/Soldiers/Male1/Gun").SetActive(true);
  Manager().Active_Disable_Control(false, false, true);
  Seconds(0.3);
  EXPECT_EQ(PartsEnabled(), std::vector<bool>(4, false));
  EXPECT_TRUE(Get<kit::ShooterInput>("/Soldiers/Male1").IsInputLocked());
  EXPECT_TRUE(Get<physics::Rigidbody>("/Soldiers/Male1").isKinematic);
  EXPECT_FALSE(Object("/Soldiers/Male1/Gun").ActiveSelf());
}

// With the second flag true the input and the rigidbody still change, but the parts stay off as
// they started and the gun stays out.
TEST_F(ControlLock, LockingTheInputOnlyLeavesThePartsAndTheGun) {
  Manager().Active_Disable_Control(true, true, true);
  Seconds(0.3);
  EXPECT_FALSE(Get<kit::ShooterInput>("/Soldiers/Male1").IsInputLocked());
  EXPECT_TRUE(Get<physics::Rigidbody>("/Soldiers/Male1").isKinematic);
  EXPECT_EQ(PartsEnabled(), std::vector<bool>(4, false));
  EXPECT_TRUE(Object("/Soldiers/Male1/Gun").ActiveSelf());
}

// Overlapping calls: the last to reach the lock decides.
TEST_F(ControlLock, TheLastCallToReachTheLockDecides) {
  game::GameManager& gm = Manager();
  gm.Active_Disable_Control(true, true, false);
  Frames(3);
  // Made three frames after the first call with the opposite first flag, so the locked input at
  // the end can only come from this one.
  gm.Active_Disable_Control(false, true, false);
  Seconds(0.3);
  EXPECT_TRUE(Get<kit::ShooterInput>("/Soldiers/Male1").IsInputLocked());
}

// FireButton is switched off on its own: its parent Fire must stay active, as must Shoot.
TEST_F(ControlLock, WhenTheBaseIsClearedOnlyTheShootButtonStays) {
  Manager().hideonlyPlayerControls();
  EXPECT_TRUE(Object("/Canvas/PlayControls/Shoot").ActiveSelf());
  EXPECT_FALSE(Object("/Canvas/PlayControls/Fire/FireButton").ActiveSelf());
  EXPECT_TRUE(Object("/Canvas/PlayControls/Fire").ActiveSelf());
}

} // namespace
} // namespace missiontest
