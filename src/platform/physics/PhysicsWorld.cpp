/*
 * Mirrors the scene's colliders and rigidbodies into a Bullet dynamics world, steps it, and writes
 * the result back to the scene. Components that join get a proxy and wait in a queue until Sync
 * decides how they enter Bullet. A solid collider under a body becomes a part of that body's
 * compound shape, while triggers, static-only colliders and colliders without a body get a
 * collision object of their own. A physics step runs Sync, the simulation and WriteBack, then
 * turns contact points into touches for the contact tracker. Queries call SyncForQuery, which does
 * as little of this as the changes allow.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/engine/Engine.h"
#include "platform/engine/EngineService.h"
#include "platform/engine/ErrorBoundary.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/physics/BodyProxy.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderProxy.h"
#include "platform/physics/Rigidbody.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <algorithm>
#include <cmath>

namespace physics {
namespace {

// Static colliders pair only with what moves; bodies (and what follows them) with all.
constexpr int kGroupStatic = 1;
// Also used for triggers and static-only colliders that follow a body with an object of their own.
constexpr int kGroupBody = 2;
// Closer than this, two colliders touch.
constexpr float kTouchDistance = 0.01f;
// A collider below a body that moved less than this against the body stays put in its shape.
constexpr float kChildTolerance = 1e-4f;

bool IsTrigger(const ObjectRole* role) {
  return role->collider != nullptr && role->collider->trigger;
}

// A collider with its own object also has role->body set when it follows a body. It is only a
// kinematic follower, so the null collider test keeps it from counting as something that can be
// pushed.
bool IsDynamicBody(const ObjectRole* role) {
  return role->collider == nullptr && role->body != nullptr && role->body->Dynamic();
}

Pose ObjectPose(const engine::GameObject& object) {
  return Pose{object.transform.Position(), object.transform.Rotation()};
}

// The outer abs on the dot product treats q and -q as the same rotation. The dot is the cosine of
// half the angle between them, so 1e-4 lets through about 0.028 radians, or 1.6 degrees. Both
// rotations must be unit length for this to hold.
bool Near(const Pose& a, const Pose& b) {
  return glm::all(glm::lessThan(glm::abs(a.position - b.position), glm::vec3(kChildTolerance))) &&
         std::abs(std::abs(glm::dot(a.rotation, b.rotation)) - 1.0f) < kChildTolerance;
}

// How much a shape weighs in its body's centre of mass: the volume of its bounds.
float Volume(const btCollisionShape& shape) {
  btVector3 lo, hi;
  shape.getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 d = hi - lo;
  // The floor gives a flat shape some weight, so a body with at least one part never divides by a
  // zero total.
  return std::max(d.x() * d.y() * d.z(), 1e-9f);
}

// Turns an exponential decay rate into Bullet's loss per second. A drag of 1 gives 1 - e^-1, about
// 0.632, so some 37% of the speed is left after a second. Negative drag counts as none, and from
// about 6.9 upwards the result stays at 0.999.
float DampingOf(float drag) {
  // Bullet keeps (1 - damping) of the speed per second.
  return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 0.999f);
}

} // namespace

REGISTER_ENGINE_SERVICE(PhysicsWorld, engine::service_order::kPhysics);

// Runs for pairs whose bounds overlap, cheapest test first. Groups and masks settle most of what
// can be refused without looking at roles, and an object without a role is let through.
bool PhysicsWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0 ||
      (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0) {
    return false;
  }
  const auto* r0 =
      static_cast<const ObjectRole*>(static_cast<btCollisionObject*>(proxy0->m_clientObject)->getUserPointer());
  const auto* r1 =
      static_cast<const ObjectRole*>(static_cast<btCollisionObject*>(proxy1->m_clientObject)->getUserPointer());
  if (r0 == nullptr || r1 == nullptr) {
    return true;
  }
  if (r0->body == nullptr && r1->body == nullptr) {
    return false; // two static shapes never meet
  }
  // Followers carry their body in the role too, so a trigger on a body does not report that body's
  // own parts.
  if (r0->body != nullptr && r0->body == r1->body) {
    return false; // the parts of one body
  }
  // A trigger reports whatever it meets; two solids need one of them to be pushed.
  return IsTrigger(r0) || IsTrigger(r1) || IsDynamicBody(r0) || IsDynamicBody(r1);
}

// The world takes raw pointers to the four objects before it. They must be declared ahead of it in
// the class, because members are built in declaration order and destroyed in reverse.
PhysicsWorld::PhysicsWorld()
    : configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()), solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      configuration.get())) {
  world->setGravity(btVector3(0.0f, -9.81f, 0.0f));
  // Bullet stores only the pointer, so the filter has to live as long as the world uses it.
  world->getPairCache()->setOverlapFilterCallback(&filter);
  // Static shapes are only updated when they move (see UpdateOwnObject).
  world->setForceUpdateAllAabbs(false);
}

// Bullet holds raw pointers to the objects and shapes inside the proxies, so everything leaves the
// world before the two lists are cleared. The components' back pointers are reset so they do not
// point at freed proxies.
PhysicsWorld::~PhysicsWorld() {
  for (auto& p : bodies) {
    RemoveBodyFromBullet(*p);
    if (!p->gone) {
      p->rigidbody->proxy = nullptr;
    }
  }
  for (auto& p : colliders) {
    RemoveOwnObject(*p);
    p->collider->proxy = nullptr;
  }
  bodies.clear();
  colliders.clear();
}

PhysicsWorld& PhysicsWorld::Current() {
  return engine::Engine::Current().Service<PhysicsWorld>();
}

// Gives null when the component has no engine or the engine has no physics service, so callers
// must check.
PhysicsWorld* PhysicsWorld::Of(const engine::Component& component) {
  engine::Engine* engine = component.FindEngine();
  return engine != nullptr ? engine->FindService<PhysicsWorld>() : nullptr;
}

glm::vec3 PhysicsWorld::Gravity() const {
  return ToGlm(world->getGravity());
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  world->setGravity(ToBullet(gravity));
  for (auto& p : bodies) {
    if (p->body && p->gravity) {
      p->body->setGravity(ToBullet(gravity));
    }
  }
}

// ---- components come and go ----

void PhysicsWorld::Add(Collider& collider) {
  if (collider.proxy != nullptr) {
    return;
  }
  auto proxy = std::make_unique<ColliderProxy>();
  proxy->collider = &collider;
  // Serials rise with each component added. GatherTouches orders the two colliders of a pair by
  // them, which gives a pair the same key however Bullet lists it.
  proxy->serial = ++serials;
  proxy->role.collider = proxy.get();
  collider.proxy = proxy.get();
  // This index leads from a moved object straight to its proxies, which is what PlaceMoved relies
  // on.
  onObjects[&collider.Owner()].colliders.push_back(proxy.get());
  Watch(collider.Owner());
  colliders.push_back(std::move(proxy));
  // Nothing enters Bullet here. The next Sync looks for a body above the collider, builds the
  // shape and then adds it.
  Queue(*colliders.back());
}

void PhysicsWorld::Remove(Collider& collider) {
  ColliderProxy* proxy = collider.proxy;
  if (proxy == nullptr) {
    return;
  }
  // Taken before Detach clears the link to the body, because the exit calls at the end still need
  // it.
  Rigidbody* body = collider.AttachedRigidbody();
  Detach(*proxy);
  // The queue holds raw pointers, so the proxy must be off it before it is freed.
  Unqueue(*proxy);
  Unlist(collider.Owner(), proxy, nullptr);
  // Frees the proxy. The search result is not compared with end(), so each proxy that a collider
  // points to must be in this list.
  colliders.erase(std::find_if(colliders.begin(), colliders.end(), [&](const auto& p) { return p.get() == proxy; }));
  collider.proxy = nullptr;
  // Out of the world first, so that what the exit calls ask of the world no longer sees it.
  contacts.Leave(collider, body);
}

void PhysicsWorld::Add(Rigidbody& body) {
  if (body.proxy != nullptr) {
    return;
  }
  auto proxy = std::make_unique<BodyProxy>();
  proxy->rigidbody = &body;
  proxy->serial = ++serials;
  proxy->role.body = proxy.get();
  body.proxy = proxy.get();
  onObjects[&body.Owner()].body = proxy.get();
  Watch(body.Owner());
  bodies.push_back(std::move(proxy));
  // The colliders on its object and below may move with it now.
  QueueBelow(body.Owner());
}

void PhysicsWorld::Remove(Rigidbody& body) {
  BodyProxy* proxy = body.proxy;
  if (proxy == nullptr) {
    return;
  }
  // Once the body is out, the Detach calls below find inBullet false and do not remove it a second
  // time. The colliders must all let go of the proxy before it is erased.
  RemoveBodyFromBullet(*proxy);
  // Its colliders stand still from now on, or join a body further up.
  for (auto& p : colliders) {
    if (p->role.body == proxy) {
      Detach(*p);
      Queue(*p);
    }
  }
  Unlist(body.Owner(), nullptr, proxy);
  bodies.erase(std::find_if(bodies.begin(), bodies.end(), [&](const auto& p) { return p.get() == proxy; }));
  body.proxy = nullptr;
}

void PhysicsWorld::ForgetCollider(Collider& collider) {
  if (PhysicsWorld* world = Of(collider)) {
    world->Forget(collider);
  }
}

void PhysicsWorld::ForgetBody(Rigidbody& body) {
  if (PhysicsWorld* world = Of(body)) {
    world->Forget(body);
  }
}

// Differs from Remove in its dealings with the contact tracker: it calls Forget instead of Leave,
// does so first, and does so even if the collider has no proxy.
void PhysicsWorld::Forget(Collider& collider) {
  contacts.Forget(collider);
  if (ColliderProxy* proxy = collider.proxy) {
    Detach(*proxy);
    Unqueue(*proxy);
    Unlist(collider.Owner(), proxy, nullptr);
    colliders.erase(std::find_if(colliders.begin(), colliders.end(), [&](const auto& p) { return p.get() == proxy; }));
    collider.proxy = nullptr;
  }
}

void PhysicsWorld::Forget(Rigidbody& body) {
  Remove(body);
}

// A compound's child index is also the index into the body's children, because RebuildBody adds
// them in that order. With three children, part 1 gives children[1] and part -1 gives null. With a
// single child the answer is clear whatever the index says.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int part) {
  const auto* role = static_cast<const ObjectRole*>(object->getUserPointer());
  if (role == nullptr) {
    return nullptr;
  }
  if (role->collider != nullptr) {
    return role->collider->collider;
  }
  if (role->body != nullptr) {
    const auto& children = role->body->children;
    if (part >= 0 && static_cast<std::size_t>(part) < children.size()) {
      return children[static_cast<std::size_t>(part)]->collider;
    }
    if (children.size() == 1) {
      return children.front()->collider;
    }
  }
  return nullptr;
}

// Zero stands for a collider that has no proxy.
std::uint64_t PhysicsWorld::SerialOf(const Collider& collider) {
  return collider.proxy != nullptr ? collider.proxy->serial : 0;
}

// ---- Bullet objects in and out ----

void PhysicsWorld::Detach(ColliderProxy& proxy) {
  // A compound part has no object of its own in Bullet, so leaving means changing the body. Its
  // compound is out of date from here on and must not return to the world until RebuildBody has
  // made a new one.
  if (proxy.inCompound && proxy.role.body != nullptr) {
    BodyProxy& body = *proxy.role.body;
    // The body's shape still points at this collider's shape: take the body out now.
    RemoveBodyFromBullet(body);
    body.children.erase(std::remove(body.children.begin(), body.children.end(), &proxy), body.children.end());
    body.rebuild = true;
    bodiesToRebuild = true; // the next query puts the body back together first
  }
  // Does nothing for a compound part. Afterwards the proxy belongs to no body, and callers that
  // keep it queue it or assign its new place themselves.
  RemoveOwnObject(proxy);
  proxy.inCompound = false;
  proxy.role.body = nullptr;
}

void PhysicsWorld::AddOwnObject(ColliderProxy& proxy) {
  // The object is kept when the collider leaves the world and reused when it returns, so
  // everything below is set again each time.
  if (!proxy.object) {
    proxy.object = std::make_unique<btCollisionObject>();
  }
  btCollisionObject& object = *proxy.object;
  object.setCollisionShape(proxy.shape.shape.get());
  object.setWorldTransform(ToBullet(proxy.pose));
  object.setInterpolationWorldTransform(object.getWorldTransform());
  object.setUserPointer(&proxy.role);
  // A follower is kinematic because its body carries it around. Without a body it is static.
  int flags = proxy.role.body != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (proxy.trigger) {
    flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  }
  object.setCollisionFlags(flags);
  if (proxy.role.body != nullptr) {
    world->addCollisionObject(&object, kGroupBody, kGroupStatic | kGroupBody);
    object.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    world->addCollisionObject(&object, kGroupStatic, kGroupBody);
    // Never stepped, never woken: its bounds change only when it is moved.
    object.forceActivationState(ISLAND_SLEEPING);
  }
  // Terrain objects are listed separately while they are in the world. RemoveOwnObject takes them
  // off again, so the list holds no pointer to an object that has left.
  if (object.getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE) {
    grounds.push_back(&object);
  }
  proxy.inBullet = true;
}

void PhysicsWorld::RemoveOwnObject(ColliderProxy& proxy) {
  if (proxy.inBullet) {
    grounds.erase(std::remove(grounds.begin(), grounds.end(), proxy.object.get()), grounds.end());
    world->removeCollisionObject(proxy.object.get());
    proxy.inBullet = false;
  }
}

void PhysicsWorld::AddBody(BodyProxy& proxy) {
  btRigidBody& body = *proxy.body;
  body.setUserPointer(&proxy.role);
  // A body without parts gets mask 0, so the filter refuses every pair with it. It still falls and
  // moves like any other body.
  world->addRigidBody(&body, kGroupBody, proxy.children.empty() ? 0 : kGroupStatic | kGroupBody);
  // Must follow addRigidBody, which gives a moving body the world's gravity and would undo a
  // body's choice to have none.
  body.setGravity(proxy.gravity ? world->getGravity() : btVector3(0, 0, 0));
  body.forceActivationState(DISABLE_DEACTIVATION);
  proxy.inBullet = true;
}

// The inBullet flag makes repeated calls harmless, so callers take a body out without asking
// whether it is in.
void PhysicsWorld::RemoveBodyFromBullet(BodyProxy& proxy) {
  if (proxy.inBullet) {
    world->removeRigidBody(proxy.body.get());
    proxy.inBullet = false;
  }
}

// ---- keeping Bullet in line with the scene ----

void PhysicsWorld::Queue(ColliderProxy& proxy) {
  // The flag keeps a proxy from being listed twice, however many changes touch it before the next
  // Sync.
  if (!proxy.queued) {
    proxy.queued = true;
    unresolved.push_back(&proxy);
  }
}

void PhysicsWorld::QueueBelow(const engine::GameObject& object) {
  for (Collider* collider : object.GetComponentsInChildren<Collider>(engine::Search::IncludeInactive)) {
    // Colliders without a proxy have not joined the world and are passed over.
    if (collider->proxy != nullptr) {
      Queue(*collider->proxy);
    }
  }
}

void PhysicsWorld::Unqueue(ColliderProxy& proxy) {
  if (proxy.queued) {
    proxy.queued = false;
    unresolved.erase(std::remove(unresolved.begin(), unresolved.end(), &proxy), unresolved.end());
  }
}

void PhysicsWorld::OnHierarchyChanged(const engine::HierarchyChange& change) {
  if (change.kind == engine::HierarchyChangeKind::Reparented) {
    // Under another parent, a collider may find another body above it.
    QueueBelow(*change.object);
  }
}

// The order matters. Destroyed bodies go first so their colliders can be attached anew,
// attachments come before shapes, and bodies come last because RebuildBody needs the final parts
// and their shapes.
void PhysicsWorld::Sync() {
  // These values are compared with the copies taken at the last Resolve, so a change is found here
  // without the collider having to report it.
  for (const auto& p : colliders) {
    if (!p->gone && (p->collider->IsDestroyed() || p->collider->isTrigger != p->trigger ||
                     p->collider->StaticOnly() != p->staticOnly)) {
      Queue(*p);
    }
  }
  for (const auto& b : bodies) {
    if (!b->gone && b->rigidbody->IsDestroyed()) {
      DropDestroyedBody(*b);
    }
  }
  if (!unresolved.empty()) {
    ResolveAttachments();
  }
  // Cleared ahead of the loops because the last one rebuilds every body still marked, including
  // those that UpdateShape marks on the way.
  bodiesToRebuild = false;
  for (auto& b : bodies) {
    if (!b->gone) {
      ApplySettings(*b);
    }
  }
  for (auto& p : colliders) {
    if (!p->gone) {
      UpdateShape(*p);
      if (!p->inCompound) {
        UpdateOwnObject(*p);
      }
    }
  }
  for (auto& b : bodies) {
    if (!b->gone) {
      UpdateBody(*b);
    }
  }
}

// Takes one of four ways: return at once, run a full Sync when something came or went, look at
// everything when the list of moves is incomplete, or place only the objects on that list.
void PhysicsWorld::SyncForQuery(engine::Engine& engine) {
  const std::uint64_t poseChanges = engine.PoseChanges();
  if (poseChanges == syncedPoses && unresolved.empty() && !bodiesToRebuild) {
    return; // nothing moved, came or went since
  }
  // Fetched before choosing a path, so moves that a full Sync covers do not linger for the next
  // query.
  engine.TakeMoved(moved);
  if (!unresolved.empty() || bodiesToRebuild) {
    Sync();
  } else if (engine.MovedDrops() != seenMovedDrops) {
    PlaceAll(); // the list of what moved was dropped: look at everything
  } else {
    // A new round number lets PlaceMoved place each body once, even when several of its parts are
    // on the list.
    ++placing;
    for (const auto& cell : moved) {
      // A cell can be null and is then skipped. The cast below requires that the list holds
      // nothing but game objects.
      if (const engine::Object* object = *cell) {
        PlaceMoved(static_cast<const engine::GameObject&>(*object));
      }
    }
  }
  moved.clear();
  seenMovedDrops = engine.MovedDrops();
  // Stores the count read at the start, so a pose changed during this work still triggers the next
  // query.
  syncedPoses = poseChanges;
}

void PhysicsWorld::PlaceOwnObject(ColliderProxy& p) {
  const engine::Transform& transform = p.collider->GetTransform();
  const std::uint64_t version = transform.Version();
  if (version == p.seenVersion) {
    return;
  }
  // The version can change while the matrix stays equal, and then only the version is noted. On a
  // real move seenVersion is left alone here, because UpdateOwnObject returns early once it
  // matches.
  if (transform.LocalToWorld() != p.seenMatrix) {
    UpdateShape(p); // the scale may have changed with it
    UpdateOwnObject(p);
  } else {
    p.seenVersion = version;
  }
}

// Compound parts have no object to place, so they are reached through PlaceBody of the body that
// holds them.
void PhysicsWorld::PlaceAll() {
  for (auto& p : colliders) {
    if (!p->gone && !p->inCompound && !p->collider->IsDestroyed()) {
      PlaceOwnObject(*p);
    }
  }
  for (auto& b : bodies) {
    if (!b->gone && b->body && !b->rebuild) {
      PlaceBody(*b);
    }
  }
}

void PhysicsWorld::PlaceMoved(const engine::GameObject& object) {
  const auto found = onObjects.find(&object);
  if (found == onObjects.end()) {
    return;
  }
  auto place = [this](BodyProxy* b) {
    // PlaceBody needs an existing body with an up-to-date compound, hence the tests for body and
    // rebuild. The stamp stops a second visit in the same round.
    if (b != nullptr && !b->gone && b->body && !b->rebuild && b->placedBy != placing) {
      b->placedBy = placing;
      PlaceBody(*b);
    }
  };
  for (ColliderProxy* p : found->second.colliders) {
    if (p->gone || p->collider->IsDestroyed()) {
      continue;
    }
    if (p->inCompound) {
      place(p->role.body); // a part moved within its body
    } else {
      PlaceOwnObject(*p);
    }
  }
  place(found->second.body);
}

void PhysicsWorld::Watch(const engine::GameObject& object) {
  object.transform.Watch();
}

void PhysicsWorld::Unlist(const engine::GameObject& object, const ColliderProxy* collider, const BodyProxy* body) {
  const auto found = onObjects.find(&object);
  if (found == onObjects.end()) {
    return;
  }
  OnObject& on = found->second;
  if (collider != nullptr) {
    on.colliders.erase(std::remove(on.colliders.begin(), on.colliders.end(), collider), on.colliders.end());
  }
  // Clears the slot only if it still holds this body, so a different body listed for the object
  // stays.
  if (body != nullptr && on.body == body) {
    on.body = nullptr;
  }
  // An empty entry is dropped, so no key is left behind for an object that may later be freed.
  if (on.colliders.empty() && on.body == nullptr) {
    onObjects.erase(found);
  }
}

void PhysicsWorld::DropDestroyedBody(BodyProxy& proxy) {
  // Destroyed: out of Bullet now, its record goes when the engine removes it. Its
  // colliders stand still or join a body further up.
  RemoveBodyFromBullet(proxy);
  for (auto& p : colliders) {
    if (p->role.body == &proxy) {
      Detach(*p);
      Queue(*p);
    }
  }
  // From here on the sync and write-back loops skip the record, and Resolve no longer attaches
  // colliders to it.
  proxy.gone = true;
}

void PhysicsWorld::ResolveAttachments() {
  // Resolving one may not queue another, but take the list out first all the same.
  std::vector<ColliderProxy*> work;
  work.swap(unresolved);
  for (ColliderProxy* p : work) {
    // Cleared before resolving, otherwise Queue would ignore the proxy from now on.
    p->queued = false;
    if (!p->gone) {
      Resolve(*p);
    }
  }
}

void PhysicsWorld::Resolve(ColliderProxy& proxy) {
  ++attachmentsResolved;
  Collider& collider = *proxy.collider;
  if (collider.IsDestroyed()) {
    Detach(proxy);
    proxy.gone = true;
    return;
  }
  // The nearest Rigidbody on the object or above it carries the collider, if it is
  // in the world.
  BodyProxy* body = nullptr;
  for (const engine::GameObject* o = &collider.Owner(); o != nullptr; o = o->Parent()) {
    if (const Rigidbody* rb = o->GetComponent<Rigidbody>()) {
      if (rb->proxy != nullptr && !rb->proxy->gone) {
        body = rb->proxy;
      }
      // Stops at the nearest Rigidbody even if it is not in the world. The collider then stands
      // alone and does not attach to a body further up.
      break;
    }
  }
  const bool trigger = collider.isTrigger;
  const bool staticOnly = collider.StaticOnly();
  // Only a solid collider that is able to move is merged into the body. A trigger under a body
  // keeps its own object and follows it as kinematic.
  const bool compound = body != nullptr && !trigger && !staticOnly;
  if (body != proxy.role.body || compound != proxy.inCompound || trigger != proxy.trigger ||
      staticOnly != proxy.staticOnly) {
    // Detach works from the old body and the old inCompound flag, so it has to run before they are
    // overwritten.
    Detach(proxy);
    proxy.role.body = body;
    proxy.trigger = trigger;
    proxy.staticOnly = staticOnly;
    proxy.inCompound = compound;
    if (compound) {
      body->rebuild = true;
      // The body waits outside Bullet with its old compound until UpdateBody rebuilds it at the
      // end of the same Sync.
      RemoveBodyFromBullet(*body);
    } else if (body != nullptr && staticOnly) {
      engine::Log::Warning(std::string(collider.TypeName()) + " on " + collider.Owner().Path() +
                           " cannot move with a body: it follows it without pushing anything");
    }
  }
}

// Compares in two stages. An equal matrix and equal numbers end it at once; otherwise the scale
// decides, since moving an object by one unit changes its matrix but not its shape. A failed build
// counts as a result and is not tried again until the numbers or the scale change.
void PhysicsWorld::UpdateShape(ColliderProxy& proxy) {
  const Collider& collider = *proxy.collider;
  const ShapeParams params = collider.Params();
  const glm::mat4& matrix = collider.GetTransform().LocalToWorld();
  if (params == proxy.params && matrix == proxy.shapeMatrix && (proxy.shape || proxy.shapeFailed)) {
    return; // neither the numbers nor the object changed
  }
  proxy.shapeMatrix = matrix;
  const glm::vec3 scale = collider.ShapeScale();
  const bool same = params == proxy.params && scale == proxy.scale;
  if (same && (proxy.shape || proxy.shapeFailed)) {
    return;
  }
  proxy.params = params;
  proxy.scale = scale;
  BuiltShape fresh;
  proxy.shapeFailed =
      !engine::Guarded(&collider, "making its physics shape", [&] { collider.BuildShape(scale, fresh); });
  // A build that failed may have left something half made. With an empty shape, the collider is
  // kept out of Bullet and out of its body's compound.
  if (proxy.shapeFailed) {
    fresh.Reset();
  }
  // The old shape leaves Bullet before it goes.
  if (proxy.inCompound && proxy.role.body != nullptr) {
    // The compound points at the child's shape without owning it, so the body must be out before
    // that shape is replaced below.
    RemoveBodyFromBullet(*proxy.role.body);
    proxy.role.body->rebuild = true;
  }
  RemoveOwnObject(proxy);
  proxy.shape = std::move(fresh);
}

void PhysicsWorld::UpdateOwnObject(ColliderProxy& proxy) {
  if (!proxy.shape) {
    RemoveOwnObject(proxy);
    return;
  }
  const engine::Transform& transform = proxy.collider->GetTransform();
  const std::uint64_t version = transform.Version();
  // The inBullet test matters when UpdateShape has just swapped the shape: the object was taken
  // out and must be added again although it has not moved.
  if (proxy.inBullet && version == proxy.seenVersion) {
    return; // the object has not moved since
  }
  proxy.seenVersion = version;
  const glm::mat4& matrix = transform.LocalToWorld();
  const bool moved = matrix != proxy.seenMatrix;
  if (moved || !proxy.inBullet) {
    proxy.seenMatrix = matrix;
    proxy.pose = proxy.collider->ShapePose();
  }
  if (!proxy.inBullet) {
    AddOwnObject(proxy);
  } else if (moved) {
    proxy.object->setWorldTransform(ToBullet(proxy.pose));
    proxy.object->setInterpolationWorldTransform(proxy.object->getWorldTransform());
    // Needed because the world is set not to refresh all bounds, and a sleeping static object
    // would otherwise be found where it used to be.
    world->updateSingleAabb(proxy.object.get());
  }
}

// Compares each setting with the copy in the proxy and passes on only what differs. RebuildBody
// uses this by planting values that cannot match.
void PhysicsWorld::ApplySettings(BodyProxy& proxy) {
  const Rigidbody& rb = *proxy.rigidbody;
  if (!proxy.body) {
    return; // made in RebuildBody, which takes the settings in
  }
  btRigidBody& body = *proxy.body;
  // Bullet treats zero mass as immovable, so a dynamic body keeps at least a tiny one.
  const float mass = std::max(rb.mass, 1e-4f);
  if (rb.isKinematic != proxy.kinematic || mass != proxy.mass) {
    const bool switched = rb.isKinematic != proxy.kinematic;
    const bool wasIn = proxy.inBullet;
    // Bullet sorts bodies into static and moving as they are added, so mass and flags change while
    // the body is out. During RebuildBody it is already out, wasIn is false, and the caller adds
    // it.
    RemoveBodyFromBullet(proxy);
    proxy.kinematic = rb.isKinematic;
    proxy.mass = mass;
    if (proxy.kinematic) {
      body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body.setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
      body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
      btVector3 inertia(0, 0, 0);
      if (proxy.children.empty()) {
        // An empty shape has no extent to work out inertia from, so a stand-alone value is used. A
        // mass of 2 gives 0.2 about each axis.
        inertia = btVector3(1, 1, 1) * (0.1f * mass);
      } else {
        body.getCollisionShape()->calculateLocalInertia(mass, inertia);
      }
      body.setMassProps(mass, inertia);
    }
    body.updateInertiaTensor();
    if (switched) {
      // Frozen or released where the scene has it now, at rest.
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
      body.setInterpolationWorldTransform(body.getWorldTransform());
    }
    if (wasIn) {
      AddBody(proxy);
    }
  }
  if (rb.useGravity != proxy.gravity) {
    proxy.gravity = rb.useGravity;
    body.setGravity(proxy.gravity ? world->getGravity() : btVector3(0, 0, 0));
  }
  if (rb.drag != proxy.drag || rb.angularDrag != proxy.angularDrag) {
    proxy.drag = rb.drag;
    proxy.angularDrag = rb.angularDrag;
    body.setDamping(DampingOf(rb.drag), DampingOf(rb.angularDrag));
  }
  if (rb.freezeRotation != proxy.freezeRotation) {
    proxy.freezeRotation = rb.freezeRotation;
    // A zero factor stops torques from turning the body, but a spin it already has would go on, so
    // that is cleared too.
    body.setAngularFactor(proxy.freezeRotation ? 0.0f : 1.0f);
    if (proxy.freezeRotation) {
      body.setAngularVelocity(btVector3(0, 0, 0));
    }
  }
}

void PhysicsWorld::RebuildBody(BodyProxy& proxy) {
  RemoveBodyFromBullet(proxy);
  Rigidbody& rb = *proxy.rigidbody;
  const engine::GameObject& owner = rb.Owner();
  const Pose frame = ObjectPose(owner);
  const Pose toLocal = frame.Inverse();

  // Its parts, in the order they came into the world.
  proxy.children.clear();
  for (auto& p : colliders) {
    // A collider whose shape is missing is left out and so adds nothing to the centre of mass.
    if (!p->gone && p->role.body == &proxy && p->inCompound && p->shape) {
      proxy.children.push_back(p.get());
    }
  }
  glm::vec3 weighted(0.0f);
  float total = 0.0f;
  // All ones serves as a version not seen yet, here and on each child, so the next PlaceBody
  // checks the parts afresh.
  proxy.partsVersion = ~std::uint64_t{0};
  for (ColliderProxy* child : proxy.children) {
    child->seenVersion = ~std::uint64_t{0};
    child->pose = child->collider->ShapePose();
    child->local = toLocal * child->pose;
    const float volume = Volume(*child->shape.shape);
    // Weights each part's position by its volume. A part of volume 1 at x = 0 and one of volume 2
    // at x = 3 put the centre at (0 + 6) / 3 = 2.
    weighted += child->local.position * volume;
    total += volume;
  }
  proxy.centerOfMass = total > 0.0f ? weighted / total : glm::vec3(0.0f);

  std::unique_ptr<btCollisionShape> shape;
  if (proxy.children.empty()) {
    shape = std::make_unique<btEmptyShape>();
  } else {
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(proxy.children.size()));
    for (ColliderProxy* child : proxy.children) {
      // Bullet takes a body's origin as its centre of mass, so the parts are shifted by it. In a
      // body with its centre at x = 2, parts at 0 and 3 end up at -2 and 1.
      compound->addChildShape(ToBullet(Pose{child->local.position - proxy.centerOfMass, child->local.rotation}),
                              child->shape.shape.get());
    }
    shape = std::move(compound);
  }
  const bool fresh = !proxy.body;
  if (fresh) {
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape.get());
    proxy.body = std::make_unique<btRigidBody>(info);
    proxy.kinematic = !rb.isKinematic; // makes ApplySettings set every value
    proxy.mass = -1.0f;
    proxy.gravity = !rb.useGravity;
    proxy.drag = -1.0f;
    proxy.angularDrag = -1.0f;
    proxy.freezeRotation = !rb.freezeRotation;
  } else {
    // The body is given the new shape before the old one is freed a few lines down.
    proxy.body->setCollisionShape(shape.get());
    // Only the mass is made to differ, so unless isKinematic changed as well, ApplySettings does
    // not see a switch and the body keeps its speed through a rebuild.
    proxy.mass = -1.0f; // inertia follows the new shape
  }
  proxy.shape = std::move(shape); // the old one is out of Bullet already
  // Bullet's transform is that of the centre of mass, so the object's pose is shifted by it here
  // and shifted back in WriteBack.
  const btTransform start = ToBullet(frame * Pose{proxy.centerOfMass, glm::quat(1, 0, 0, 0)});
  proxy.body->setWorldTransform(start);
  proxy.body->setInterpolationWorldTransform(start);
  proxy.seenPose = frame;
  ApplySettings(proxy);
  AddBody(proxy);
  proxy.rebuild = false;

  // Velocities and force set before the body existed were kept on the component and are handed
  // over once. A kinematic body discards them.
  if (fresh) {
    btRigidBody& body = *proxy.body;
    if (!proxy.kinematic) {
      body.setLinearVelocity(ToBullet(rb.pendingVelocity));
      body.setAngularVelocity(ToBullet(rb.pendingAngularVelocity));
      body.applyCentralForce(ToBullet(rb.pendingForce));
    }
    rb.pendingVelocity = rb.pendingAngularVelocity = rb.pendingForce = glm::vec3(0.0f);
  }
}

void PhysicsWorld::UpdateBody(BodyProxy& proxy) {
  if (proxy.rebuild || !proxy.body) {
    RebuildBody(proxy);
  } else if (!proxy.inBullet) {
    AddBody(proxy);
  }
  PlaceBody(proxy);
}

// Requires a body whose compound is current. It first refreshes parts that moved against the body,
// then moves the body itself if the scene did. The centre of mass and inertia stay as RebuildBody
// left them.
void PhysicsWorld::PlaceBody(BodyProxy& proxy) {
  Rigidbody& rb = *proxy.rigidbody;
  btRigidBody& body = *proxy.body;
  const engine::GameObject& owner = rb.Owner();
  const Pose frame = ObjectPose(owner);
  const Pose com{proxy.centerOfMass, glm::quat(1, 0, 0, 0)};

  // Parts on objects below the body's own that moved against it.
  if (!proxy.children.empty()) {
    // The cast holds because RebuildBody makes a compound whenever there are children.
    auto* compound = static_cast<btCompoundShape*>(proxy.shape.get());
    const Pose toLocal = frame.Inverse();
    const std::uint64_t ownerVersion = owner.transform.Version();
    const bool ownerStill = ownerVersion == proxy.partsVersion;
    proxy.partsVersion = ownerVersion;
    bool changed = false;
    for (std::size_t i = 0; i < proxy.children.size(); ++i) {
      ColliderProxy& child = *proxy.children[i];
      if (&child.collider->Owner() == &owner) {
        continue; // fixed in the body's frame (its shape numbers are watched)
      }
      const std::uint64_t childVersion = child.collider->GetTransform().Version();
      // A part's place in the body depends on both objects, so its version alone is not enough: a
      // body that moved under a still part changes it too.
      if (ownerStill && childVersion == child.seenVersion) {
        continue; // neither the body nor the part moved
      }
      child.seenVersion = childVersion;
      const Pose local = toLocal * child.collider->ShapePose();
      if (!Near(local, child.local)) {
        child.local = local;
        // The false puts off recomputing the compound's bounds, which is then done once after the
        // loop.
        compound->updateChildTransform(static_cast<int>(i),
                                       ToBullet(Pose{local.position - proxy.centerOfMass, local.rotation}), false);
        changed = true;
      }
    }
    if (changed) {
      compound->recalculateLocalAabb();
    }
  }

  if (proxy.kinematic && (rb.moveTarget || rb.turnTarget)) {
    // Moved over the step: Bullet works out the speed it pushes with.
    const Pose target{rb.moveTarget.value_or(frame.position), rb.turnTarget.value_or(frame.rotation)};
    body.setWorldTransform(ToBullet(target * com));
    return;
  }
  // WriteBack stores the pose it wrote, so a difference here means the scene moved the object and
  // not the simulation.
  if (!(frame == proxy.seenPose)) {
    // Code put the object somewhere else: the body is there at once.
    const btTransform placed = ToBullet(frame * com);
    body.setWorldTransform(placed);
    // Bullet derives a kinematic body's speed from the gap between these two transforms. Setting
    // both makes a jump carry no speed, while the target branch above sets only the first.
    body.setInterpolationWorldTransform(placed);
    if (proxy.inBullet) {
      world->updateSingleAabb(&body);
    }
    proxy.seenPose = frame;
  }
}

void PhysicsWorld::WriteBack() {
  for (auto& p : bodies) {
    if (p->gone || !p->inBullet || p->rigidbody->IsDestroyed()) {
      continue;
    }
    Rigidbody& rb = *p->rigidbody;
    engine::Transform& transform = rb.Owner().transform;
    // For a kinematic body the scene leads. Only targets are written to the object, and they are
    // used up by this one step.
    if (p->kinematic) {
      if (rb.moveTarget || rb.turnTarget) {
        if (rb.moveTarget) {
          transform.SetPosition(*rb.moveTarget);
        }
        if (rb.turnTarget) {
          transform.SetRotation(*rb.turnTarget);
        }
        rb.moveTarget.reset();
        rb.turnTarget.reset();
        p->seenPose = ObjectPose(rb.Owner());
      }
      continue;
    }
    // Goes back from the centre of mass to the object's origin. With the centre at (0, 1, 0) and
    // an unrotated body at height 5, the object lands at height 4.
    const Pose pose = ToPose(p->body->getWorldTransform()) * Pose{-p->centerOfMass, glm::quat(1, 0, 0, 0)};
    transform.SetPosition(pose.position);
    transform.SetRotation(pose.rotation);
    // Read back from the transform, not copied from pose, so that any rounding in the setter is
    // not taken for a move by PlaceBody.
    p->seenPose = ObjectPose(rb.Owner());
  }
}

// ---- stepping and contacts ----

void PhysicsWorld::OnPhysicsStep(double fixedDelta) {
  Sync();
  // How fast things move into each other is told from before the step resolves it.
  for (auto& p : bodies) {
    p->velocityBefore = p->body ? ToGlm(p->body->getLinearVelocity()) : glm::vec3(0.0f);
  }
  // With zero substeps Bullet makes one step of exactly this length and does no dividing or
  // interpolating of its own.
  world->stepSimulation(static_cast<btScalar>(fixedDelta), 0);
  WriteBack();
  // Bullet leaves the bounds where the step began; queries until the next step need
  // them where the bodies are now.
  world->updateAabbs();
}

void PhysicsWorld::OnAfterFixedStep() {
  contacts.Update(GatherTouches());
}

// Merges Bullet's contact points into one touch per pair of colliders. Two bodies with several
// parts share a manifold, so the pair is looked up for each point in a hash table kept between
// calls.
std::vector<ContactTracker::Touch> PhysicsWorld::GatherTouches() {
  std::vector<ContactTracker::Touch> touches;
  const int manifolds = dispatcher->getNumManifolds();
  // Room for twice as many pairs as there are points, at most: the table never fills.
  std::size_t points = 0;
  for (int m = 0; m < manifolds; ++m) {
    points += static_cast<std::size_t>(dispatcher->getManifoldByIndexInternal(m)->getNumContacts());
  }
  // The size is a power of two so that a mask can replace the modulo. 100 points need 200 slots
  // and get 256. The table only grows, and with no points it is never indexed.
  if (touchSlots.size() < 2 * points) {
    std::size_t size = 64;
    while (size < 2 * points) {
      size *= 2;
    }
    touchSlots.assign(size, TouchSlot{});
    touchRound = 0;
  }
  // Raising the round makes entries from earlier calls count as free, which saves wiping the table
  // each step.
  ++touchRound;
  // The touch of a pair, made with `make` the first time the pair comes up.
  auto touchOf = [this, &touches](std::uint64_t a, std::uint64_t b, auto&& make) -> ContactTracker::Touch& {
    const std::size_t mask = touchSlots.size() - 1;
    std::size_t slot = static_cast<std::size_t>((a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full)) & mask;
    // Steps to the next slot until it finds the pair or a free one. It ends because there are
    // never more pairs than points, so at least half the slots are free.
    for (;; slot = (slot + 1) & mask) {
      TouchSlot& s = touchSlots[slot];
      if (s.round != touchRound) {
        // Stores an index, since the vector may move its elements as it grows. For the same reason
        // the returned reference holds only until the next touch is added.
        s = TouchSlot{a, b, touches.size(), touchRound};
        touches.push_back(make());
        return touches.back();
      }
      if (s.serialA == a && s.serialB == b) {
        return touches[s.touch];
      }
    }
  };
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
    for (int k = 0; k < manifold->getNumContacts(); ++k) {
      const btManifoldPoint& point = manifold->getContactPoint(k);
      // Bullet also keeps points that are still apart. A gap of 0.02 is skipped, while an overlap,
      // which has a negative distance, passes.
      if (point.getDistance() > kTouchDistance) {
        continue;
      }
      Collider* c0 = ColliderOf(manifold->getBody0(), point.m_index0);
      Collider* c1 = ColliderOf(manifold->getBody1(), point.m_index1);
      if (c0 == nullptr || c1 == nullptr || c0 == c1 || c0->IsDestroyed() || c1->IsDestroyed() ||
          c0->proxy == nullptr || c1->proxy == nullptr) {
        continue;
      }
      const ColliderProxy& p0 = *c0->proxy;
      const ColliderProxy& p1 = *c1->proxy;
      const bool trigger = p0.trigger || p1.trigger;
      auto dynamicPart = [](const ColliderProxy& p) {
        // Requires inCompound so that a static-only follower does not count as dynamic, although
        // its body may be.
        return p.inCompound && p.role.body != nullptr && p.role.body->Dynamic();
      };
      if (!trigger && !dynamicPart(p0) && !dynamicPart(p1)) {
        continue;
      }
      // The lower serial is always a. Serials 7 and 3 give the key (3, 7) whichever body Bullet
      // puts first, so all points of a pair land in one touch.
      const bool firstIsA = p0.serial < p1.serial;
      const auto key = firstIsA ? std::make_pair(p0.serial, p1.serial) : std::make_pair(p1.serial, p0.serial);
      ContactTracker::Touch& touch = touchOf(key.first, key.second, [&] {
        ContactTracker::Touch touch;
        touch.a = firstIsA ? c0 : c1;
        touch.b = firstIsA ? c1 : c0;
        touch.serialA = key.first;
        touch.serialB = key.second;
        touch.trigger = trigger;
        auto velocityOf = [](const ColliderProxy& p) {
          return p.role.body != nullptr ? p.role.body->velocityBefore : glm::vec3(0.0f);
        };
        const glm::vec3 va = velocityOf(firstIsA ? p0 : p1);
        const glm::vec3 vb = velocityOf(firstIsA ? p1 : p0);
        // The velocity of b as seen from a, using the linear speed of each body from before the
        // step. A collider without a body counts as still.
        touch.relativeVelocity = vb - va;
        return touch;
      });
      // A trigger touch carries no points and no impulse.
      if (trigger) {
        continue;
      }
      // Bullet's normal points from body 1 to body 0.
      const glm::vec3 normal = ToGlm(point.m_normalWorldOnB) * (firstIsA ? 1.0f : -1.0f);
      ContactPoint contact;
      // Each side has its own surface point, so the middle between them is reported.
      contact.point = 0.5f * (ToGlm(point.getPositionWorldOnA()) + ToGlm(point.getPositionWorldOnB()));
      contact.normal = normal;
      contact.separation = point.getDistance();
      contact.thisCollider = touch.a;
      contact.otherCollider = touch.b;
      touch.points.push_back(contact);
      // Sums the impulses of all the pair's points as vectors, in the same direction as the
      // normals.
      touch.impulse += normal * point.getAppliedImpulse();
    }
  }
  return touches;
}

} // namespace physics
