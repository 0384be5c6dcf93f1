/*
 * Support code shared by the physics tests. A recorder component turns contact callbacks into
 * lines of text and then hands control to an optional hook, a counter component is called by name
 * from scene data, and an engine fixture builds ready-made objects. Tests create or load objects,
 * step the engine, then read the logs and counts.
 */
#include "PhysicsTestSupport.h"

#include "platform/engine/TypeDescription.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "support/SceneText.h"

#include <algorithm>

namespace physicstest {

void ContactRecorder::Describe(TypeDescription<ContactRecorder>&) {}
REGISTER_COMPONENT(ContactRecorder);

void ContactRecorder::OnCollisionEnter(const Collision& c) {
  // Stored before Note runs, so an onCall hook already finds this collision at the back of the
  // list. Trigger calls add nothing here, so indexes in collisions and calls need not match.
  collisions.push_back(c);
  Note("CollisionEnter", *c.collider);
}
void ContactRecorder::OnCollisionStay(const Collision& c) {
  collisions.push_back(c);
  Note("CollisionStay", *c.collider);
}
void ContactRecorder::OnCollisionExit(const Collision& c) {
  collisions.push_back(c);
  Note("CollisionExit", *c.collider);
}

void ContactRecorder::Note(const std::string& what, Collider& other) {
  calls.push_back(what + " " + other.Owner().name);
  if (onCall) {
    onCall(what, other);
  }
}

std::size_t ContactRecorder::Count(const std::string& call) const {
  // Matches whole entries: "CollisionEnter Floor" is counted, "CollisionEnter" alone finds
  // nothing.
  return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
}

void PhysicsCallCounter::Describe(TypeDescription<PhysicsCallCounter>& d) {
  // These strings are what scene data writes under "call".
  d.Operation("Hit", &PhysicsCallCounter::Hit);
  d.Operation("Saw", &PhysicsCallCounter::Saw);
}
REGISTER_COMPONENT(PhysicsCallCounter);

PhysicsTest::PhysicsTest() : TestEngine(testsupport::EngineSetup{.frameDuration = 0.02}) {}

void PhysicsTest::Load(const std::string& sceneJson) {
  testsupport::AddObjects(*engine, sceneJson, "scenes/physics.json");
}

GameObject& PhysicsTest::Box(const std::string& name, const glm::vec3& position, const glm::vec3& size) {
  GameObject& o = CreateObject(name);
  o.transform.SetPosition(position);
  o.AddComponent<BoxCollider>().size = size;
  return o;
}

GameObject& PhysicsTest::Ball(const std::string& name, const glm::vec3& position, float radius) {
  GameObject& o = CreateObject(name);
  o.transform.SetPosition(position);
  o.AddComponent<SphereCollider>().radius = radius;
  return o;
}

GameObject& PhysicsTest::Crate(const std::string& name, const glm::vec3& position, const glm::vec3& size) {
  GameObject& o = Box(name, position, size);
  o.AddComponent<Rigidbody>();
  return o;
}

} // namespace physicstest
