/*
 * Walks an object tree and gathers the triangles of its solid, unmoving colliders into one
 * StaticGeometry. A destroyed or inactive object cuts off its whole branch, while a collider that
 * does not qualify leaves out only itself.
 */
#include "platform/physics/StaticGeometry.h"

#include "platform/engine/ErrorBoundary.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace physics {
namespace {

// Whether the collider stands still: no body carries it, or a kinematic one does.
bool Unmoving(const Collider& collider) {
  // The nearest Rigidbody decides, starting at the collider's own object; bodies further up are
  // not looked at.
  for (const engine::GameObject* o = &collider.Owner(); o != nullptr; o = o->Parent()) {
    if (const Rigidbody* body = o->GetComponent<Rigidbody>()) {
      return !body->IsEnabled() || body->isKinematic;
    }
  }
  return true;
}

void Collect(const engine::GameObject& object, StaticGeometry& out) {
  if (object.IsDestroyed() || !object.ActiveSelf()) {
    return;
  }
  for (const auto& c : object.Components()) {
    const auto* collider = dynamic_cast<const Collider*>(c.get());
    if (collider == nullptr || collider->IsDestroyed() || !collider->IsEnabled() || collider->isTrigger ||
        !Unmoving(*collider)) {
      continue;
    }
    // Sizes before this collider writes. If it fails midway, both lists are cut back to them, so
    // no half-written triangles stay and the colliders before it are kept.
    const std::size_t vertices = out.vertices.size();
    const std::size_t triangles = out.triangles.size();
    const bool ok = engine::Guarded(collider, "collecting static geometry", [&] { collider->AppendTriangles(out); });
    if (!ok) {
      out.vertices.resize(vertices);
      out.triangles.resize(triangles);
    }
  }
  for (const auto& child : object.Children()) {
    Collect(*child, out);
  }
}

} // namespace

StaticGeometry CollectStaticGeometry(const engine::GameObject& root) {
  StaticGeometry geometry;
  Collect(root, geometry);
  return geometry;
}

} // namespace physics
