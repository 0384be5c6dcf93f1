/*
 * Feeds scene text with a single bad number to the scene loader and checks that it is refused with
 * a LoadError whose message tells an author where to look. The parameterised test wraps one
 * component's data in a fixed two-level scene, loads it and searches the message for the object's
 * path and for the text expected of that case. A plain test covers the other side, loading values
 * that sit on or near the edges of the permitted ranges. A change to a range or to the wording of
 * a message has to be matched in the table of cases.
 */
#include "platform/engine/LoadError.h"
#include "support/SceneText.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <string>

namespace kittest {
namespace {

// An authored number outside what its component can work with is refused as the scene
// loads, naming the object, the field, the value and the range; it never reaches a
// frame (a terrain whose heights do not fill its grid used to throw from inside the
// physics step, a gun with a magazine of 0 rounds or a soldier with -1 health ran).
struct BadNumber {
  // Printed with a failure to tell the cases apart; it plays no part in the check.
  const char* what;
  const char* component; // one component's scene data
  const char* message;   // the message must contain this
};

// The instantiation's prefix names this suite Load/AuthoredRange, which keeps it apart from the
// plain TEST below that uses the bare name AuthoredRange.
class AuthoredRange : public ::testing::TestWithParam<BadNumber> {};

TEST_P(AuthoredRange, IsRefusedAtLoadWithObjectFieldValueAndRange) {
  const BadNumber& c = GetParam();
  testsupport::TestEngine test;
  // The component text is spliced into an object nested under a parent, so that the message has to
  // give the full path /Base/Thing and not just the object's own name. The text must be one
  // complete JSON object, as nothing is added around it but the list brackets.
  const std::string scene = std::string(R"({ "objects": [ { "name": "Base", "children": [ { "name": "Thing",
      "components": [ )") + c.component +
                            " ] } ] } ] }";
  try {
    testsupport::BuildScene(*test.engine, scene);
    // Reached only if the load succeeded. FAIL records the failure and returns from the test. An
    // exception of another type is not caught here, so GoogleTest reports it as a failure too:
    // being refused is not enough, it must be by a LoadError.
    FAIL() << c.what << ": was loaded";
  } catch (const engine::LoadError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("scenes/test.json, object /Base/Thing, field "), std::string::npos)
        << c.what << ": " << message;
    // This is a substring search, so a case may give only the start of a message where the rest
    // adds nothing, as "holds 1 values" does.
    EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
  }
}

// The wording tells the kinds of limit apart: "above 0" excludes zero, while "at least 1" and
// "from 0 to 1" include their ends. Some cases depend on two fields: a resolution of 3 needs 9
// heights and gets 4, and a far clip of 2 is in range by itself but lies before a near clip of 5.
// One height for a resolution of 1 does fill the grid, yet is refused because a grid needs 2 x 2.
// An index such as heights[2] counts from zero. The value -1e308 fits a double but not a float, so
// its message quotes no number.
INSTANTIATE_TEST_SUITE_P(
    Load, AuthoredRange,
    ::testing::Values(
        BadNumber{"terrain heights not resolution squared",
                  R"({ "type": "Terrain", "resolution": 3, "heights": [0, 0.5, 1, 0.5] })",
                  "Terrain.heights: holds 4 values; a resolution of 3 needs resolution x resolution (9)"},
        BadNumber{"terrain heights without a resolution", R"({ "type": "Terrain", "heights": [0, 0.5, 1, 0.5] })",
                  "Terrain.heights: holds 4 values; a resolution of 0 needs"},
        BadNumber{"terrain resolution 1", R"({ "type": "Terrain", "resolution": 1, "heights": [0] })",
                  "Terrain.heights: holds 1 values; a resolution of 1 needs resolution x resolution (at least 2 x 2)"},
        BadNumber{"terrain resolution -1", R"({ "type": "Terrain", "resolution": -1 })",
                  "Terrain.resolution: value -1 is out of range: should be from 0 to 4097"},
        BadNumber{"terrain resolution 1e9", R"({ "type": "Terrain", "resolution": 1000000000 })",
                  "Terrain.resolution: value 1e+09 is out of range: should be from 0 to 4097"},
        BadNumber{"terrain resolution 0 with heights", R"({ "type": "Terrain", "resolution": 0, "heights": [0.5] })",
                  "Terrain.heights: holds 1 values"},
        BadNumber{"terrain height above 1", R"({ "type": "Terrain", "resolution": 2, "heights": [0, 0, 2, 0] })",
                  "Terrain.heights[2]: value 2 is out of range: should be from 0 to 1"},
        BadNumber{"terrain of no size", R"({ "type": "Terrain", "size": [200, 0, 200] })",
                  "Terrain.size: value 0 is out of range: should be above 0"},
        BadNumber{"magazine of 0", R"({ "type": "ShooterWeapon", "clipSize": 0 })",
                  "ShooterWeapon.clipSize: value 0 is out of range: should be at least 1"},
        BadNumber{"magazine of -1", R"({ "type": "ShooterWeapon", "clipSize": -1 })",
                  "ShooterWeapon.clipSize: value -1 is out of range: should be at least 1"},
        BadNumber{"negative rounds", R"({ "type": "ShooterWeapon", "ammoInClip": -5 })",
                  "ShooterWeapon.ammoInClip: value -5 is out of range: should be at least 0"},
        BadNumber{"no fire rate", R"({ "type": "ShooterWeapon", "fireRate": 0 })",
                  "ShooterWeapon.fireRate: value 0 is out of range: should be above 0"},
        BadNumber{"maximum health -1", R"({ "type": "HealthController", "maxHealth": -1 })",
                  "HealthController.maxHealth: value -1 is out of range: should be above 0"},
        BadNumber{"camera far clip 0", R"({ "type": "Camera", "farClip": 0 })",
                  "Camera.farClip: value 0 is out of range: should be above 0"},
        BadNumber{"camera far clip before the near one", R"({ "type": "Camera", "nearClip": 5, "farClip": 2 })",
                  "Camera.farClip: should be beyond nearClip"},
        BadNumber{"box of size 0", R"({ "type": "BoxCollider", "size": [1, 0, 1] })",
                  "BoxCollider.size: value 0 is out of range: should be above 0"},
        BadNumber{"sphere of radius 0", R"({ "type": "SphereCollider", "radius": 0 })",
                  "SphereCollider.radius: value 0 is out of range: should be above 0"},
        BadNumber{"mesh of size 0", R"({ "type": "MeshRenderer", "mesh": "box", "size": [0, 1, 1] })",
                  "MeshRenderer.size: value 0 is out of range: should be above 0"},
        BadNumber{"a billion particles", R"({ "type": "ParticleSystem", "maxParticles": 1000000000 })",
                  "ParticleSystem.maxParticles: value 1e+09 is out of range: should be from 0 to 100000"},
        BadNumber{"navigation tiles of 0 cells", R"({ "type": "NavMeshSurface", "tileSize": 0 })",
                  "NavMeshSurface.tileSize: value 0 is out of range: should be from 8 to 1024"},
        BadNumber{"a float field beyond a float", R"({ "type": "HealthController", "maxHealth": -1e308 })",
                  "HealthController.maxHealth: is out of range"}));

// Everything meaningful still loads: a grid of heights that fills it, a flat terrain,
// the defaults of every ranged component.
TEST(AuthoredRange, MeaningfulValuesLoad) {
  testsupport::TestEngine test;
  // Several values sit exactly on a limit that must stay included: a magazine of 1, no rounds
  // loaded or in reserve, a current health of 0, no particles and a volume of 0. The far clip of
  // 0.02 is only just beyond the near clip of 0.01. The components that give no fields check that
  // the defaults pass their own ranges.
  EXPECT_NO_THROW(testsupport::BuildScene(*test.engine, R"({ "objects": [ { "name": "Thing", "components": [
      { "type": "Terrain", "resolution": 2, "heights": [0, 0.5, 1, 0] }, { "type": "ShooterWeapon", "clipSize": 1,
        "ammoInClip": 0, "reserveAmmo": 0 }, { "type": "HealthController", "maxHealth": 1, "currentHealth": 0 },
      { "type": "Camera", "nearClip": 0.01, "farClip": 0.02 }, { "type": "BoxCollider" }, { "type": "SphereCollider" },
      { "type": "CapsuleCollider" }, { "type": "ParticleSystem", "maxParticles": 0, "rate": 0 },
      { "type": "NavMeshSurface" }, { "type": "AudioSource", "volume": 0 } ] },
    { "name": "Flat", "components": [ { "type": "Terrain" } ] } ] })"));
}

} // namespace
} // namespace kittest
