/*
 * Checks the health bar's arithmetic on its own, then on screen. The table covers the filled share
 * and the number shown, including odd input; the fixture then wounds a soldier and reads the fill,
 * number and colour from the scene's objects.
 */
#include "PlayerTestSupport.h"

#include "game/player/HealthBar.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/kit/Damage.h"
#include "platform/kit/HealthController.h"

namespace playertest {
namespace {

// The share is held between 0 and 1, and is 0 when the maximum is not positive. The number rounds
// up, so 0.4 shows as 1 and 33.2 as 34; it stops at 0 below but has no upper limit, so 150 of 100
// shows 150.
TEST(HealthBarValues, ShareAndNumberShown) {
  struct Case {
    float current, maximum;
    float share;
    int number;
  } cases[] = {
      {100, 100, 1.0f, 100}, {75, 100, 0.75f, 75}, {0.4f, 100, 0.004f, 1}, // alive: never 0
      {0, 100, 0.0f, 0},     {-20, 100, 0.0f, 0},  {150, 100, 1.0f, 150},  // overheal: a full bar
      {50, 0, 0.0f, 50},     {50, -5, 0.0f, 50},   {33.2f, 40, 0.83f, 34},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(game::HealthBar::Fraction(c.current, c.maximum), c.share, 1e-4f) << c.current << " of " << c.maximum;
    EXPECT_EQ(game::HealthBar::Number(c.current), c.number) << c.current;
  }
}

constexpr const char* kScene = R"([
  { "name": "Soldier", "tag": "Player",
    "components": [ { "type": "HealthController", "maxHealth": 200, "currentHealth": 200 } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Health", "components": [ { "type": "UiRect" },
        { "type": "HealthBar", "bar": "/Canvas/Health/Fill", "label": "/Canvas/Health/Number", "lowHealth": 0.25 } ],
      "children": [
        { "name": "Fill", "components": [ { "type": "UiRect" }, { "type": "Image", "imageType": "filled" } ] },
        { "name": "Number", "components": [ { "type": "UiRect" }, { "type": "Text" } ] } ] } ] }
])";

class HealthOnScreen : public PlayerFixture {
protected:
  void SetUp() override {
    Load(kScene);
    Frames(1);
  }
  // Runs a frame after the blow so that the bar has caught up before a test reads it.
  void Hit(float amount) {
    kit::Damage blow;
    blow.amount = amount;
    Get<kit::HealthController>("/Soldier").TakeDamage(blow);
    Frames(1);
  }
  float Fill() { return Get<engine::Image>("/Canvas/Health/Fill").fillAmount; }
  std::string Number() { return Get<engine::Text>("/Canvas/Health/Number").text; }
  engine::Color BarColor() { return Get<engine::Image>("/Canvas/Health/Fill").color; }
};

TEST_F(HealthOnScreen, FollowsTheSoldiersHealthAndRedensWhenLow) {
  const game::HealthBar& bar = Get<game::HealthBar>("/Canvas/Health");
  EXPECT_FLOAT_EQ(Fill(), 1.0f);
  EXPECT_EQ(Number(), "200");
  EXPECT_EQ(BarColor(), bar.color);
  Hit(90);
  EXPECT_FLOAT_EQ(Fill(), 0.55f);
  EXPECT_EQ(Number(), "110");
  EXPECT_EQ(BarColor(), bar.color);
  // Of 200 health, 110 were left and now 40 are, a share of 0.2. The scene's lowHealth of 0.25
  // puts the change of colour at 50.
  Hit(70);
  EXPECT_FLOAT_EQ(Fill(), 0.2f);
  EXPECT_EQ(BarColor(), bar.lowColor) << "a fifth left, under the quarter";
  // More damage than health is left: the bar and number stop at zero.
  Hit(500);
  EXPECT_FLOAT_EQ(Fill(), 0.0f);
  EXPECT_EQ(Number(), "0");
}

} // namespace
} // namespace playertest
