/*
 * Checks that UvScroll shifts a texture by minus the game time times a speed for each axis, and
 * that it does so on its renderer's own material. The scene holds two ponds using one material
 * file, and only the first has the scroller. The tests run game time and compare the texture
 * offsets of the ponds, under different frame lengths, a stopped clock and a shared material.
 */
#include "game/ambience/UvScroll.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "support/SceneText.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using testsupport::ComponentAt;

const testsupport::Files kWaterMaterial = {{"materials/water.json", R"({ "color": [0.2, 0.3, 0.4] })"}};

// Two ponds sharing one material; the first scrolls.
void LoadPonds(testsupport::TestEngine& test, const std::string& speeds) {
  // The speeds text goes straight after the type field, so it must be empty or begin with a comma
  // to keep the scene valid JSON.
  testsupport::LoadScene(*test.engine, R"({ "objects": [
    { "name": "Pond", "components": [
        { "type": "MeshRenderer", "mesh": "box", "materials": ["materials/water.json"] },
        { "type": "UvScroll")" + speeds + R"( } ] },
    { "name": "StillPond", "components": [
        { "type": "MeshRenderer", "mesh": "box", "materials": ["materials/water.json"] } ] } ] })");
}

// Reads whichever material the renderer holds now: for the scrolling pond that is its own copy
// once it has one.
glm::vec2 Offset(const std::string& path) {
  return ComponentAt<engine::MeshRenderer>(path).SharedMaterial()->MainTextureOffset();
}

struct Scroll {
  const char* what;
  std::string speeds; // the authored fields, as scene data
  double seconds;
  double frameDuration;
  glm::vec2 offset;
};

void PrintTo(const Scroll& s, std::ostream* os) {
  *os << s.what;
}

class TextureScroll : public ::testing::TestWithParam<Scroll> {};

TEST_P(TextureScroll, OffsetIsMinusGameTimeTimesSpeed) {
  const Scroll& s = GetParam();
  testsupport::EngineSetup setup;
  // The file has to be in the setup before the engine is made, since the scene refers to it by
  // path.
  setup.files = kWaterMaterial;
  setup.frameDuration = s.frameDuration;
  testsupport::TestEngine test(setup);
  LoadPonds(test, s.speeds);
  test.Seconds(s.seconds);
  const glm::vec2 offset = Offset("/Pond");
  EXPECT_NEAR(offset.x, s.offset.x, 1e-4f);
  EXPECT_NEAR(offset.y, s.offset.y, 1e-4f);
}

// At the default speed 4 seconds give -4 * 0.5 = -2, in short frames or in ten of 0.4 alike. A
// speed of -1 for 2 seconds gives +2, as the sign turns round.
const Scroll kScrolls[] = {
    {"the default half a width a second, four seconds", "", 4.0, 1.0 / 60.0, {-2.0f, -2.0f}},
    {"the same in ten long frames: nothing piles up", "", 4.0, 0.4, {-2.0f, -2.0f}},
    {"each axis its own speed", R"(, "scrollSpeed_u": 0.25, "scrollSpeed_v": -1)", 2.0, 1.0 / 60.0, {-0.5f, 2.0f}},
    {"standing still", R"(, "scrollSpeed_u": 0, "scrollSpeed_v": 0)", 3.0, 1.0 / 60.0, {0.0f, 0.0f}},
};
INSTANTIATE_TEST_SUITE_P(UvScroll, TextureScroll, ::testing::ValuesIn(kScrolls));

TEST(UvScroll, StandsStillWhileTheGameIsStopped) {
  testsupport::TestEngine test(kWaterMaterial);
  LoadPonds(test, "");
  test.Seconds(2.0);
  engine::Time::SetScale(0.0);
  test.Step(); // the new scale holds from the next frame
  const glm::vec2 stopped = Offset("/Pond");
  test.Seconds(3.0);
  // Compared exactly, because with game time stopped the offset must not drift at all over the
  // three seconds.
  EXPECT_EQ(Offset("/Pond"), stopped);
  EXPECT_NEAR(stopped.x, -1.0f, 1e-3f);
  engine::Time::SetScale(1.0);
  test.Seconds(1.0);
  // Scrolling goes on from where it stood at about -1, so x has to fall further.
  EXPECT_LT(Offset("/Pond").x, stopped.x);
}

TEST(UvScroll, ScrollsItsOwnCopyOfTheMaterial) {
  testsupport::TestEngine test(kWaterMaterial);
  LoadPonds(test, "");
  test.Seconds(1.0);
  EXPECT_TRUE(ComponentAt<engine::MeshRenderer>("/Pond").HasOwnCopy());
  EXPECT_LT(Offset("/Pond").x, 0.0f);
  // Both ponds were loaded with the same material, so an offset here would mean the scroller had
  // written to the shared one.
  EXPECT_EQ(Offset("/StillPond"), glm::vec2(0.0f));
}

} // namespace
