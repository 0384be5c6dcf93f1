// Which body a collider moves with is worked out again only for the colliders a change
// concerns: a bullet spawned among a hundred walls does not send the world through
// every one of them, and what it does work out is right.
#include "PhysicsTestSupport.h"

#include <gtest/gtest.h>

namespace physicstest {
namespace {

struct AttachmentCase {
  const char* what;
  std::function<void(PhysicsTest&)> change;
  int workedOut; // colliders whose place is worked out again
  // The object whose collider is looked at afterwards, and the body it should move with.
  const char* looked;
  const char* carriedBy; // nullptr: it stands on its own
};

TEST(Attachments, AChangeWorksOutAgainOnlyTheCollidersItConcerns) {
  const std::vector<AttachmentCase> cases = {
      {"a bullet with a collider spawned",
       [](PhysicsTest& t) {
         t.Ball("Bullet", {0, 20, 0}, 0.05f);
       },
       1, "Bullet", nullptr},
      {"a crate spawned",
       [](PhysicsTest& t) {
         t.Crate("Box", {0, 20, 0});
       },
       1, "Box", "Box"},
      {"an object without colliders spawned", [](PhysicsTest&) { CreateObject("Effect"); }, 0, "Seat", "Cart"},
      {"a wall moved under the cart",
       [](PhysicsTest&) { FindByExactName("Wall 3")->SetParent(FindByExactName("Cart")); }, 1, "Wall 3", "Cart"},
      {"a child of the cart moved out", [](PhysicsTest&) { FindByExactName("Seat")->SetParent(nullptr); }, 1, "Seat",
       nullptr},
      {"the cart's body destroyed", [](PhysicsTest&) { Destroy(FindByExactName("Cart")->GetComponent<Rigidbody>()); },
       2, "Seat", nullptr},
      {"a body added to a wall", [](PhysicsTest&) { FindByExactName("Wall 5")->AddComponent<Rigidbody>(); }, 1,
       "Wall 5", "Wall 5"},
      {"a wall switched to a trigger",
       [](PhysicsTest&) { FindByExactName("Wall 4")->GetComponent<Collider>()->isTrigger = true; }, 1, "Wall 4",
       nullptr},
      {"a wall destroyed", [](PhysicsTest&) { Destroy(FindByExactName("Wall 6")); }, 1, "Seat", "Cart"},
  };
  for (const AttachmentCase& row : cases) {
    SCOPED_TRACE(row.what);
    PhysicsTest test;
    test.Box("Floor", {0, -1, 0}, {200, 2, 200});
    for (int i = 0; i < 100; ++i) {
      test.Box("Wall " + std::to_string(i), {static_cast<float>(i % 10) * 3.0f, 1, static_cast<float>(i / 10) * 3.0f});
    }
    GameObject& cart = test.Crate("Cart", {-10, 1, -10});
    test.Box("Seat", {-10, 2, -10}, {0.5f, 0.2f, 0.5f}).SetParent(&cart);
    KeepAcrossScenes(test.Box("Beacon", {-20, 1, -20}));
    test.Step(2);
    PhysicsWorld& world = PhysicsWorld::Current();
    const std::uint64_t before = world.AttachmentsResolved();

    row.change(test);
    test.Step(2);

    EXPECT_EQ(world.AttachmentsResolved() - before, static_cast<std::uint64_t>(row.workedOut));
    const Collider* looked = FindByExactName(row.looked)->GetComponent<Collider>();
    const Rigidbody* carrier = looked != nullptr ? looked->AttachedRigidbody() : nullptr;
    EXPECT_EQ(carrier != nullptr ? carrier->Owner().name : "nothing",
              row.carriedBy != nullptr ? row.carriedBy : "nothing");
  }
}

TEST(Attachments, ChangesInAnotherEngineWorkOutNothingHere) {
  PhysicsTest here, there;
  for (PhysicsTest* test : {&here, &there}) {
    Engine::Use use(*test->engine);
    for (int i = 0; i < 20; ++i) {
      test->Box("Wall " + std::to_string(i), {static_cast<float>(i) * 3.0f, 1, 0});
    }
    test->Crate("Cart", {-10, 1, -10});
  }
  here.Step();
  there.Step();
  const auto resolved = [](PhysicsTest& test) { return test.engine->Service<PhysicsWorld>().AttachmentsResolved(); };
  const std::uint64_t hereBefore = resolved(here);
  const std::uint64_t thereBefore = resolved(there);
  {
    Engine::Use use(*there.engine);
    there.Ball("Bullet", {0, 20, 0}, 0.05f);
    FindByExactName("Wall 3")->SetParent(FindByExactName("Cart"));
  }
  here.Step();
  there.Step();
  EXPECT_EQ(resolved(here) - hereBefore, 0u);
  EXPECT_EQ(resolved(there) - thereBefore, 2u);
}

} // namespace
} // namespace physicstest
