#pragma once

#include "platform/engine/Describe.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactHandler.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestEngine.h"

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace physicstest {

using namespace engine;
using namespace physics;

// Writes every contact call its object gets, "TriggerEnter Ball", "CollisionExit Floor",
// to the shared log; `onCall` runs after each entry (tests make handlers misbehave).
class ContactRecorder : public Component, public ContactHandler {
public:
  static void Describe(TypeDescription<ContactRecorder>& d);

  void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
  void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
  void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
  void OnCollisionEnter(const Collision& c) override;
  void OnCollisionStay(const Collision& c) override;
  void OnCollisionExit(const Collision& c) override;

  std::vector<std::string> calls;    // this recorder's own calls
  std::vector<Collision> collisions; // copies of every collision handed over
  std::function<void(const std::string& call, Collider& other)> onCall;

  std::size_t Count(const std::string& call) const;

private:
  void Note(const std::string& what, Collider& other);
};

// Counts the calls bound to it from scene data.
class PhysicsCallCounter : public Component {
public:
  static void Describe(TypeDescription<PhysicsCallCounter>& d);
  void Hit() { ++hits; }
  void Saw(GameObject* object) { seen.push_back(object != nullptr ? object->name : "(none)"); }
  int hits = 0;
  std::vector<std::string> seen;
};

// An engine whose frames are one fixed physics step (0.02 s) each.
class PhysicsTest : public testsupport::TestEngine {
public:
  PhysicsTest();

  // Objects from scene data text, as roots of the active scene.
  void Load(const std::string& sceneJson);

  GameObject& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size = glm::vec3(1.0f));
  GameObject& Ball(const std::string& name, const glm::vec3& position, float radius = 0.5f);
  // A box with a dynamic body.
  GameObject& Crate(const std::string& name, const glm::vec3& position, const glm::vec3& size = glm::vec3(1.0f));
};

} // namespace physicstest
