#include "game/kit/GunCamouflage.h"
#include "platform/engine/EngineContext.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/World.h"
#include "platform/engine/render/ModelRenderer.h"
#include "support/SceneText.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace gamekittest {
namespace {

// The gun in the hand shows the camouflage saved for it; nothing saved, or a name with
// no texture, leaves it in its own colours.
TEST(GunCamouflage, LaysTheSavedCamouflageOnTheGunsModel) {
  struct Case {
    const char* gun;
    const char* saved; // under gun + "Camos"; "" for nothing saved
    const char* shown; // the camouflage on the model ("" for none)
  } cases[] = {
      {"M4", "M4_Camo2", "M4_Camo2"},
      {"AK47", "AK47_Camo1", "AK47_Camo1"},
      {"GLOCK", "GLOCK_Camo3", "GLOCK_Camo3"},
      {"M4", "", ""},
      {"L96", "L96_Camo9", ""},
  };
  for (const Case& c : cases) {
    testsupport::EngineSetup setup;
    setup.content = testsupport::GameContent();
    testsupport::TestEngine test(setup);
    if (*c.saved != '\0') {
      engine::Prefs().SetString(std::string(c.gun) + "Camos", c.saved);
    }
    const std::string scene =
        std::string(R"({ "objects": [ { "template": "templates/guns/)") + c.gun + R"(.json" } ] })";
    test.engine->ReplaceActiveScene("test", 0, testsupport::BuildScene(*test.engine, scene));
    test.Step();
    engine::GameObject* gun = engine::FindByPath(std::string("/") + c.gun);
    ASSERT_NE(gun, nullptr) << c.gun;
    const auto* model = gun->GetComponent<engine::ModelRenderer>();
    ASSERT_NE(model, nullptr) << c.gun;
    ASSERT_NE(gun->GetComponent<game::GunCamouflage>(), nullptr) << c.gun;
    const std::string shown = model->camouflage ? model->camouflage->Name() : "";
    EXPECT_EQ(shown, c.shown) << c.gun << " with " << c.saved;
    EXPECT_EQ(gun->GetComponent<game::GunCamouflage>()->Applied(), c.shown);
  }
}

} // namespace
} // namespace gamekittest
