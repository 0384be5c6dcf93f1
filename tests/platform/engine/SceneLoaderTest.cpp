/*
 * Checks how scene and template JSON becomes live objects. Most cases go through BuildScene, whose
 * root objects stay with the test until AdoptAll hands them to the active scene; searches across
 * the whole scene come after that step. A table of broken scenes pins the error text and the rule
 * that a refused scene runs no hooks. The other cases cover field values, references, template
 * copies with overrides, and bound calls, with hooks observed through recorded events.
 */
#include "EngineTestSupport.h"

#include "platform/engine/LoadError.h"
#include "platform/engine/SceneLoader.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

// The guard's numbers are the baseline for the template cases: Probe count 5 and Marker value 1
// stay in a copy unless an override changes them. The target is written from the template's own
// root, /Guard/Gun, so a copy renamed to Guard (1) still has to find its own Gun.
const Files kAssets = {
    {"texts/briefing.txt", "Clear the base."},
    {"templates/guard.json", R"({ "name": "Guard", "tag": "Enemy",
       "components": [ { "type": "Probe", "count": 5, "target": "/Guard/Gun" } ],
       "children": [ { "name": "Gun", "components": [ { "type": "Marker", "value": 1 } ] } ] })"},
};

struct Refusal {
  const char* what;
  const char* scene;
  const char* message; // the whole message must contain this
};

class RefusedSceneData : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedSceneData, IsRefusedWithOneMessageNamingFileObjectAndField) {
  const Refusal& r = GetParam();
  EngineTest test(kAssets);
  // Emptied just before the build, so that the check at the end sees only what the refused scene
  // itself records.
  Events().clear();
  try {
    BuildScene(*test.engine, r.scene);
    FAIL() << r.what << ": was not refused";
  } catch (const LoadError& e) {
    EXPECT_NE(std::string(e.what()).find(r.message), std::string::npos) << r.what << ": " << e.what();
  }
  // A fault such as a dangling reference shows up only once the objects are known, so hooks have
  // to wait until the references have been checked as well.
  EXPECT_TRUE(Events().empty()) << "nothing of a refused file runs";
}

// Where a row names a place, it is written as object path, then component and field, with
// zero-based list positions: in [1, true] the second element is wrong, hence Probe.list[1].
// 4294967296 is 2^32, one above the largest 32-bit unsigned value, and -2147483649 is one below
// the smallest 32-bit int. -1.0 and 4294967296.0 count as whole numbers and fail on range, while
// 2.5 fails for being a fraction. Rows whose message starts at 'object' leave the file name
// unchecked.
INSTANTIATE_TEST_SUITE_P(
    Loader, RefusedSceneData,
    ::testing::Values(
        Refusal{"bad JSON", R"({ "objects": [ { "name": "A", } ] })", "scenes/test.json: not valid JSON"},
        Refusal{"no object list", R"({ "things": [] })", "scenes/test.json: a scene file should be"},
        Refusal{"unknown type", R"({ "objects": [ { "name": "A", "children": [ { "name": "B",
                  "components": [ { "type": "Teleporter" } ] } ] } ] })",
                "scenes/test.json, object /A/B, field components: unknown component type 'Teleporter'"},
        Refusal{"unknown field",
                R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "colour": 3 } ] } ] })",
                "scenes/test.json, object /A, field Probe.colour: unknown field"},
        Refusal{"unknown object key", R"({ "objects": [ { "name": "A", "activ": false } ] })",
                "scenes/test.json, object /A: unknown key 'activ' in an object"},
        Refusal{"string for a number",
                R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "speed": "fast" } ] } ] })",
                "object /A, field Probe.speed: should be a number"},
        Refusal{"fraction for a whole number",
                R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "count": 2.5 } ] } ] })",
                "object /A, field Probe.count: should be a whole number"},
        Refusal{"negative for an unsigned field",
                R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "layers": -1 } ] } ] })",
                "scenes/test.json, object /A, field Probe.layers: is out of range"},
        Refusal{"negative whole number written with a point for an unsigned field",
                R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "layers": -1.0 } ] } ] })",
                "scenes/test.json, object /A, field Probe.layers: is out of range"},
        Refusal{"too large for an unsigned field",
                R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "layers": 4294967296 } ] } ] })",
                "scenes/test.json, object /A, field Probe.layers: is out of range"},
        Refusal{"too large written with a point for an unsigned field",
                R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "layers": 4294967296.0 } ] } ] })",
                "scenes/test.json, object /A, field Probe.layers: is out of range"},
        Refusal{"too large for a signed field",
                R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "count": -2147483649 } ] } ] })",
                "scenes/test.json, object /A, field Probe.count: is out of range"},
        Refusal{"wrong element in a list",
                R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "list": [1, true] } ] } ] })",
                "object /A, field Probe.list[1]: should be a whole number"},
        Refusal{"wrong member of a struct", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe",
                  "zones": [ { "bone": "Head", "multiplier": 2 }, { "bone": 7 } ] } ] } ] })",
                "object /A, field Probe.zones[1].bone: should be a string"},
        Refusal{"short vector", R"({ "objects": [ { "name": "A", "transform": { "position": [1, 2] } } ] })",
                "object /A, field transform.position: should be a list of 3 numbers"},
        Refusal{"dangling reference",
                R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "target": "/A/Missing" } ] } ] })",
                "object /A, field Probe.target: reference '/A/Missing' names no object"},
        Refusal{"reference to an object without the component", R"({ "objects": [ { "name": "A",
                  "components": [ { "type": "Probe", "other": "/B" } ] }, { "name": "B" } ] })",
                "object /A, field Probe.other: object /B has no Probe"},
        Refusal{"missing template", R"({ "objects": [ { "template": "templates/ghost.json", "name": "G" } ] })",
                "object /G, field template: cannot read 'templates/ghost.json'"},
        Refusal{
            "missing asset",
            R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "text": "texts/none.txt" } ] } ] })",
            "object /A, field Probe.text: cannot read 'texts/none.txt'"},
        Refusal{"asset outside the content",
                R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "text": "../etc/passwd" } ] } ] })",
                "is not inside the content folder"},
        Refusal{"call of an unknown operation", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe",
                  "onPoke": [ { "target": "/A", "call": "Explode" } ] } ] } ] })",
                "object /A, field Probe.onPoke[0]: object /A has no component with an operation Explode"},
        Refusal{"call with the wrong argument", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe",
                  "onPoke": [ { "target": "/A", "call": "SetCount", "arg": "three" } ] } ] } ] })",
                "object /A, field Probe.onPoke[0]: argument should be of type int"},
        Refusal{"call without its argument", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe",
                  "onPoke": [ { "target": "/A", "call": "SetLabel" } ] } ] } ] })",
                "operation takes an argument of type string, none given"},
        Refusal{"override of a missing component", R"({ "objects": [ { "template": "templates/guard.json",
                  "overrides": [ { "path": "Gun", "type": "Probe", "count": 1 } ] } ] })",
                "object /Guard, field overrides[0]: object /Guard/Gun has no Probe"}));

TEST(Loader, ReadsEveryKindOfField) {
  EngineTest test(kAssets);
  // References come in three forms: Door/Hinge is looked up from the object that holds the
  // component, /Tower from the root of the scene, and a single dot is the holding object itself.
  // Tower stands after Base in the text, so a reference must be able to reach an object written
  // later.
  auto roots = BuildScene(*test.engine, R"({ "objects": [
    { "name": "Base", "tag": "Respawn", "layer": 8, "active": false,
      "transform": { "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2 },
      "components": [ { "type": "Probe", "enabled": false, "count": 3, "layers": 4294967295, "speed": 1.5, "label": "north", "flag": true,
                        "offset": [0, 1, 0], "list": [4, 5], "zones": [ { "bone": "Head", "multiplier": 2.5 } ],
                        "target": "Door/Hinge", "other": "/Tower", "targets": ["Door", "/Tower", "."],
                        "text": "texts/briefing.txt", "spawn": "templates/guard.json",
                        "onPoke": [ { "target": "/Tower", "call": "SetCount", "arg": 9 },
                                    { "target": "/Tower", "call": "SetTarget", "arg": "/Base/Door" },
                                    { "target": "Door", "call": "SetActive", "arg": false },
                                    { "target": "/Tower", "call": "SetSpeed", "dynamic": true } ] } ],
      "children": [ { "name": "Door", "children": [ { "name": "Hinge" } ] } ] },
    { "name": "Tower", "components": [ { "type": "Probe" } ] } ] })");
  ASSERT_EQ(roots.size(), 2u);
  GameObject& base = *roots[0];
  EXPECT_EQ(base.tag, "Respawn");
  EXPECT_EQ(base.layer, 8);
  EXPECT_FALSE(base.ActiveSelf());
  EXPECT_EQ(base.transform.LocalPosition(), glm::vec3(1, 2, 3));
  EXPECT_NEAR(base.transform.LocalEulerAngles().y, 90, 1e-3);
  EXPECT_EQ(base.transform.LocalScale(), glm::vec3(2));
  Probe& p = *base.GetComponent<Probe>();
  EXPECT_FALSE(p.IsEnabled());
  EXPECT_EQ(p.count, 3);
  // This is 2^32 - 1, the largest 32-bit unsigned value. It does not fit a signed 32-bit int, so a
  // reader that went through one would be caught here.
  EXPECT_EQ(p.layers, 4294967295u);
  EXPECT_FLOAT_EQ(p.speed, 1.5f);
  EXPECT_EQ(p.label, "north");
  EXPECT_TRUE(p.flag);
  EXPECT_EQ(p.list, (std::vector<int>{4, 5}));
  ASSERT_EQ(p.zones.size(), 1u);
  EXPECT_EQ(p.zones[0].bone, "Head");
  EXPECT_FLOAT_EQ(p.zones[0].multiplier, 2.5f);
  EXPECT_EQ(p.target.Get(), base.FindByPath("Door/Hinge"));
  EXPECT_EQ(p.other.Get(), roots[1]->GetComponent<Probe>());
  ASSERT_EQ(p.targets.size(), 3u);
  EXPECT_EQ(p.targets[0].Get(), base.FindByPath("Door"));
  EXPECT_EQ(p.targets[1].Get(), roots[1].get());
  EXPECT_EQ(p.targets[2].Get(), &base);
  EXPECT_EQ(p.text->Text(), "Clear the base.");
  EXPECT_EQ(p.spawn.Path(), "templates/guard.json");

  // The scene takes the roots over here, so the vector must not be used again. The objects are
  // held by pointer and stay where they are, which keeps p valid for the call below.
  test.engine->ActiveScene().AdoptAll(std::move(roots));
  Probe& tower = *FindByExactName("Tower")->GetComponent<Probe>();
  // Only the SetSpeed entry is marked dynamic, so it receives the 0.75 passed here; SetCount,
  // SetTarget and SetActive use the arg stored in the scene, which is why Tower's count becomes 9.
  // The calls go through although Base is inactive and its Probe is disabled.
  p.onPoke.Invoke(ArgValue{0.75f});
  EXPECT_EQ(tower.count, 9);
  // Door sits under the inactive Base, so the search has to include inactive objects.
  EXPECT_EQ(tower.target.Get(), FindByPath("/Base/Door", Search::IncludeInactive));
  EXPECT_FALSE(FindByPath("/Base/Door", Search::IncludeInactive)->ActiveSelf());
  EXPECT_FLOAT_EQ(tower.speed, 0.75f);
}

TEST(Loader, TemplateCopiesAreIndependentAndTakeOverrides) {
  EngineTest test(kAssets);
  // The json delimiter is needed because the names end in a parenthesis followed by a quote, which
  // would close a plain raw string early. An override without a path applies to the root of the
  // copy, one with a path to that child, and children listed beside the template are added to this
  // copy alone.
  auto roots = BuildScene(*test.engine, R"json({ "objects": [
    { "template": "templates/guard.json", "name": "Guard (1)", "transform": { "position": [5, 0, 0] } },
    { "template": "templates/guard.json", "name": "Guard (2)", "active": false,
      "overrides": [ { "type": "Probe", "count": 8 }, { "path": "Gun", "type": "Marker", "value": 2 } ],
      "children": [ { "name": "Radio" } ] } ] })json");
  test.engine->ActiveScene().AdoptAll(std::move(roots));
  GameObject* one = FindByExactName("Guard (1)");
  GameObject* two = FindByExactName("Guard (2)", Search::IncludeInactive);
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  Probe& p1 = *one->GetComponent<Probe>();
  Probe& p2 = *two->GetComponent<Probe>();
  EXPECT_EQ(p1.count, 5);
  EXPECT_EQ(p2.count, 8);
  EXPECT_EQ(one->tag, "Enemy");
  EXPECT_EQ(p1.target.Get(), one->FindByPath("Gun")) << "a copy's references point inside that copy";
  EXPECT_EQ(p2.target.Get(), two->FindByPath("Gun"));
  EXPECT_EQ(one->FindByPath("Gun")->GetComponent<Marker>()->value, 1);
  EXPECT_EQ(two->FindByPath("Gun")->GetComponent<Marker>()->value, 2);
  EXPECT_NE(two->FindByPath("Radio"), nullptr);
  EXPECT_EQ(one->FindByPath("Radio"), nullptr);
  EXPECT_EQ(one->transform.Position().x, 5);

  // Changing the first copy and then looking at the second shows that they share neither component
  // values nor child objects.
  p1.count = 100;
  one->FindByPath("Gun")->name = "Rifle";
  EXPECT_EQ(p2.count, 8);
  EXPECT_NE(two->FindByPath("Gun"), nullptr);
}

// An override can switch a component of the copy off, as a component entry can.
TEST(Loader, AnOverrideCanSwitchAComponentOff) {
  EngineTest test(kAssets);
  // The Marker entry names a component but sets no field, which must leave that component enabled.
  auto roots = BuildScene(*test.engine, R"json({ "objects": [
    { "template": "templates/guard.json", "name": "Guard",
      "overrides": [ { "type": "Probe", "enabled": false, "count": 3 }, { "path": "Gun", "type": "Marker" } ] } ] })json");
  test.engine->ActiveScene().AdoptAll(std::move(roots));
  GameObject* guard = FindByExactName("Guard");
  ASSERT_NE(guard, nullptr);
  EXPECT_FALSE(guard->GetComponent<Probe>()->IsEnabled());
  EXPECT_EQ(guard->GetComponent<Probe>()->count, 3);
  EXPECT_TRUE(guard->FindByPath("Gun")->GetComponent<Marker>()->IsEnabled());
}

TEST(Loader, InstantiateMakesIndependentCopiesWhoseHooksRunAtOnce) {
  EngineTest test(kAssets);
  auto guard = test.engine->assets.Load<Template>("templates/guard.json");
  // The glm constructor takes w first, so this quaternion is the identity rotation.
  GameObject& a = Instantiate(*guard, glm::vec3(1, 0, 0), glm::quat(1, 0, 0, 0));
  GameObject& b = Instantiate(*guard);
  // Both copies are named Guard, so their events share one list. Loading the template adds none of
  // its own, and there is no Start because no frame has been stepped.
  EXPECT_EQ(EventsOf("Guard"), (std::vector<std::string>{"Create", "Enable", "Create", "Enable"}));
  a.GetComponent<Probe>()->count = 1;
  EXPECT_EQ(b.GetComponent<Probe>()->count, 5);
  EXPECT_EQ(a.GetComponent<Probe>()->target.Get(), a.FindByPath("Gun"));
  EXPECT_EQ(b.GetComponent<Probe>()->target.Get(), b.FindByPath("Gun"));
  EXPECT_EQ(a.transform.Position().x, 1);
}

TEST(Loader, ATemplateThatContainsItselfIsRefused) {
  EngineTest test(
      Files{{"templates/loop.json", R"({ "name": "Loop", "children": [ { "template": "templates/loop.json" } ] })"}});
  // The template lists its own file as a child, so loading it without a check would never end. The
  // test accepts any exception derived from std::exception, not just LoadError.
  EXPECT_THROW(test.engine->assets.Load<Template>("templates/loop.json"), std::exception);
}

TEST(Loader, ABoundCallToADestroyedTargetIsSkipped) {
  EngineTest test;
  auto roots = BuildScene(*test.engine, R"({ "objects": [
    { "name": "Button", "components": [ { "type": "Probe", "onPoke": [ { "target": "/Lamp", "call": "Poke" },
                                                                        { "target": "/Bell", "call": "Poke" } ] } ] },
    { "name": "Lamp", "components": [ { "type": "Probe" } ] },
    { "name": "Bell", "components": [ { "type": "Probe" } ] } ] })");
  test.engine->ActiveScene().AdoptAll(std::move(roots));
  Destroy(FindByExactName("Lamp"));
  int listened = 0;
  FindByExactName("Button")->GetComponent<Probe>()->onPoke.AddListener([&] { ++listened; });
  FindByExactName("Button")->GetComponent<Probe>()->onPoke.Invoke();
  // The last event is still Enable: the bound call did not reach Lamp, and no Disable or Destroy
  // has been recorded at this point either.
  EXPECT_TRUE(EventsOf("Lamp").back() == "Enable");
  // Bell comes after Lamp in the list, so a skipped entry must not stop the ones behind it. The
  // listener added in code has to be called as well.
  EXPECT_EQ(EventsOf("Bell").back(), "Poke");
  EXPECT_EQ(listened, 1);
}

} // namespace
} // namespace enginetest
