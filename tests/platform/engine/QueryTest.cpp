/*
 * Runs object, component, tag, path and name-part lookups against one small scene that the fixture
 * builds afresh for each test. The scene holds an inactive branch, a destroyed child that shares
 * its name with live ones, a near-namesake and an object kept across scenes, so a wrong answer
 * lies close to each right one. Expected results are pointers saved while the scene was built, or
 * strings joined in the order found, which makes order part of the check. The last test builds its
 * own lists and searches by name part over pointers, references, components and assets.
 */
#include "EngineTestSupport.h"
#include "platform/engine/MissingReference.h"
#include "platform/engine/Require.h"
#include "platform/engine/Texture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace enginetest {
namespace {

// /Base             Probe(a)
//   /Base/Hidden    inactive, Probe(b), tag Enemy
//     /Base/Hidden/Deep  Probe(c), tag Enemy
//   /Base/Guard     Marker, tag Enemy
//   /Base/GuardPost
//   /Base/Twin      destroyed
//   /Base/Twin      the first live one
//   /Base/Twin
// /Tower            Probe(d), tag Enemy
// /Kept             kept across scenes
//   /Kept/Radio
class Queries : public ::testing::Test {
protected:
  // The order of creation is the hierarchy order the tests expect, so moving a line here changes
  // the expected strings and which object a first-match lookup returns.
  void SetUp() override {
    base = &CreateObject("Base");
    base->AddComponent<Probe>().label = "a";
    hidden = &base->AddChild("Hidden");
    hidden->tag = "Enemy";
    hidden->AddComponent<Probe>().label = "b";
    deep = &hidden->AddChild("Deep");
    deep->tag = "Enemy";
    deep->AddComponent<Probe>().label = "c";
    // Only Hidden is switched off. Deep is not touched itself, yet active-only lookups are
    // expected to leave it out because its parent is inactive.
    hidden->SetActive(false);
    guard = &base->AddChild("Guard");
    guard->tag = "Enemy";
    guard->AddComponent<Marker>();
    guardPost = &base->AddChild("GuardPost");
    deadTwin = &base->AddChild("Twin");
    // The dead twin comes before the live ones, so a lookup that did not pass over destroyed
    // objects would return it first.
    Destroy(deadTwin);
    twin = &base->AddChild("Twin");
    // A second live twin after the saved one, so that a lookup by this name has to pick the first
    // of two matches.
    base->AddChild("Twin");
    GameObject& tower = CreateObject("Tower");
    tower.tag = "Enemy";
    tower.AddComponent<Probe>().label = "d";
    GameObject& kept = CreateObject("Kept");
    radio = &kept.AddChild("Radio");
    KeepAcrossScenes(kept);
  }
  // Joins the one-letter labels so that one string comparison checks both which probes were found
  // and in what order.
  static std::string Labels(const std::vector<Probe*>& probes) {
    std::string s;
    for (Probe* p : probes) {
      s += p->label;
    }
    return s;
  }
  // Puts a space after each name, the last one too, which is why the expected strings end in a
  // space.
  static std::string Names(const std::vector<GameObject*>& objects) {
    std::string s;
    for (GameObject* o : objects) {
      s += o->name + " ";
    }
    return s;
  }
  // Constructed with the fixture, so it is in place before SetUp creates the first object and
  // lasts until the test is over.
  EngineTest test;
  GameObject* base = nullptr;
  GameObject* hidden = nullptr;
  GameObject* deep = nullptr;
  GameObject* guard = nullptr;
  GameObject* guardPost = nullptr;
  GameObject* deadTwin = nullptr;
  GameObject* twin = nullptr;
  GameObject* radio = nullptr;
};

TEST_F(Queries, ByTypeInHierarchyOrderActiveOnlyOrNot) {
  EXPECT_EQ(Labels(FindObjectsOfType<Probe>()), "ad");
  EXPECT_EQ(Labels(FindObjectsOfType<Probe>(Search::IncludeInactive)), "abcd");
  EXPECT_EQ(FindObjectOfType<Marker>()->Name(), "Guard");
  // The search takes in the object it starts from: a is base's own label. Tower's d lies outside
  // this branch.
  EXPECT_EQ(Labels(base->GetComponentsInChildren<Probe>()), "a");
  EXPECT_EQ(Labels(base->GetComponentsInChildren<Probe>(Search::IncludeInactive)), "abc");
  // The way up also starts at the object itself, so this gives Deep's c and not Hidden's b. Marker
  // sits on Guard, which is no ancestor of Deep, hence the null below.
  EXPECT_EQ(deep->GetComponentInParent<Probe>()->label, "c");
  EXPECT_EQ(deep->GetComponentInParent<Marker>(), nullptr);
}

// The lookups differ on purpose: a scene-wide search by exact name, tag or absolute
// path sees active objects unless asked; a path walked from an object in hand sees
// inactive ones; an authored list is searched by part of a name, in list order, and
// sees inactive entries. None of them finds a destroyed object.
TEST_F(Queries, EachLookupMatchesAndSeesWhatItsNameSays) {
  struct Case {
    const char* lookup;
    std::function<GameObject*()> find;
    GameObject* want;
  };
// #call turns the expression into the text shown on a failure, and the lambda puts the call off
// until the loop below. It captures by reference, so list has to be declared before the cases and
// outlive them.
#define LOOKUP(call, want)                                                                                             \
  Case {                                                                                                               \
#call, [&] { return call; }, want                                                                                  \
  }
  // GuardPost stands before Guard, so the part "Guard" gives guardPost at index 2 although an
  // exact match follows at index 3. The only Twin in the list is the destroyed one, so "Twin" must
  // give null.
  const std::vector<GameObject*> list{deadTwin, hidden, guardPost, guard};
  const Case cases[] = {
      LOOKUP(FindByExactName("Guard"), guard),
      LOOKUP(FindByExactName("Guar"), nullptr),
      LOOKUP(FindByExactName("guard"), nullptr),
      LOOKUP(FindByExactName("Deep"), nullptr),
      LOOKUP(FindByExactName("Deep", Search::IncludeInactive), deep),
      LOOKUP(FindByExactName("Twin"), twin),
      LOOKUP(FindByExactName("Radio"), radio),
      LOOKUP(FindWithTag("Enemy"), guard),
      LOOKUP(FindWithTag("Enemy", Search::IncludeInactive), hidden),
      LOOKUP(FindWithTag("Nobody"), nullptr),
      LOOKUP(FindByPath("/Base/Guard"), guard),
      LOOKUP(FindByPath("/Base/Guar"), nullptr),
      LOOKUP(FindByPath("/Base/Hidden/Deep"), nullptr),
      LOOKUP(FindByPath("/Base/Hidden/Deep", Search::IncludeInactive), deep),
      LOOKUP(FindByPath("/Base//Guard/"), guard),
      LOOKUP(FindByPath("/Base/Twin"), twin),
      LOOKUP(FindByPath("/Base"), base),
      LOOKUP(FindByPath("/Kept/Radio"), radio),
      LOOKUP(FindByPath("/Guard"), nullptr),
      LOOKUP(FindByPath("Base/Guard"), nullptr),
      LOOKUP(FindByPath("Guard"), nullptr),
      LOOKUP(FindByPath("/"), nullptr),
      LOOKUP(FindByPath(""), nullptr),
      LOOKUP(base->FindByPath("Hidden/Deep"), deep),
      LOOKUP(base->FindByPath("Hidden/../Guard"), guard),
      LOOKUP(base->FindByPath("./Guard"), guard),
      LOOKUP(deep->FindByPath("../../GuardPost"), guardPost),
      LOOKUP(base->FindByPath("Twin"), twin),
      LOOKUP(base->FindByPath("."), base),
      LOOKUP(base->FindByPath(".."), nullptr),
      LOOKUP(base->FindByPath(""), nullptr),
      LOOKUP(base->FindByPath("Deep"), nullptr),
      LOOKUP(base->FindByPath("Guar"), nullptr),
      LOOKUP(FindInListByNamePart(list, "Guard"), guardPost),
      LOOKUP(FindInListByNamePart(list, "Hid"), hidden),
      LOOKUP(FindInListByNamePart(list, "Twin"), nullptr),
      LOOKUP(FindInListByNamePart(list, "guard"), nullptr),
  };
#undef LOOKUP
  for (const Case& c : cases) {
    GameObject* found = c.find();
    // found may be null, so its path is asked for only when there is an object.
    EXPECT_EQ(found, c.want) << c.lookup << " found " << (found != nullptr ? found->Path() : "nothing");
  }
}

TEST_F(Queries, AllWithATagInHierarchyOrder) {
  EXPECT_EQ(Names(FindObjectsWithTag("Enemy")), "Guard Tower ");
  // Deep comes before Guard because a branch is walked to its end before the next sibling is
  // taken.
  EXPECT_EQ(Names(FindObjectsWithTag("Enemy", Search::IncludeInactive)), "Hidden Deep Guard Tower ");
}

TEST_F(Queries, DestroyedObjectsAreNeverFound) {
  // No frame is stepped between this call and the lookups, so the object has to be gone from them
  // at once, and asking for inactive objects must not bring it back.
  Destroy(FindByExactName("Tower"));
  EXPECT_EQ(Labels(FindObjectsOfType<Probe>()), "a");
  EXPECT_EQ(Names(FindObjectsWithTag("Enemy")), "Guard ");
  EXPECT_EQ(FindByExactName("Tower"), nullptr);
  EXPECT_EQ(FindByPath("/Tower", Search::IncludeInactive), nullptr);
}

TEST_F(Queries, RequireGivesTheComponentOrNamesThePathAndTheMissingType) {
  // Compares addresses: the reference returned has to be the very component on the object.
  EXPECT_EQ(&Require<Marker>(*guard), guard->GetComponent<Marker>());
  struct Case {
    std::string_view what;
    std::string message;
  };
  // Guard has no Probe, so both cases must throw. With an empty text the message ends in the
  // type's name; a given text takes its place.
  for (const Case& c : {Case{"", "/Base/Guard has no Probe"}, Case{"text label", "/Base/Guard has no text label"}}) {
    try {
      Require<Probe>(*guard, c.what);
      ADD_FAILURE() << "no fault for " << c.message;
    } catch (const MissingReference& e) {
      // c.message is a std::string, so this compares the characters and not two pointers.
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

TEST(NameLookup, FirstEntryInListOrderWhoseNameContainsTheText) {
  EngineTest test;
  std::vector<GameObject*> guns;
  for (const char* name : {"GunSlot_M4", "AK47_Gold", "AK5", "COLT"}) {
    guns.push_back(&CreateObject(name));
  }
  struct Case {
    const char* text;
    int index;
  };
  // "AK" is in entries 1 and 2 and gives the lower index. Case counts, so "ak" gives -1. An empty
  // text is part of any name and gives the first entry, 0.
  for (const Case& c : {Case{"AK", 1}, Case{"AK5", 2}, Case{"M4", 0}, Case{"ak", -1}, Case{"", 0}, Case{"GLOCK", -1}}) {
    EXPECT_EQ(IndexInListByNamePart(guns, c.text), c.index) << c.text;
  }
  EXPECT_EQ(FindInListByNamePart(guns, "COLT"), guns[3]);
  EXPECT_EQ(FindInListByNamePart(guns, "GLOCK"), nullptr);

  // Over references and components too; emptied references are passed over.
  std::vector<Ref<GameObject>> refs(guns.begin(), guns.end());
  // This empties refs[0], so the empty text, which gave index 0 before, now gives 1.
  Destroy(guns[0]);
  EXPECT_EQ(IndexInListByNamePart(refs, ""), 1);
  // A component is matched by the name of its object: "AK5" is guns[2], whose probe is entry 1
  // here.
  std::vector<Probe*> probes{&guns[1]->AddComponent<Probe>(), &guns[2]->AddComponent<Probe>()};
  EXPECT_EQ(FindInListByNamePart(probes, "AK5"), probes[1]);
  // Only the component goes; its object AK47_Gold is still alive. The search must therefore look
  // at the component itself and move on to entry 1, on AK5.
  Destroy(probes[0]);
  EXPECT_EQ(IndexInListByNamePart(probes, "AK"), 1) << "a destroyed component is passed over";

  // And over assets, by the texture's name; an empty asset is passed over.
  std::vector<Asset<Texture>> icons;
  // This empty entry takes index 0, which puts M4_Icon at 1 and AK47_Icon at 2.
  icons.emplace_back();
  for (const char* name : {"M4_Icon", "AK47_Icon"}) {
    icons.emplace_back(std::string("icons/") + name + ".png", Texture::Solid(name, 1, 1, Color{}));
  }
  EXPECT_EQ(IndexInListByNamePart(icons, "AK"), 2);
  EXPECT_EQ(IndexInListByNamePart(icons, ""), 1);
  EXPECT_FALSE(FindInListByNamePart(icons, "GLOCK"));
}

} // namespace
} // namespace enginetest
