/*
 * Checks that TerrianWindController copies the wind of the WindZone on its own object into the
 * grass settings of the terrain it names. Each test loads the same two-object scene, steps the
 * engine and reads the Terrain back. The table covers the limits of the speed, and the last test
 * changes the wind between two steps.
 */
#include "game/ambience/TerrianWindController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/render/Terrain.h"
#include "platform/engine/render/WindZone.h"
#include "support/SceneText.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using testsupport::ComponentAt;

// A terrain and, beside it, the wind with the controller that drives its grass.
void LoadWindyScene(testsupport::TestEngine& test, float pulse, float turbulence) {
  // The grass starts at 0.7 in all three settings, a value no case expects, so a check can't pass
  // on a setting the controller left alone.
  testsupport::LoadScene(*test.engine, R"({ "objects": [
    { "name": "Ground", "components": [ { "type": "Terrain", "grassWavingSpeed": 0.7,
        "grassWavingAmount": 0.7, "grassWavingStrength": 0.7 } ] },
    { "name": "Wind", "components": [
        { "type": "WindZone", "windPulseMagnitude": )" +
                                           std::to_string(pulse) + R"(, "windTurbulence": )" +
                                           std::to_string(turbulence) + R"( },
        { "type": "TerrianWindController", "terrianAffected": "/Ground" } ] } ] })");
}

struct Wind {
  const char* what;
  float pulse;
  float turbulence;
  float speed;
  float amount;
  float strength;
};

// GoogleTest finds this overload by argument lookup and prints the case's description instead of
// its raw bytes.
void PrintTo(const Wind& w, std::ostream* os) {
  *os << w.what;
}

class GrassInTheWind : public ::testing::TestWithParam<Wind> {};

// Speed follows the pulses within 0.2 and 1; amount follows them unclamped; strength
// follows the turbulence.
TEST_P(GrassInTheWind, WavesAsTheWindPulses) {
  const Wind& w = GetParam();
  testsupport::TestEngine test;
  LoadWindyScene(test, w.pulse, w.turbulence);
  // A single step has to be enough for the wind to reach the grass.
  test.Step();
  const auto& grass = ComponentAt<engine::Terrain>("/Ground");
  EXPECT_FLOAT_EQ(grass.grassWavingSpeed, w.speed);
  EXPECT_FLOAT_EQ(grass.grassWavingAmount, w.amount);
  EXPECT_FLOAT_EQ(grass.grassWavingStrength, w.strength);
}

// A pulse of 3 shows the difference between the outputs: the speed stops at 1 while the amount
// stays 3. At 0.19 the speed is raised to 0.2 but the amount is not, and at -1 the amount even
// goes negative.
const Wind kWinds[] = {
    {"no pulses: the slowest waving, none of it", 0.0f, 0.4f, 0.2f, 0.0f, 0.4f},
    {"strong pulses: the fastest waving, far", 3.0f, 1.5f, 1.0f, 3.0f, 1.5f},
    {"between the limits", 0.5f, 0.0f, 0.5f, 0.5f, 0.0f},
    {"just under the slowest", 0.19f, 1.0f, 0.2f, 0.19f, 1.0f},
    {"exactly the fastest", 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
    {"pulses backwards", -1.0f, 0.5f, 0.2f, -1.0f, 0.5f},
};
INSTANTIATE_TEST_SUITE_P(TerrianWindController, GrassInTheWind, ::testing::ValuesIn(kWinds));

TEST(TerrianWindController, FollowsTheWindAsItChanges) {
  testsupport::TestEngine test;
  LoadWindyScene(test, 0.0f, 0.0f);
  test.Step();
  // This refers to the live component, so the new values are there for the next step. The first
  // step ran with no wind, so a controller that read the zone only once would leave the speed at
  // 0.2 and the amount at 0.
  auto& wind = ComponentAt<engine::WindZone>("/Wind");
  wind.windPulseMagnitude = 2.0f;
  wind.windTurbulence = 0.25f;
  test.Step();
  const auto& grass = ComponentAt<engine::Terrain>("/Ground");
  EXPECT_FLOAT_EQ(grass.grassWavingSpeed, 1.0f);
  EXPECT_FLOAT_EQ(grass.grassWavingAmount, 2.0f);
  EXPECT_FLOAT_EQ(grass.grassWavingStrength, 0.25f);
}

} // namespace
