/*
 * Checks the controller that swaps between soldier variants, caps the frame rate and reloads the
 * scene. Each test writes a JSON scene with a list of variants, loads it and calls the controller
 * through its static instance. The outcome is read from which variants are active, from the
 * camera's target and from the application and scene state.
 */
#include "GameKitTestSupport.h"

#include "game/kit/VariablesController.h"
#include "platform/engine/device/Application.h"
#include "platform/kit/ThirdPersonCamera.h"

#include <optional>
#include <stdexcept>

namespace gamekittest {
namespace {

// Four soldier variants, `active` the one switched on (none when empty), and the
// third-person camera following nothing yet.
std::string VariantScene(std::optional<int> active, int variants = 4) {
  std::string soldiers;
  std::string list;
  // The same loop writes the objects and the list of paths to them, so the two stay in the same
  // order and index i means the same variant in both.
  for (int i = 0; i < variants; ++i) {
    const std::string name = "Variant" + std::to_string(i);
    // An empty optional equals no number, so without an active variant every soldier is written as
    // switched off.
    soldiers += std::string(i ? ", " : "") + R"({ "name": ")" + name + R"(", "active": )" +
                (active == i ? "true" : "false") + " }";
    list += std::string(i ? ", " : "") + "\"/Soldiers/" + name + "\"";
  }
  return R"({ "objects": [
    { "name": "Utility", "components": [ { "type": "VariablesController", "playerPrefabs": [ )" +
         list + R"( ] } ] },
    { "name": "Soldiers", "children": [ )" +
         soldiers + R"( ] },
    { "name": "Camera", "components": [ { "type": "ThirdPersonCamera", "targetTag": "Nobody" } ] } ] })";
}

struct Switch {
  int active;
  int next;
};

class ChangeCharacter : public GameKitFixture, public ::testing::WithParamInterface<Switch> {};

// One step goes down by one, 2 to 1, and from 0 it wraps to the top, 3. All four variants are
// checked, so a second one left active would be caught.
TEST_P(ChangeCharacter, GoesToTheVariantBelowAndTheCameraFollowsIt) {
  Scenes({VariantScene(GetParam().active)});
  Load(0);
  Frames(1);
  game::VariablesController::Instance->ChangeCharacter();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Object("/Soldiers/Variant" + std::to_string(i)).ActiveSelf(), i == GetParam().next) << i;
  }
  EXPECT_EQ(Get<kit::ThirdPersonCamera>("/Camera").target.Get(),
            &Object("/Soldiers/Variant" + std::to_string(GetParam().next)));
}

INSTANTIATE_TEST_SUITE_P(GameKit, ChangeCharacter,
                         ::testing::Values(Switch{0, 3}, Switch{1, 0}, Switch{2, 1}, Switch{3, 2}));

using VariablesControllerUse = GameKitFixture;

TEST_F(VariablesControllerUse, WithNoVariantActiveChangesNothing) {
  Scenes({VariantScene(std::nullopt)});
  Load(0);
  Frames(1);
  game::VariablesController::Instance->ChangeCharacter();
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(Object("/Soldiers/Variant" + std::to_string(i)).ActiveSelf()) << i;
  }
  // The camera started without a target and must not be given one.
  EXPECT_FALSE(Get<kit::ThirdPersonCamera>("/Camera").target);
}

TEST_F(VariablesControllerUse, NeedsFourVariants) {
  Scenes({VariantScene(1, 3)});
  Load(0);
  EXPECT_THROW(game::VariablesController::Instance->ChangeCharacter(), std::out_of_range);
  // The variant that was active stays on, so the exception comes before anything is switched off.
  EXPECT_TRUE(Object("/Soldiers/Variant1").ActiveSelf());
}

TEST_F(VariablesControllerUse, CapsTheFrameRateWhenItStarts) {
  Scenes({VariantScene(0)});
  // Removes any cap left by an earlier scene, so the 300 below has to come from this one.
  engine::Application::SetTargetFrameRate(-1);
  Load(0);
  Frames(1);
  EXPECT_EQ(engine::Application::TargetFrameRate(), 300);
  engine::Application::SetTargetFrameRate(-1);
}

TEST_F(VariablesControllerUse, ReloadsTheActiveScene) {
  Scenes({R"({ "objects": [ { "name": "Elsewhere" } ] })", VariantScene(0)});
  // Uses the second scene, so that a reload which went to the first one would be noticed.
  Load(1);
  // Marks the loaded copy: the scene text has this variant active, so it is on again only in a new
  // copy.
  Object("/Soldiers/Variant0").SetActive(false);
  game::VariablesController::Instance->ReloadScene();
  // The reload may take some frames to finish, so this waits for the marker to reset, for at most
  // 30 frames.
  for (int i = 0; i < 30 && !Object("/Soldiers/Variant0").ActiveSelf(); ++i) {
    Frames(1);
  }
  EXPECT_EQ(engine->scenes.ActiveIndex(), 1);
  EXPECT_TRUE(Object("/Soldiers/Variant0").ActiveSelf()) << "a fresh copy of the scene";
}

} // namespace
} // namespace gamekittest
