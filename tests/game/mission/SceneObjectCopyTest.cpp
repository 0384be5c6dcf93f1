/*
 * Checks that a copy of a scene object is made from what the scene file says, not from the
 * object's present state. The fixture writes a template and a scene into the content folder and
 * loads that scene, and each test then looks an object up by path and passes it to the copier. The
 * marker colours differ by source, so the red value of a copy tells which text it came from.
 * Objects without a plain source in the file are expected to raise MissingReference.
 */
#include "MissionTestSupport.h"

#include "game/mission/SceneObjectCopy.h"
#include "platform/engine/MissingReference.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Image.h"

#include <string>

namespace missiontest {
namespace {

// Scene 0 rewritten: a marker written in the scene, one inside a template copy, one
// inside a template copy that overrides a field, and an extra child written beside a
// template copy's own.
class SceneObjectCopying : public MissionFixture {
protected:
  // Both files must be written before the load at the end, which reads them. A failed assertion
  // here keeps the test body from running.
  void SetUp() override {
    content.Write("templates/hud.json", R"({ "name": "Hud", "children": [
      { "name": "Aim", "children": [
        { "name": "Marker", "components": [ { "type": "Image", "color": [1, 0, 0, 1] } ],
          "children": [ { "name": "Arrow" } ] } ] } ] })");
    content.Write("scenes/s0.json", R"({ "objects": [
      { "name": "Canvas", "children": [
        { "name": "Marker", "active": false, "components": [ { "type": "Image", "color": [0, 1, 0, 1] } ] } ] },
      { "template": "templates/hud.json", "children": [ { "name": "Extra", "components": [ { "type": "Image" } ] } ] },
      { "template": "templates/hud.json", "name": "Tuned",
        "overrides": [ { "path": "Aim/Marker", "type": "Image", "color": [0, 0, 1, 1] } ] } ] })");
    ASSERT_TRUE(engine->scenes.LoadNow(0));
  }

  game::SceneObjectCopy copies;
};

struct CopyCase {
  const char* path;
  bool copies;
  // Not looked at when `copies` is false.
  float red; // the red of the copy's image, as authored
};
// Found by GoogleTest through the type's namespace, so a failure shows the path instead of the raw
// bytes of the struct.
void PrintTo(const CopyCase& c, std::ostream* os) {
  *os << c.path;
}

class CopyOf : public SceneObjectCopying, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(CopyOf, MakesTheObjectAsTheSceneFileWritesIt) {
  const CopyCase& c = GetParam();
  engine::GameObject& original = Object(c.path);
  engine::GameObject& parent = engine::CreateObject("Parent");
  // "/Tuned/Aim/Marker" takes this branch: its blue comes from an override beside the template,
  // and such an object is refused rather than copied with the template's red.
  if (!c.copies) {
    EXPECT_THROW(copies.Make(original, &parent), engine::MissingReference);
    return;
  }
  engine::GameObject& copy = copies.Make(original, &parent);
  EXPECT_NE(&copy, &original);
  EXPECT_EQ(copy.Parent(), &parent);
  EXPECT_EQ(copy.name, original.name);
  // Children come along: the marker under "/Hud/Aim" has its "Arrow", so both counts are 1 there.
  EXPECT_EQ(copy.ChildCount(), original.ChildCount());
  ASSERT_NE(copy.GetComponent<engine::Image>(), nullptr);
  EXPECT_EQ(copy.GetComponent<engine::Image>()->color.r, c.red);
}

// Red is 0 for the green marker of the scene and 1 for the red one of the template. "Extra" is
// written without a colour, so its 1 is the image's default.
INSTANTIATE_TEST_SUITE_P(Mission, CopyOf,
                         ::testing::Values(CopyCase{"/Canvas/Marker", true, 0.0f},
                                           CopyCase{"/Hud/Aim/Marker", true, 1.0f}, CopyCase{"/Hud/Extra", true, 1.0f},
                                           CopyCase{"/Tuned/Aim/Marker", false, 0.0f}),
                         [](const auto& info) {
                           // Test names cannot hold slashes: "/Hud/Aim/Marker" becomes
                           // "HudAimMarker".
                           std::string name = info.param.path;
                           std::erase(name, '/');
                           return name;
                         });

// The parent comes from the scene file, which does not help: the object itself has to be written
// there.
TEST_F(SceneObjectCopying, AnObjectMadeWhileTheGameRunsHasNothingToCopy) {
  engine::GameObject& made = engine::CreateObject("Made", &Object("/Canvas"));
  EXPECT_THROW(copies.Make(made, nullptr), engine::MissingReference);
}

// What the game has done to the original since the scene loaded is not copied.
TEST_F(SceneObjectCopying, CopiesAreFreshFromTheSceneFile) {
  engine::GameObject& original = Object("/Canvas/Marker");
  // Both changes move away from the authored state, red 0 and inactive, so a copy taken from the
  // live object would fail the checks below.
  original.GetComponent<engine::Image>()->color.r = 0.5f;
  original.SetActive(true);
  engine::GameObject& first = copies.Make(original, nullptr);
  engine::GameObject& second = copies.Make(original, nullptr);
  EXPECT_NE(&first, &second);
  for (const engine::GameObject* copy : {&first, &second}) {
    EXPECT_EQ(copy->GetComponent<engine::Image>()->color.r, 0.0f);
    EXPECT_FALSE(copy->ActiveSelf());
  }
}

} // namespace
} // namespace missiontest
