#include "platform/physics/Physics.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BodyProxy.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderProxy.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace physics {
namespace {

// Rays longer than this are cut here.
constexpr float kFarthest = 100000.0f;

bool Accepts(const Collider* c, std::uint32_t layerMask, bool includeTriggers) {
  if (c == nullptr || !c->InWorld() || (c->isTrigger && !includeTriggers)) {
    return false;
  }
  return (Physics::LayerBit(c->Owner().layer) & layerMask) != 0;
}

bool OwnedBy(const engine::GameObject& object, const engine::GameObject* ignore) {
  return ignore != nullptr && (&object == ignore || object.IsChildOf(*ignore));
}

// Whether a query can pass a Bullet object over before testing its shape: a collider of
// its own that the query would not accept (a trigger, another layer) or that belongs to
// `ignore` (on an object at or below it), or a body whose object is at or below
// `ignore` (and so are all its parts). Parts of other bodies are judged one by one.
bool PassedOver(const btBroadphaseProxy* proxy, std::uint32_t mask, bool triggers, const engine::GameObject* ignore) {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  const auto* role = static_cast<const ObjectRole*>(object->getUserPointer());
  if (role == nullptr) {
    return false;
  }
  if (role->collider != nullptr) {
    const Collider* c = role->collider->collider;
    return !Accepts(c, mask, triggers) || OwnedBy(c->Owner(), ignore);
  }
  return role->body != nullptr && OwnedBy(role->body->rigidbody->Owner(), ignore);
}

// The world a query of the current engine asks, in line with its scenes.
PhysicsWorld& QueryWorld() {
  engine::Engine& engine = engine::Engine::Current();
  PhysicsWorld& world = engine.Service<PhysicsWorld>();
  world.SyncForQuery(engine);
  return world;
}

int PartOf(const btCollisionWorld::LocalShapeInfo* info) {
  return info != nullptr ? info->m_triangleIndex : -1;
}

glm::vec3 WorldNormal(const btCollisionObject* object, const btVector3& normal, bool inWorld) {
  const btVector3 n = inWorld ? normal : object->getWorldTransform().getBasis() * normal;
  return n.fuzzyZero() ? glm::vec3(0.0f) : ToGlm(n.normalized());
}

RaycastHit MakeHit(Collider* c, const glm::vec3& point, const glm::vec3& normal, float distance) {
  RaycastHit hit;
  hit.point = point;
  hit.normal = normal;
  hit.distance = distance;
  hit.collider = c;
  Rigidbody* body = c->AttachedRigidbody();
  hit.rigidbody = body != nullptr && !body->IsDestroyed() ? body : nullptr;
  hit.object = &c->Owner();
  return hit;
}

// A ray in Bullet's terms: from, to and its length, or nothing for a ray of no direction.
struct Segment {
  glm::vec3 from, to;
  float length;
};

bool MakeSegment(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, Segment& out) {
  const float size = glm::length(direction);
  if (!(size > 1e-12f) || !(maxDistance > 0.0f) || std::isnan(maxDistance)) {
    return false;
  }
  out.length = std::min(maxDistance, kFarthest);
  out.from = origin;
  out.to = origin + direction / size * out.length;
  return true;
}

bool IsGround(const btBroadphaseProxy* proxy) {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return object->getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE;
}

// The nearest hit among terrains (`ground`) or among all the rest. A ray walks a
// terrain cell by cell to its end, so Raycast looks at the rest first and at the ground
// only as far as that hit.
class NearestRay : public btCollisionWorld::RayResultCallback {
public:
  NearestRay(const Segment& ray, std::uint32_t mask, bool triggers, bool ground, const engine::GameObject* ignore)
      : ray(ray), mask(mask), triggers(triggers), ground(ground), ignore(ignore) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return IsGround(proxy) == ground && !PassedOver(proxy, mask, triggers, ignore);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, PartOf(r.m_localShapeInfo));
    if (!Accepts(c, mask, triggers) || r.m_hitFraction >= m_closestHitFraction || OwnedBy(c->Owner(), ignore)) {
      return m_closestHitFraction;
    }
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    const float f = r.m_hitFraction;
    hit = MakeHit(c, ray.from + (ray.to - ray.from) * f,
                  WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace), f * ray.length);
    return f;
  }
  RaycastHit hit;

private:
  Segment ray;
  std::uint32_t mask;
  bool triggers;
  bool ground;
  const engine::GameObject* ignore;
};

// A ray as Bullet's trees test it against their boxes: the inverse of its direction,
// the signs of that, and its length.
struct RayFrame {
  btVector3 from, to;
  btTransform fromTransform, toTransform;
  btVector3 inverse;
  unsigned int signs[3];
  btScalar length;

  explicit RayFrame(const Segment& ray) : from(ToBullet(ray.from)), to(ToBullet(ray.to)) {
    fromTransform.setIdentity();
    fromTransform.setOrigin(from);
    toTransform.setIdentity();
    toTransform.setOrigin(to);
    btVector3 direction = to - from;
    direction.normalize();
    for (int i = 0; i < 3; ++i) {
      inverse[i] = direction[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / direction[i];
      signs[i] = inverse[i] < 0.0f ? 1 : 0;
    }
    length = direction.dot(to - from);
  }

  // Whether the ray meets the box within its length, as Bullet's trees decide it (a
  // box the ray only grazes is left out, though a hit a shape reports may lie a hair
  // outside its box), and where it enters it.
  bool Crosses(const btDbvtAabbMm& box, btScalar& at) const {
    const btVector3 bounds[2] = {box.Mins(), box.Maxs()};
    return btRayAabb2(from, inverse, signs, bounds, at, 0.0f, length);
  }
};

// Tests the ray against one Bullet object, as the broadphase would have handed it over.
void TestObject(const RayFrame& ray, btBroadphaseProxy* proxy, btCollisionWorld::RayResultCallback& result) {
  if (result.m_closestHitFraction == 0.0f || !result.needsCollision(proxy)) {
    return;
  }
  auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
  btCollisionWorld::rayTestSingle(ray.fromTransform, ray.toTransform, object, object->getCollisionShape(),
                                  object->getWorldTransform(), result);
}

// How far past the nearest hit so far a box may start and still be opened (metres).
constexpr btScalar kNearSlack = 0.05f;

// The nearest hit along the ray among the objects of Bullet's trees: the boxes are
// walked nearest first, and a box the ray enters beyond the nearest hit so far is not
// opened, since nothing in it can be nearer. The hit found is the one a walk of every
// box the ray crosses would find.
void WalkNearest(const btDbvtBroadphase& broadphase, const RayFrame& ray, btCollisionWorld::RayResultCallback& result) {
  struct Entry {
    const btDbvtNode* node;
    btScalar at; // where the ray enters its box
  };
  thread_local std::vector<Entry> stack;
  // How far a box may start and still hold a nearer hit: a little beyond the nearest
  // hit so far, as a shape's reported hit may lie a little outside its box.
  const auto reach = [&] {
    const btScalar nearest = result.m_closestHitFraction * ray.length;
    return nearest + kNearSlack + nearest * 1e-3f;
  };
  for (const btDbvt& tree : broadphase.m_sets) {
    btScalar at = 0.0f;
    if (tree.m_root == nullptr || !ray.Crosses(tree.m_root->volume, at)) {
      continue;
    }
    stack.clear();
    stack.push_back({tree.m_root, at});
    while (!stack.empty()) {
      const Entry entry = stack.back();
      stack.pop_back();
      if (entry.at > reach()) {
        continue; // a nearer hit came up since it was put on the stack
      }
      if (entry.node->isleaf()) {
        TestObject(ray, static_cast<btBroadphaseProxy*>(entry.node->data), result);
        continue;
      }
      btScalar at0 = 0.0f, at1 = 0.0f;
      const bool in0 = ray.Crosses(entry.node->childs[0]->volume, at0);
      const bool in1 = ray.Crosses(entry.node->childs[1]->volume, at1);
      // The nearer box goes on top, to be opened first.
      if (in0 && in1) {
        const bool firstNearer = at0 <= at1;
        stack.push_back(firstNearer ? Entry{entry.node->childs[1], at1} : Entry{entry.node->childs[0], at0});
        stack.push_back(firstNearer ? Entry{entry.node->childs[0], at0} : Entry{entry.node->childs[1], at1});
      } else if (in0) {
        stack.push_back({entry.node->childs[0], at0});
      } else if (in1) {
        stack.push_back({entry.node->childs[1], at1});
      }
    }
  }
}

// The nearest hit on the ground: the world's height fields are few, and looked at one
// by one, past Bullet's trees (which hold everything else too).
void TestGrounds(const PhysicsWorld& world, const RayFrame& ray, btCollisionWorld::RayResultCallback& result) {
  for (btCollisionObject* ground : world.Grounds()) {
    auto* proxy = static_cast<btDbvtProxy*>(ground->getBroadphaseHandle());
    btScalar at = 0.0f;
    if (proxy != nullptr && proxy->leaf != nullptr && ray.Crosses(proxy->leaf->volume, at)) {
      TestObject(ray, proxy, result);
    }
  }
}

class EveryRayHit : public btCollisionWorld::RayResultCallback {
public:
  EveryRayHit(const Segment& ray, std::uint32_t mask, bool triggers) : ray(ray), mask(mask), triggers(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return !PassedOver(proxy, mask, triggers, nullptr); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, PartOf(r.m_localShapeInfo));
    if (Accepts(c, mask, triggers)) {
      const float f = r.m_hitFraction;
      auto it = hits.find(c);
      if (it == hits.end() || f * ray.length < it->second.distance) {
        hits[c] = MakeHit(c, ray.from + (ray.to - ray.from) * f,
                          WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace), f * ray.length);
      }
      m_collisionObject = r.m_collisionObject;
    }
    return m_closestHitFraction; // keep going to the end
  }
  std::map<Collider*, RaycastHit> hits;

private:
  Segment ray;
  std::uint32_t mask;
  bool triggers;
};

class NearestSweep : public btCollisionWorld::ConvexResultCallback {
public:
  NearestSweep(const Segment& path, std::uint32_t mask, bool triggers, const std::set<Collider*>& skip,
               const engine::GameObject* ignore)
      : path(path), mask(mask), triggers(triggers), skip(skip), ignore(ignore) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return !PassedOver(proxy, mask, triggers, ignore); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    Collider* c = PhysicsWorld::ColliderOf(r.m_hitCollisionObject, PartOf(r.m_localShapeInfo));
    if (!Accepts(c, mask, triggers) || skip.count(c) != 0 || r.m_hitFraction >= m_closestHitFraction ||
        OwnedBy(c->Owner(), ignore)) {
      return m_closestHitFraction;
    }
    m_closestHitFraction = r.m_hitFraction;
    found = true;
    // Bullet gives the point of a sweep in world space already.
    hit = MakeHit(c, ToGlm(r.m_hitPointLocal),
                  WorldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace),
                  r.m_hitFraction * path.length);
    return r.m_hitFraction;
  }
  RaycastHit hit;
  bool found = false;

private:
  Segment path;
  std::uint32_t mask;
  bool triggers;
  const std::set<Collider*>& skip;
  const engine::GameObject* ignore;
};

class Overlaps : public btCollisionWorld::ContactResultCallback {
public:
  Overlaps(const btCollisionObject* probe, std::uint32_t mask, bool triggers, const engine::GameObject* ignore)
      : probe(probe), mask(mask), triggers(triggers), ignore(ignore) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return !PassedOver(proxy, mask, triggers, ignore); }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (point.getDistance() > 0.0f) {
      return 0;
    }
    const bool probeFirst = w0->getCollisionObject() == probe;
    const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    Collider* c = PhysicsWorld::ColliderOf(other, probeFirst ? index1 : index0);
    if (Accepts(c, mask, triggers) && !OwnedBy(c->Owner(), ignore)) {
      found.insert(c);
    }
    return 0;
  }
  std::set<Collider*> found;

private:
  const btCollisionObject* probe;
  std::uint32_t mask;
  bool triggers;
  const engine::GameObject* ignore;
};

std::set<Collider*> OverlappingSet(PhysicsWorld& world, const glm::vec3& center, float radius, std::uint32_t layerMask,
                                   bool includeTriggers, const engine::GameObject* ignore) {
  btSphereShape ball(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&ball);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
  Overlaps overlaps(&probe, layerMask, includeTriggers, ignore);
  world.CollisionWorld().contactTest(&probe, overlaps);
  return std::move(overlaps.found);
}

} // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, std::uint32_t layerMask,
                      RaycastHit& hit, bool includeTriggers, const engine::GameObject* ignore) {
  Segment ray;
  if (!MakeSegment(origin, direction, maxDistance, ray)) {
    return false;
  }
  PhysicsWorld& world = QueryWorld();
  NearestRay nearest(ray, layerMask, includeTriggers, false, ignore);
  WalkNearest(world.Broadphase(), RayFrame(ray), nearest);
  Segment groundRay = ray;
  if (nearest.hit.collider != nullptr) {
    groundRay.length = nearest.hit.distance;
    groundRay.to = ray.from + (ray.to - ray.from) * (nearest.hit.distance / ray.length);
  }
  NearestRay ground(groundRay, layerMask, includeTriggers, true, ignore);
  if (groundRay.length > 0.0f) {
    TestGrounds(world, RayFrame(groundRay), ground);
  }
  const RaycastHit& found = ground.hit.collider != nullptr ? ground.hit : nearest.hit;
  if (found.collider == nullptr) {
    return false;
  }
  hit = found;
  return true;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance) {
  return Raycast(origin, direction, maxDistance, kAllLayers, hit, false);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            std::uint32_t layerMask, bool includeTriggers) {
  std::vector<RaycastHit> hits;
  Segment ray;
  if (!MakeSegment(origin, direction, maxDistance, ray)) {
    return hits;
  }
  PhysicsWorld& world = QueryWorld();
  EveryRayHit every(ray, layerMask, includeTriggers);
  world.CollisionWorld().rayTest(ToBullet(ray.from), ToBullet(ray.to), every);
  for (auto& [collider, hit] : every.hits) {
    hits.push_back(hit);
  }
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) {
      return a.distance < b.distance;
    }
    return PhysicsWorld::SerialOf(*a.collider) < PhysicsWorld::SerialOf(*b.collider);
  });
  return hits;
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                         std::uint32_t layerMask, RaycastHit& hit, bool includeTriggers,
                         const engine::GameObject* ignore) {
  Segment path;
  if (!MakeSegment(origin, direction, maxDistance, path)) {
    return false;
  }
  PhysicsWorld& world = QueryWorld();
  const std::set<Collider*> already = OverlappingSet(world, origin, radius, layerMask, includeTriggers, ignore);
  btSphereShape ball(std::max(radius, 1e-4f));
  NearestSweep sweep(path, layerMask, includeTriggers, already, ignore);
  world.CollisionWorld().convexSweepTest(&ball, btTransform(btQuaternion::getIdentity(), ToBullet(path.from)),
                                         btTransform(btQuaternion::getIdentity(), ToBullet(path.to)), sweep, 0.0f);
  if (!sweep.found) {
    return false;
  }
  hit = sweep.hit;
  return true;
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, std::uint32_t layerMask,
                                              bool includeTriggers) {
  const std::set<Collider*> found = OverlappingSet(QueryWorld(), center, radius, layerMask, includeTriggers, nullptr);
  std::vector<Collider*> list(found.begin(), found.end());
  std::sort(list.begin(), list.end(), [](const Collider* a, const Collider* b) {
    return PhysicsWorld::SerialOf(*a) < PhysicsWorld::SerialOf(*b);
  });
  return list;
}

glm::vec3 Physics::Gravity() {
  return PhysicsWorld::Current().Gravity();
}

void Physics::SetGravity(const glm::vec3& gravity) {
  PhysicsWorld::Current().SetGravity(gravity);
}

void Physics::SyncTransforms() {
  PhysicsWorld::Current().Sync();
}

void Physics::SyncMoved() {
  engine::Engine& engine = engine::Engine::Current();
  if (PhysicsWorld* world = engine.FindService<PhysicsWorld>()) {
    world->SyncForQuery(engine);
  }
}

} // namespace physics
