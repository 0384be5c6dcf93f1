/*
 * Checks how the soldier's input component turns frames and touch buttons into movement, stances,
 * shots and aim checks. The tests have Build stand a soldier on a floor, then either swap in a
 * provider of their own or press buttons on the shared touch input, step the engine, and read the
 * controller, the shot count or the last aim check. A button stays down until it is let go, so a
 * press acts on the frames stepped after it. Build has to run first, because it fills in the
 * pointers the tests use.
 */
#include "KitTestSupport.h"

#include "platform/kit/HealthController.h"
#include "platform/kit/Inventory.h"
#include "platform/kit/ItemManager.h"
#include "platform/kit/KeyboardInputProvider.h"
#include "platform/kit/ShooterInput.h"
#include "platform/kit/ShooterManager.h"
#include "platform/kit/ShooterWeapon.h"
#include "platform/kit/ThirdPersonCamera.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/touch/TouchInput.h"
#include "support/KitSoldier.h"

#include <gtest/gtest.h>

namespace kittest {
namespace {

using kit::ShooterInput;
using kit::ShooterManager;
using kit::ThirdPersonController;

// The gun of the kit's soldier, which Build stands on flat ground with it in hand.
const Files kFiles = {testsupport::KitGun()};

// Plain pointers into the loaded object, which belongs to the engine's world; they are good only
// while that object lives. `shots` is counted up by the listener Build adds.
struct Soldier {
  GameObject* object;
  ShooterInput* input;
  ThirdPersonController* controller;
  ShooterManager* manager;
  int shots = 0;
};

// The listener keeps a reference to `s`, so `s` must stay where it is while frames are stepped.
// The frame run at the end means a test starts from a soldier that has been updated once already.
void Build(KitTest& test, Soldier& s) {
  test.Floor();
  s.object = &test.Load(testsupport::KitSoldier());
  s.input = s.object->GetComponent<ShooterInput>();
  s.controller = s.object->GetComponent<ThirdPersonController>();
  s.manager = s.object->GetComponent<ShooterManager>();
  s.input->AddShotListener([&s](ShooterInput&) { ++s.shots; });
  test.Step();
}

// Writes each step it is asked for; pushes forward while `forward` is set.
class RecordingProvider : public kit::InputProvider {
public:
  std::vector<std::string> steps;
  bool forward = false;
  void Movement(ShooterInput&, ThirdPersonController& c) override {
    steps.push_back("Movement");
    // Written on each call, zero included, so clearing `forward` stops the soldier on the next
    // frame instead of leaving the old input standing.
    c.SetMovementInput(forward ? 1.0f : 0.0f, 0.0f);
  }
  void Crouch(ShooterInput&, ThirdPersonController&) override { steps.push_back("Crouch"); }
  void Prone(ShooterInput&, ThirdPersonController&) override { steps.push_back("Prone"); }
  void Slide(ShooterInput&, ThirdPersonController&) override { steps.push_back("Slide"); }
  void Holster(ShooterInput&, ThirdPersonController&) override { steps.push_back("Holster"); }
  void Aim(ShooterInput&, ThirdPersonController&) override { steps.push_back("Aim"); }
  void CameraTurn(ShooterInput&, ThirdPersonController&) override { steps.push_back("CameraTurn"); }
  void Shot(ShooterInput&, ThirdPersonController&) override { steps.push_back("Shot"); }
};

TEST(KitShooterInput, RunsItsStepsInOrderAndAReplacedProviderDrivesTheSoldier) {
  KitTest test(kFiles);
  Soldier s;
  Build(test, s);
  auto provider = std::make_shared<RecordingProvider>();
  // Swapped in after Build's own frame, so the single step below gives exactly one round of eight
  // entries; a second step would repeat the list and fail the comparison.
  s.input->SetProvider(provider);
  test.Step();
  const std::vector<std::string> order = {"Movement", "Crouch", "Prone",      "Slide",
                                          "Holster",  "Aim",    "CameraTurn", "Shot"};
  EXPECT_EQ(provider->steps, order);

  provider->forward = true;
  // Over one second the metres walked equal the speed, so the difference in z can be held against
  // walkSpeed directly. Another duration would need the speed multiplied by it.
  const float z = s.object->transform.Position().z;
  test.Seconds(1.0);
  EXPECT_NEAR(s.object->transform.Position().z - z, s.controller->walkSpeed, 0.2f);

  // Emptied so that whatever is in the list later can only come from locked frames. `forward` is
  // still set, so the zero input checked below is the lock's doing and not the provider's.
  provider->steps.clear();
  s.input->SetLockInput(true);
  test.Step(3);
  EXPECT_TRUE(provider->steps.empty()) << "a locked input runs no step";
  EXPECT_EQ(s.controller->forwardInput, 0.0f) << "and lets go of the movement";

  s.input->SetLockInput(false);
  // Unlocking alone does not bring the movement back: the provider writes it, so a frame has to
  // run first. Switching the component off below is different, as the input is checked at zero
  // with no frame between.
  test.Step();
  EXPECT_EQ(s.controller->forwardInput, 1.0f);
  s.input->SetEnabled(false);
  EXPECT_EQ(s.controller->forwardInput, 0.0f) << "switched off, it lets go too";
  provider->steps.clear();
  test.Step(2);
  EXPECT_TRUE(provider->steps.empty());
}

// The game's way: a provider that holds the kit's own and passes some steps on.
class WrappingProvider : public kit::InputProvider {
public:
  // Sharing ownership keeps the kit's provider alive once SetProvider has put this one in its
  // place. Steps not overridden here run the base class's versions and do not reach `inner`.
  explicit WrappingProvider(std::shared_ptr<kit::InputProvider> inner) : inner(std::move(inner)) {}
  void Movement(ShooterInput&, ThirdPersonController& c) override { c.SetMovementInput(1.0f, 0.0f); }
  void Shot(ShooterInput& i, ThirdPersonController& c) override { inner->Shot(i, c); }
  std::shared_ptr<kit::InputProvider> inner;
};

TEST(KitShooterInput, AWrappingProviderPassesStepsToTheKitsOwn) {
  KitTest test(kFiles);
  Soldier s;
  Build(test, s);
  // Provider() is read before SetProvider runs, so the wrapper gets the kit's provider and not
  // itself.
  s.input->SetProvider(std::make_shared<WrappingProvider>(s.input->Provider()));
  touch::TouchInput::Current().SetButtonDown("RT");
  test.Seconds(0.5);
  // No stick is pushed in this test, so the forward speed comes from the wrapper's own Movement,
  // while the shots below come through `inner`.
  EXPECT_GT(s.controller->Velocity().z, 1.0f);
  EXPECT_GT(s.shots, 0) << "the fire button reached the kit's shot step";
}

TEST(KitShooterInput, ACrouchWhileProneEndsProneAndCrouchesInTheSameFrame) {
  KitTest test(kFiles);
  Soldier s;
  Build(test, s);
  // Set directly with no frame after it, so the next frame meets the prone state and the fresh
  // crouch press together.
  s.controller->SetProneState(true);
  touch::TouchInput::Current().SetButtonDown("Crouch");
  test.Step(); // the press is seen from this frame on
  EXPECT_FALSE(s.controller->IsProne());
  EXPECT_TRUE(s.controller->IsCrouching());
  touch::TouchInput::Current().SetButtonUp("Crouch");
  // One step had the button held; these two run with it up. A toggle that also answered to the
  // release would have stood the soldier up again by now.
  test.Step(2);
  EXPECT_TRUE(s.controller->IsCrouching()) << "held or let go, the toggle happened once";
}

TEST(KitShooterInput, ASlideRequestWhileStandingStillDoesNothing) {
  KitTest test(kFiles);
  Soldier s;
  Build(test, s);
  auto& touch = touch::TouchInput::Current();
  touch.SetButtonDown("Slide");
  test.Step();
  // Let go after a single frame, so the three steps below would slide only if the request had been
  // stored.
  touch.SetButtonUp("Slide");
  EXPECT_FALSE(s.controller->IsSliding());
  test.Step(3);
  EXPECT_FALSE(s.controller->IsSliding()) << "the request is not kept for later";

  // The same press is repeated after half a second of running, which leaves movement as the one
  // thing that decides between the two outcomes.
  touch.SetAxis("Vertical", 1.0f);
  test.Seconds(0.5);
  touch.SetButtonDown("Slide");
  test.Step();
  EXPECT_TRUE(s.controller->IsSliding()) << "running forward, it slides";
}

struct AutoFireCase {
  bool automaticFire;
  int shots; // over two seconds with the fire button untouched
};

class KitAutomaticFire : public ::testing::TestWithParam<AutoFireCase> {};

// The fire-button test gets at least three shots from the same gun in 0.35 seconds, so two seconds
// leave time for well over five: the count of 5 is where the clip ends. The listener's count and
// the weapon's own must agree, which shows that no shot goes unreported or is reported twice.
TEST_P(KitAutomaticFire, FiresByItselfOnlyWhileSetAndOnlyWhileTheClipLasts) {
  KitTest test(kFiles);
  Soldier s;
  Build(test, s);
  s.manager->automaticFire = GetParam().automaticFire;
  test.Seconds(2.0);
  EXPECT_EQ(s.shots, GetParam().shots);
  EXPECT_EQ(s.manager->CurrentWeapon()->ShotsFired(), GetParam().shots);
}

INSTANTIATE_TEST_SUITE_P(Flag, KitAutomaticFire, ::testing::Values(AutoFireCase{true, 5}, AutoFireCase{false, 0}));

TEST(KitShooterInput, EveryShotOfTheFireButtonIsNotified) {
  KitTest test(kFiles);
  Soldier s;
  Build(test, s);
  int bound = 0;
  // A second way to hear of shots, next to the listener Build adds; both must count the same.
  s.input->onShotFired.AddListener([&bound] { ++bound; });
  touch::TouchInput::Current().SetButtonDown("RT");
  test.Seconds(0.35);
  EXPECT_EQ(s.shots, s.manager->CurrentWeapon()->ShotsFired());
  EXPECT_EQ(bound, s.shots);
  EXPECT_GE(s.shots, 3);
  touch::TouchInput::Current().SetButtonUp("RT");
  // Taken right after the release with no frame between, so even one late shot would show.
  const int held = s.shots;
  test.Seconds(0.5);
  EXPECT_EQ(s.shots, held) << "let go, it stops";
}

TEST(KitShooterInput, TheAimCheckHandsOverTheNearestObjectAlongTheAim) {
  KitTest test(kFiles);
  Soldier s;
  Build(test, s);
  // One metre deep and centred at z = 5, the box has its front face at 5 - 0.5 = 4.5, the distance
  // expected below. The far box lies on the same line, from z = 8.5 to 11.5, and can be seen only
  // once this one is gone.
  GameObject& near = test.Box("Near", glm::vec3(0, 1.6f, 5), glm::vec3(1.0f));
  near.tag = "Enemy";
  test.Box("Far", glm::vec3(0, 1.6f, 10), glm::vec3(3.0f));
  std::vector<std::string> seen;
  s.input->AddAimCheckListener([&seen](ShooterInput&, const kit::AimCheck& check) {
    seen.push_back(check.nearest ? check.nearest->name : "(nothing)");
  });
  test.Step();
  // The listener was added after Build's frame, so one step must mean one call. Later checks use
  // back(), as the list grows with each frame.
  ASSERT_EQ(seen.size(), 1u) << "once each time the aim updates";
  EXPECT_EQ(seen.back(), "Near") << "not the soldier's own capsule, not the far box";
  EXPECT_EQ(s.input->LastAimCheck().nearest->tag, "Enemy");
  EXPECT_NEAR(s.input->LastAimCheck().distance, 4.5f, 0.05f);

  Destroy(&near);
  test.Step();
  EXPECT_EQ(seen.back(), "Far");
}

TEST(KitShooterInput, TheAimCheckLooksFromTheCameraAndShotsGoWhereItPoints) {
  KitTest test(kFiles);
  // Made before Build, because the links between camera and soldier are checked straight after it,
  // with no further frame.
  GameObject& camera = CreateObject("Camera");
  camera.AddComponent<kit::ThirdPersonCamera>();
  Soldier s;
  Build(test, s);
  EXPECT_EQ(s.input->Camera()->target.Get(), s.object) << "the scene's camera follows the soldier";
  EXPECT_EQ(s.controller->cameraTransform.Get(), &camera);
  GameObject& target = test.Box("Target", glm::vec3(0.5f, 1.6f, 8), glm::vec3(1.0f, 3.0f, 1.0f));
  auto& health = target.AddComponent<kit::HealthController>();
  test.Step(2);
  EXPECT_EQ(s.input->LastAimCheck().nearest.Get(), &target);
  EXPECT_NEAR(glm::length(s.input->LastAimCheck().origin - camera.transform.Position()), 0.0f, 1e-4f);
  // Fires without a button press, so the one frame that follows is enough for a shot along the aim
  // just checked.
  s.manager->automaticFire = true;
  test.Step();
  EXPECT_LT(health.CurrentHealth(), 100.0f) << "the shot went to the aim point";
}

} // namespace
} // namespace kittest
