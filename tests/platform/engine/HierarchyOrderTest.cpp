// Components run in hierarchy order whatever happens to the hierarchy, and the caches
// that keep that order follow each change in place where they can: a new object at the
// end of the order is appended, not the scene walked again.
#include "EngineTestSupport.h"

#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderWorld.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

using Strings = std::vector<std::string>;

// A, B (with B1 below it), C: each with a probe that writes its label to `ran` in its
// update and its late update.
struct Yard {
  // The resulting order is depth first: A, B, B1, C. The probes' callbacks capture this, so the
  // yard must stay in place while its engine steps.
  explicit Yard(EngineTest& test) : test(test) {
    a = &Add(CreateObject("A"), "A");
    b = &Add(CreateObject("B"), "B");
    Add(CreateObject("B1", b), "B1");
    c = &Add(CreateObject("C"), "C");
  }
  // Takes any object, in a scene or not, and hands it back so that calls can be chained. A second
  // call on the same object adds a second Probe, as the "B#2" case does.
  GameObject& Add(GameObject& o, const std::string& label) {
    Probe& p = o.AddComponent<Probe>();
    p.label = label;
    p.onUpdate = [this](Probe& self) {
      ran.push_back(self.label);
      // A comes first in the initial order, so the change happens while the rest of that update
      // pass is still to run.
      if (self.label == "A" && act) {
        // Taken out and cleared before the call, so the change happens in one frame only. The
        // explicit null is needed because a moved-from std::function may still hold something.
        auto once = std::move(act);
        act = nullptr;
        once(*this);
      }
    };
    p.onLateUpdate = [this](Probe& self) { late.push_back(self.label); };
    return o;
  }
  // What ran in the updates and the late updates of one frame.
  std::pair<Strings, Strings> Frame() {
    ran.clear();
    late.clear();
    test.engine->Step();
    // Returns copies, so the lists of one frame survive the clearing done by the next call.
    return {ran, late};
  }
  // A ready-made tree, T with T1 below it, not yet in a scene (as a template's copy is).
  std::unique_ptr<GameObject> Made() {
    // Built directly and not through CreateObject, so it belongs to no scene until Adopt or
    // AdoptChild takes it over. The caller owns it until then.
    auto t = std::make_unique<GameObject>("T");
    Add(*t, "T");
    Add(t->AddChild("T1"), "T1");
    return t;
  }
  // Held by reference: the EngineTest has to outlive the yard.
  EngineTest& test;
  GameObject* a = nullptr;
  GameObject* b = nullptr;
  GameObject* c = nullptr;
  Strings ran, late;
  std::function<void(Yard&)> act; // runs once, in A's next update
};

struct OrderCase {
  const char* what;
  std::function<void(Yard&)> act;
  // The updates of the frame in which it happens: the pass that was running goes on
  // over what it began with.
  Strings thisPass;
  // The late updates of that frame: the new order, without what has not started yet.
  Strings laterPass;
  // Expected of both the updates and the late updates one frame later, when added components have
  // started.
  Strings nextFrame;
};

TEST(HierarchyOrder, ComponentsRunInHierarchyOrderAfterEveryKindOfChange) {
  const Strings before = {"A", "B", "B1", "C"};
  const std::vector<OrderCase> cases = {
      {"a new root", [](Yard& y) { y.Add(CreateObject("N"), "N"); }, before, before, {"A", "B", "B1", "C", "N"}},
      {"two new roots, then a child under the first",
       [](Yard& y) {
         // N1a is created after N2 but belongs before it, so merely appending newcomers in order
         // of creation would give N1, N2, N1a.
         GameObject& n1 = y.Add(CreateObject("N1"), "N1");
         y.Add(CreateObject("N2"), "N2");
         y.Add(CreateObject("N1a", &n1), "N1a");
       },
       before,
       before,
       {"A", "B", "B1", "C", "N1", "N1a", "N2"}},
      {"a ready-made tree as a new root",
       [](Yard& y) { y.test.engine->ActiveScene().Adopt(y.Made()); },
       before,
       before,
       {"A", "B", "B1", "C", "T", "T1"}},
      {"a ready-made tree in the middle",
       [](Yard& y) { y.b->AdoptChild(y.Made()); },
       before,
       before,
       {"A", "B", "B1", "T", "T1", "C"}},
      {"a child in the middle",
       [](Yard& y) { y.Add(CreateObject("B2", y.b), "B2"); },
       before,
       before,
       {"A", "B", "B1", "B2", "C"}},
      {"a child of the last object",
       [](Yard& y) { y.Add(CreateObject("C1", y.c), "C1"); },
       before,
       before,
       {"A", "B", "B1", "C", "C1"}},
      {"a second component on an object in the middle",
       [](Yard& y) { y.Add(*y.b, "B#2"); },
       before,
       before,
       {"A", "B", "B#2", "B1", "C"}},
      {"a second component on the last object",
       [](Yard& y) { y.Add(*y.c, "C#2"); },
       before,
       before,
       {"A", "B", "B1", "C", "C#2"}},
      {"the last object moved under the first",
       [](Yard& y) { y.c->SetParent(y.a); },
       before,
       {"A", "C", "B", "B1"},
       {"A", "C", "B", "B1"}},
      {"a child moved to the roots",
       [](Yard& y) { y.b->Child(0).SetParent(nullptr); },
       before,
       {"A", "B", "C", "B1"},
       {"A", "B", "C", "B1"}},
      {"the last root moved to the front",
       [](Yard& y) { y.c->SetSiblingIndex(0); },
       before,
       {"C", "A", "B", "B1"},
       {"C", "A", "B", "B1"}},
      {"an object destroyed after the pass began", [](Yard& y) { Destroy(y.b); }, {"A", "C"}, {"A", "C"}, {"A", "C"}},
      {"the first object kept across scenes",
       [](Yard& y) { KeepAcrossScenes(*y.a); },
       before,
       {"B", "B1", "C", "A"},
       {"B", "B1", "C", "A"}},
      {"a kept object given a child, then a new root in the scene",
       [](Yard& y) {
         // B takes its child B1 along to the kept objects, which run after the active scene. The
         // new root N therefore lands ahead of B, although it is created later.
         KeepAcrossScenes(*y.b);
         y.Add(CreateObject("B2", y.b), "B2");
         y.Add(CreateObject("N"), "N");
       },
       before,
       {"A", "C", "B", "B1"},
       {"A", "C", "N", "B", "B1", "B2"}},
  };
  for (const OrderCase& row : cases) {
    SCOPED_TRACE(row.what);
    EngineTest test;
    Yard yard(test);
    // An uneventful first frame gets the four probes started, so the next one shows the effect of
    // the change alone.
    yard.Frame();
    yard.act = row.act;
    const auto [ran, late] = yard.Frame();
    // Additions and moves leave the running pass as it was, but destruction does not: with B
    // destroyed, neither B nor its child B1 runs any more, leaving A and C.
    EXPECT_EQ(ran, row.thisPass);
    EXPECT_EQ(late, row.laterPass);
    // The change has already been used up, so this frame shows the settled order.
    const auto [next, nextLate] = yard.Frame();
    EXPECT_EQ(next, row.nextFrame);
    EXPECT_EQ(nextLate, row.nextFrame);
  }
}

TEST(HierarchyOrder, AfterASceneChangeTheNewSceneRunsBeforeTheKeptObjects) {
  EngineTest test;
  // Scenes are loaded by their position in this list: First is 0, Second is 1.
  test.SetScenes({{"First", R"({ "objects": [ { "name": "Old", "components": [ { "type": "Probe", "label": "Old" } ] },
                                              { "name": "Music", "components": [ { "type": "Probe", "label": "Music" } ] } ] })"},
                  {"Second", R"({ "objects": [
                     { "name": "X", "components": [ { "type": "Probe", "label": "X" } ],
                       "children": [ { "name": "X1", "components": [ { "type": "Probe", "label": "X1" } ] } ] },
                     { "name": "Y", "components": [ { "type": "Probe", "label": "Y" } ] } ] })"}});
  Strings ran;
  const auto listen = [&] {
    // Callbacks are not part of the scene text, so they are hung on after loading. Calling this
    // again also reaches probes made since, and replaces the callbacks of the others with equal
    // ones.
    for (Probe* p : FindObjectsOfType<Probe>(Search::IncludeInactive)) {
      p->onUpdate = [&](Probe& self) { ran.push_back(self.label); };
    }
  };
  ASSERT_TRUE(test.engine->scenes.LoadNow(0));
  // Must come before the second load: Music stays because it was kept, while Old goes with its
  // scene.
  KeepAcrossScenes(*FindByExactName("Music"));
  ASSERT_TRUE(test.engine->scenes.LoadNow(1));
  listen();
  test.engine->Step();
  EXPECT_EQ(ran, (Strings{"X", "X1", "Y", "Music"}));
  ran.clear();
  // Z is created last but is a root of the active scene, so it runs before the kept Music.
  CreateObject("Z").AddComponent<Probe>().label = "Z";
  listen();
  test.engine->Step();
  EXPECT_EQ(ran, (Strings{"X", "X1", "Y", "Z", "Music"}));
}

// What each change costs the caches: how many walks of the active scene and of the
// kept one it takes to list their components and their renderers again.
void AskForEveryList(RenderWorld& render) {
  // The results are dropped; asking is what matters. A list that is rebuilt only when wanted is
  // thereby brought up to date before the counters are read.
  render.Cameras();
  render.Lights();
  render.Renderers();
  render.ParticleSystems();
}

struct CacheCase {
  const char* what;
  std::function<void()> change;
  // The expected growth of the rebuild counters from before the change to after the second frame
  // that follows it. Zero means that the list was followed in place or not touched.
  int componentWalksOfScene, componentWalksOfKept;
  int renderWalksOfScene, renderWalksOfKept;
};

TEST(HierarchyOrder, AChangeRebuildsOnlyTheCachesOfItsSceneAndItsKind) {
  // Made in place, or ready-made and then taken in (as a template's copy is).
  const auto bullet = [](GameObject* parent) {
    // A null parent makes a root at the end of the active scene, where both lists can simply be
    // extended.
    GameObject& o = CreateObject("Bullet", parent);
    o.AddComponent<Probe>();
    o.AddComponent<MeshRenderer>();
  };
  const auto readyBullet = [](GameObject* parent) {
    auto o = std::make_unique<GameObject>("Bullet");
    o->AddComponent<Probe>();
    o->AddComponent<MeshRenderer>();
    // The components are already on the object when the scene takes it in, so the caches have to
    // pick up a whole tree at once instead of one component at a time.
    if (parent != nullptr) {
      parent->AdoptChild(std::move(o));
    } else {
      Engine::Current().ActiveScene().Adopt(std::move(o));
    }
  };
  const std::vector<CacheCase> cases = {
      {"a bullet spawned at the end", [&] { bullet(nullptr); }, 0, 0, 0, 0},
      {"a bullet spawned and destroyed in the same frame",
       [&] {
         // The object is still in the scene until the frame ends, so the caches have to take in
         // the newcomer and drop it again without a walk.
         bullet(nullptr);
         Destroy(FindByExactName("Bullet"));
       },
       0, 0, 0, 0},
      {"a ready-made bullet as a new root", [&] { readyBullet(nullptr); }, 0, 0, 0, 0},
      {"a ready-made bullet under an object in the middle", [&] { readyBullet(FindByExactName("Crate 1")); }, 1, 0, 1,
       0},
      {"a bullet under an object in the middle", [&] { bullet(FindByExactName("Crate 1")); }, 1, 0, 1, 0},
      {"a light added to an object in the middle", [] { FindByExactName("Crate 1")->AddComponent<Light>(); }, 1, 0, 1,
       0},
      {"an object without renderers moved", [] { FindByExactName("Guard")->SetParent(FindByExactName("Crate 0")); }, 1,
       0, 0, 0},
      {"a crate moved", [] { FindByExactName("Crate 2")->SetParent(FindByExactName("Crate 0")); }, 1, 0, 1, 0},
      {"an object destroyed", [] { Destroy(FindByExactName("Crate 1")); }, 0, 0, 0, 0},
      {"a crate kept across scenes", [] { KeepAcrossScenes(*FindByExactName("Crate 2")); }, 1, 0, 1, 0},
      {"a renderer added to a kept object", [] { FindByExactName("Lamp")->AddComponent<MeshRenderer>(); }, 0, 0, 0, 0},
      {"an object in the middle of the kept ones",
       [] { CreateObject("Shade", FindByExactName("Radio")).AddComponent<MeshRenderer>(); }, 0, 1, 0, 1},
  };
  // A fresh engine for each row keeps the counters and the order free of earlier changes.
  for (const CacheCase& row : cases) {
    SCOPED_TRACE(row.what);
    EngineTest test;
    Engine& engine = *test.engine;
    RenderWorld& render = engine.Service<RenderWorld>();
    for (int i = 0; i < 3; ++i) {
      GameObject& crate = CreateObject("Crate " + std::to_string(i));
      crate.AddComponent<Probe>();
      crate.AddComponent<MeshRenderer>();
    }
    // Has no renderer, so moving it should cost a component walk but leave the renderers' list
    // alone.
    CreateObject("Guard").AddComponent<Probe>();
    GameObject& radio = CreateObject("Radio");
    radio.AddComponent<Probe>();
    CreateObject("Dial", &radio).AddComponent<MeshRenderer>();
    // Radio is kept before Lamp, so Lamp ends the kept order. A component added to Lamp can be
    // appended, while a child put under Radio lands in the middle and costs a walk.
    KeepAcrossScenes(radio);
    GameObject& lamp = CreateObject("Lamp");
    lamp.AddComponent<Light>();
    KeepAcrossScenes(lamp);
    // Builds the lists once before the counters are read; otherwise their first building would be
    // counted against the change.
    engine.Step();
    AskForEveryList(render);
    Scene& scene = engine.ActiveScene();
    Scene& kept = engine.PersistentScene();
    const std::uint64_t componentsBefore[] = {engine.ComponentListRebuilds(scene), engine.ComponentListRebuilds(kept)};
    const std::uint64_t renderBefore[] = {render.ListRebuilds(scene), render.ListRebuilds(kept)};

    row.change();
    // The change is made between frames, so this step carries out pending destructions before the
    // lists are asked for.
    engine.Step();
    AskForEveryList(render);
    // Copied before the second frame, so the comparison below is with what the caches gave right
    // after the change.
    const std::vector<MeshRenderer*> renderers = render.Renderers();
    const std::vector<Light*> lights = render.Lights();
    // A second frame with no change of its own: a cache that kept rebuilding after the change
    // would exceed the expected count here.
    engine.Step();
    AskForEveryList(render);

    EXPECT_EQ(engine.ComponentListRebuilds(scene) - componentsBefore[0], row.componentWalksOfScene);
    EXPECT_EQ(engine.ComponentListRebuilds(kept) - componentsBefore[1], row.componentWalksOfKept);
    EXPECT_EQ(render.ListRebuilds(scene) - renderBefore[0], row.renderWalksOfScene);
    EXPECT_EQ(render.ListRebuilds(kept) - renderBefore[1], row.renderWalksOfKept);
    // Whether followed in place or walked again, the lists are what a walk finds now.
    EXPECT_EQ(renderers, FindObjectsOfType<MeshRenderer>(Search::IncludeInactive));
    // Comparing vectors checks the order as well as the contents, so a light appended in the wrong
    // place fails too.
    EXPECT_EQ(lights, FindObjectsOfType<Light>(Search::IncludeInactive));
  }
}

TEST(HierarchyOrder, ChangesInAnotherEngineRebuildNothingHere) {
  EngineTest here, there;
  for (EngineTest* test : {&here, &there}) {
    // The engine made last is the current one, so without this the crates meant for the first
    // would go to the second.
    Engine::Use use(*test->engine);
    for (int i = 0; i < 3; ++i) {
      GameObject& crate = CreateObject("Crate " + std::to_string(i));
      crate.AddComponent<Probe>();
      crate.AddComponent<MeshRenderer>();
    }
    test->engine->Step();
    // As in the test above, the lists are built before counting starts.
    AskForEveryList(test->engine->Service<RenderWorld>());
  }
  // Adds up the walks made for the component list and for the renderers' lists of the engine's
  // active scene. The kept scene is left out, as nothing is kept here.
  const auto walks = [](EngineTest& test) {
    Engine::Use use(*test.engine);
    Scene& scene = test.engine->ActiveScene();
    return test.engine->ComponentListRebuilds(scene) + test.engine->Service<RenderWorld>().ListRebuilds(scene);
  };
  const std::uint64_t hereBefore = walks(here);
  const std::uint64_t thereBefore = walks(there);
  {
    Engine::Use use(*there.engine);
    GameObject& bullet = CreateObject("Bullet", FindByExactName("Crate 0")); // in the middle: walked again
    bullet.AddComponent<Probe>();
    bullet.AddComponent<MeshRenderer>();
  }
  for (EngineTest* test : {&here, &there}) {
    // Both engines take the same steps and the same questions, so the bullet is the only
    // difference between them.
    test->engine->Step();
    Engine::Use use(*test->engine);
    AskForEveryList(test->engine->Service<RenderWorld>());
  }
  EXPECT_EQ(walks(here) - hereBefore, 0u);
  // The bullet brings a new object and two components, yet each of the two lists is walked once: 1
  // + 1 = 2.
  EXPECT_EQ(walks(there) - thereBefore, 2u) << "the component list and the renderers' list";
}

} // namespace
} // namespace enginetest
