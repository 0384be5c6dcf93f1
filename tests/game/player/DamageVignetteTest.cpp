/*
 * Checks the glow at the screen's edges that answers a loss of health. Each test hurts the soldier
 * through its health controller, runs frames and reads the glow's alpha, its flash count and
 * whether the image object is active.
 */
#include "PlayerTestSupport.h"

#include "game/player/DamageVignette.h"
#include "platform/kit/Damage.h"
#include "platform/kit/HealthController.h"

namespace playertest {
namespace {

constexpr const char* kScene = R"([
  { "name": "Soldier", "tag": "Player",
    "components": [ { "type": "HealthController", "maxHealth": 100, "currentHealth": 100 } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Hurt", "components": [ { "type": "UiRect", "anchor": "stretch" },
                                      { "type": "DamageVignette", "image": "/Canvas/Hurt/Glow" } ],
      "children": [ { "name": "Glow", "components": [ { "type": "UiRect", "anchor": "stretch" },
                                                      { "type": "Image", "color": [1, 0, 0, 0] } ] } ] } ] }
])";

class Vignette : public PlayerFixture {
protected:
  void SetUp() override {
    Load(kScene);
    Frames(2);
  }
  kit::HealthController& Health() { return Get<kit::HealthController>("/Soldier"); }
  game::DamageVignette& Glow() { return Get<game::DamageVignette>("/Canvas/Hurt"); }
  // The frame after the blow lets the vignette notice the change, so both blows compared below are
  // read at the same age.
  void Hit(float amount) {
    kit::Damage blow;
    blow.amount = amount;
    Health().TakeDamage(blow);
    Frames(1);
  }
};

TEST_F(Vignette, EachBlowFlaresTheHarderTheStrongerAndFades) {
  EXPECT_FALSE(Object("/Canvas/Hurt/Glow").ActiveSelf()) << "unhurt: nothing at the edges";
  Hit(5);
  const float light = Glow().Alpha();
  EXPECT_GT(light, 0.0f);
  EXPECT_TRUE(Object("/Canvas/Hurt/Glow").ActiveSelf());
  // The first flare has to be gone before the next blow, or its remainder would add to what is
  // compared.
  Seconds(1.0);
  EXPECT_FLOAT_EQ(Glow().Alpha(), 0.0f) << "faded";
  EXPECT_FALSE(Object("/Canvas/Hurt/Glow").ActiveSelf());
  Hit(20);
  EXPECT_GT(Glow().Alpha(), light);
  EXPECT_LT(Glow().Alpha(), 0.6f) << "the world always shows through it";
  EXPECT_EQ(Glow().Flashes(), 2);
}

TEST_F(Vignette, AtLowHealthAFaintGlowStays) {
  // Leaves 20 of 100 health. The flare itself is over after 1.5 s, so what remains is the steady
  // low-health glow.
  Hit(80);
  Seconds(1.5);
  EXPECT_NEAR(Glow().Alpha(), Glow().lowHealthAlpha, 1e-4f);
  Health().ResetHealth();
  Frames(1);
  EXPECT_FLOAT_EQ(Glow().Alpha(), 0.0f) << "healed: nothing is shown; a rise is no blow";
  EXPECT_EQ(Glow().Flashes(), 1);
}

} // namespace
} // namespace playertest
