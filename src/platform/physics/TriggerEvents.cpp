/*
 * Turns the touches of single colliders into enter and exit events for whole objects. Began and
 * Ended keep a list with one entry for each accepted collider; onEnter fires when an object's
 * first collider arrives and onExit when its last one leaves. The tag is checked only on arrival,
 * so a later change of tag does not keep a touch from ending.
 */
#include "platform/physics/TriggerEvents.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeDescription.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace physics {

void TriggerEvents::Describe(engine::TypeDescription<TriggerEvents>& d) {
  d.Field("tag", &TriggerEvents::tag);
  d.Field("includeCollisions", &TriggerEvents::includeCollisions);
  d.Field("onEnter", &TriggerEvents::onEnter);
  d.Field("onExit", &TriggerEvents::onExit);
}
REGISTER_COMPONENT(TriggerEvents);

void TriggerEvents::OnCollisionEnter(const Collision& collision) {
  if (includeCollisions) {
    Began(*collision.collider);
  }
}

void TriggerEvents::OnCollisionExit(const Collision& collision) {
  if (includeCollisions) {
    Ended(*collision.collider);
  }
}

// Colliders carried by a body count as the body's object, others as their own. The tag may be on
// either one, but the body's object is what gets reported; an empty tag accepts every collider.
const engine::GameObject* TriggerEvents::ToucherOf(const Collider& other) const {
  const engine::GameObject& own = other.Owner();
  const Rigidbody* body = other.AttachedRigidbody();
  const engine::GameObject& whole = body != nullptr ? body->Owner() : own;
  if (tag.empty() || own.CompareTag(tag) || whole.CompareTag(tag)) {
    return &whole;
  }
  return nullptr;
}

std::size_t TriggerEvents::CollidersOf(const engine::GameObject* object) const {
  return static_cast<std::size_t>(
      std::count_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.object == object; }));
}

std::size_t TriggerEvents::TouchingCount() const {
  std::size_t objects = 0;
  for (std::size_t i = 0; i < touches.size(); ++i) {
    // Counts an object only at its first entry: touches of A, A, B give 1 + 0 + 1 = 2.
    const bool first = std::none_of(touches.begin(), touches.begin() + static_cast<std::ptrdiff_t>(i),
                                    [&](const Touch& t) { return t.object == touches[i].object; });
    objects += first ? 1 : 0;
  }
  return objects;
}

void TriggerEvents::Began(const Collider& other) {
  const engine::GameObject* object = ToucherOf(other);
  if (object == nullptr) {
    return;
  }
  // Must be read before the push below, which would make the count at least 1. The entry is stored
  // before onEnter runs, so a handler that asks TouchingCount finds it included.
  const bool first = CollidersOf(object) == 0;
  auto* whole = const_cast<engine::GameObject*>(object);
  touches.push_back({&other, object, engine::Ref<engine::GameObject>(whole)});
  if (first) {
    onEnter.Invoke(engine::ArgValue(engine::Ref<engine::GameObject>(whole)));
  }
}

void TriggerEvents::Ended(const Collider& other) {
  // Found by the collider: by now it may have left its body, or its tag may have changed.
  auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.collider == &other; });
  // A collider turned away by its tag on arrival has no entry, so its end is ignored.
  if (it == touches.end()) {
    return;
  }
  const engine::GameObject* object = it->object;
  // Copied out because erasing invalidates the iterator, and the event still needs the reference.
  const engine::Ref<engine::GameObject> ref = it->ref;
  touches.erase(it);
  // Counted after the erase: for an object with two touching colliders, the first end leaves 1 and
  // stays silent, the second leaves 0 and fires onExit.
  if (CollidersOf(object) == 0) {
    onExit.Invoke(engine::ArgValue(ref));
  }
}

} // namespace physics
