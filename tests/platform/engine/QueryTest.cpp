#include "EngineTestSupport.h"
#include "platform/engine/MissingReference.h"
#include "platform/engine/Require.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

// /Base             Probe(a)
//   /Base/Hidden    inactive, Probe(b), tag Enemy
//     /Base/Hidden/Deep  Probe(c), tag Enemy
//   /Base/Guard     Marker, tag Enemy
// /Tower            Probe(d), tag Enemy
class Queries : public ::testing::Test {
protected:
  void SetUp() override {
    GameObject& base = CreateObject("Base");
    base.AddComponent<Probe>().label = "a";
    GameObject& hidden = base.AddChild("Hidden");
    hidden.tag = "Enemy";
    hidden.AddComponent<Probe>().label = "b";
    GameObject& deep = hidden.AddChild("Deep");
    deep.tag = "Enemy";
    deep.AddComponent<Probe>().label = "c";
    hidden.SetActive(false);
    GameObject& guard = base.AddChild("Guard");
    guard.tag = "Enemy";
    guard.AddComponent<Marker>();
    GameObject& tower = CreateObject("Tower");
    tower.tag = "Enemy";
    tower.AddComponent<Probe>().label = "d";
  }
  static std::string Labels(const std::vector<Probe*>& probes) {
    std::string s;
    for (Probe* p : probes) {
      s += p->label;
    }
    return s;
  }
  static std::string Names(const std::vector<GameObject*>& objects) {
    std::string s;
    for (GameObject* o : objects) {
      s += o->name + " ";
    }
    return s;
  }
  EngineTest test;
};

TEST_F(Queries, ByTypeInHierarchyOrderActiveOnlyOrNot) {
  EXPECT_EQ(Labels(FindObjectsOfType<Probe>()), "ad");
  EXPECT_EQ(Labels(FindObjectsOfType<Probe>(Search::IncludeInactive)), "abcd");
  EXPECT_EQ(FindObjectOfType<Marker>()->Name(), "Guard");
  GameObject& base = *FindObject("Base");
  EXPECT_EQ(Labels(base.GetComponentsInChildren<Probe>()), "a");
  EXPECT_EQ(Labels(base.GetComponentsInChildren<Probe>(Search::IncludeInactive)), "abc");
  EXPECT_EQ(base.Find("Hidden/Deep")->GetComponentInParent<Probe>()->label, "c");
  EXPECT_EQ(base.Find("Hidden/Deep")->GetComponentInParent<Marker>(), nullptr);
}

TEST_F(Queries, ByTagAndByName) {
  EXPECT_EQ(Names(FindObjectsWithTag("Enemy")), "Guard Tower ");
  EXPECT_EQ(FindWithTag("Enemy")->name, "Guard");
  EXPECT_EQ(FindWithTag("Nobody"), nullptr);
  EXPECT_EQ(FindObject("Deep"), nullptr) << "inactive objects are not found by name";
  EXPECT_EQ(FindObject("Deep", Search::IncludeInactive)->Path(), "/Base/Hidden/Deep");
  EXPECT_EQ(FindObject("/Base/Guard")->name, "Guard");
  EXPECT_EQ(FindObject("/Base/Hidden/Deep"), nullptr);
  EXPECT_NE(FindObject("/Base/Hidden/Deep", Search::IncludeInactive), nullptr);
}

TEST_F(Queries, DestroyedObjectsAreNeverFound) {
  Destroy(FindObject("Tower"));
  EXPECT_EQ(Labels(FindObjectsOfType<Probe>()), "a");
  EXPECT_EQ(Names(FindObjectsWithTag("Enemy")), "Guard ");
  EXPECT_EQ(FindObject("Tower"), nullptr);
}

TEST_F(Queries, RequireGivesTheComponentOrNamesThePathAndTheMissingType) {
  GameObject& guard = *FindObject("/Base/Guard");
  EXPECT_EQ(&Require<Marker>(guard), guard.GetComponent<Marker>());
  struct Case {
    std::string_view what;
    std::string message;
  };
  for (const Case& c : {Case{"", "/Base/Guard has no Probe"}, Case{"text label", "/Base/Guard has no text label"}}) {
    try {
      Require<Probe>(guard, c.what);
      ADD_FAILURE() << "no fault for " << c.message;
    } catch (const MissingReference& e) {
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
  for (const Case& c : {Case{"AK", 1}, Case{"AK5", 2}, Case{"M4", 0}, Case{"ak", -1}, Case{"", 0}, Case{"GLOCK", -1}}) {
    EXPECT_EQ(FindIndexByName(guns, c.text), c.index) << c.text;
  }
  EXPECT_EQ(FindByName(guns, "COLT"), guns[3]);
  EXPECT_EQ(FindByName(guns, "GLOCK"), nullptr);

  // Over references and components too; emptied references are passed over.
  std::vector<Ref<GameObject>> refs(guns.begin(), guns.end());
  Destroy(guns[0]);
  EXPECT_EQ(FindIndexByName(refs, ""), 1);
  std::vector<Probe*> probes{&guns[1]->AddComponent<Probe>(), &guns[2]->AddComponent<Probe>()};
  EXPECT_EQ(FindByName(probes, "AK5"), probes[1]);
}

} // namespace
} // namespace enginetest
