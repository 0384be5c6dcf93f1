#pragma once

#include "platform/engine/FrameSystem.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/ObjectRole.h"

#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
class Engine;
class Object;
} // namespace engine

namespace physics {

class Collider;
class Rigidbody;
struct BodyProxy;
struct ColliderProxy;

// The physics world of a running engine: the Bullet world that holds every collider
// and body of the scenes. Before each step (and before each query) it takes in what
// changed in the scene: colliders and bodies that came or went, objects moved by code,
// reparented or rescaled, changed fields. It steps Bullet once per fixed step, writes
// the poses of dynamic bodies back to their transforms, and after the fixed-step hooks
// makes the contact and trigger calls.
class PhysicsWorld final : public engine::FrameSystem {
public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The current engine's world.
  static PhysicsWorld& Current();
  // The world of the engine that holds the component's object, or nullptr when no
  // engine does (or it has no world).
  static PhysicsWorld* Of(const engine::Component& component);

  void OnPhysicsStep(double fixedDelta) override;
  void OnAfterFixedStep() override;
  void OnHierarchyChanged(const engine::HierarchyChange& change) override;

  glm::vec3 Gravity() const;
  void SetGravity(const glm::vec3& gravity);

  // Brings Bullet in line with the scene now.
  void Sync();
  // What a query needs: colliders and bodies that came or went, and objects that moved.
  // Changed fields (sizes, flags) wait for the next step; the queries read trigger
  // flags and layers from the colliders themselves. When nothing moved, came or went
  // since the last sync (the engine's count of moves is the same), there is nothing to
  // do; otherwise only the colliders and bodies of the objects the engine lists as
  // moved (Engine::NoteMoved) are placed again.
  void SyncForQuery(engine::Engine& engine);

  // Components come and go.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  // A component's memory goes (it may still be in its engine's world).
  static void ForgetCollider(Collider& collider);
  static void ForgetBody(Rigidbody& body);

  // For the queries: Bullet's world, in line with the scene (call Sync first), and the
  // collider a Bullet object stands for (`part`: the child of a body's shape).
  btCollisionWorld& CollisionWorld() { return *world; }
  // Bullet's trees of bounding boxes, for queries that walk them themselves.
  const btDbvtBroadphase& Broadphase() const { return *broadphase; }
  // The height fields in Bullet (terrain colliders with an object of their own), in the
  // order they came in: a ray looks at the ground apart from the rest.
  const std::vector<btCollisionObject*>& Grounds() const { return grounds; }
  static Collider* ColliderOf(const btCollisionObject* object, int part);
  // The order in which colliders came into the world (0 for one that is not in it).
  static std::uint64_t SerialOf(const Collider& collider);

  const ContactTracker& Contacts() const { return contacts; }
  std::size_t ColliderCount() const { return colliders.size(); }
  std::size_t BodyCount() const { return bodies.size(); }
  // How many times a collider's place was worked out: which body it moves with, whether
  // it is part of that body's shape. Only colliders that came in, were moved to another
  // parent, changed their kind, or whose body came or went are worked out again.
  std::uint64_t AttachmentsResolved() const { return attachmentsResolved; }

private:
  class PairFilter : public btOverlapFilterCallback {
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
  };

  void ResolveAttachments();
  void Resolve(ColliderProxy& proxy);
  // The collider's place is to be worked out again before the next step or query.
  void Queue(ColliderProxy& proxy);
  void QueueBelow(const engine::GameObject& object);
  void Unqueue(ColliderProxy& proxy);
  void DropDestroyedBody(BodyProxy& proxy);
  void UpdateShape(ColliderProxy& proxy);
  void UpdateOwnObject(ColliderProxy& proxy);
  void UpdateBody(BodyProxy& proxy);
  void RebuildBody(BodyProxy& proxy);
  void ApplySettings(BodyProxy& proxy);
  void PlaceBody(BodyProxy& proxy);
  // Brings one collider with an object of its own in line with its transform.
  void PlaceOwnObject(ColliderProxy& proxy);
  // Places again what is on an object that moved: its colliders and its body, or the
  // body its colliders are parts of.
  void PlaceMoved(const engine::GameObject& object);
  void PlaceAll();
  void Watch(const engine::GameObject& object);
  void WriteBack();
  void Detach(ColliderProxy& proxy);
  void AddOwnObject(ColliderProxy& proxy);
  void RemoveOwnObject(ColliderProxy& proxy);
  void AddBody(BodyProxy& proxy);
  void RemoveBodyFromBullet(BodyProxy& proxy);
  std::vector<ContactTracker::Touch> GatherTouches();
  // Where a pair of colliders' touch is in the list being gathered: an open-addressed
  // table kept between steps, its slots of older gatherings told apart by their round.
  struct TouchSlot {
    std::uint64_t serialA = 0, serialB = 0;
    std::size_t touch = 0;
    std::uint64_t round = 0;
  };
  std::vector<TouchSlot> touchSlots;
  std::uint64_t touchRound = 0;
  ColliderProxy* Find(const Collider& collider) const;
  void Forget(Collider& collider);
  void Forget(Rigidbody& body);

  std::unique_ptr<btDefaultCollisionConfiguration> configuration;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  PairFilter filter;

  std::vector<std::unique_ptr<ColliderProxy>> colliders;
  std::vector<std::unique_ptr<BodyProxy>> bodies;
  std::vector<btCollisionObject*> grounds;
  std::uint64_t serials = 0;
  std::vector<ColliderProxy*> unresolved; // in the order they were queued
  bool bodiesToRebuild = false;           // a body lost a part of its shape
  // The engine's count of moves when Bullet was last brought in line with the poses.
  std::uint64_t syncedPoses = ~std::uint64_t{0};
  std::uint64_t seenMovedDrops = 0;
  std::vector<std::shared_ptr<engine::Object*>> moved; // taken from the engine
  std::uint64_t placing = 0;                           // the query placing now
  // What is on each object in the world: its colliders, its body.
  struct OnObject {
    std::vector<ColliderProxy*> colliders;
    BodyProxy* body = nullptr;
  };
  std::unordered_map<const engine::GameObject*, OnObject> onObjects;
  void Unlist(const engine::GameObject& object, const ColliderProxy* collider, const BodyProxy* body);
  std::uint64_t attachmentsResolved = 0;
  ContactTracker contacts;
};

} // namespace physics
