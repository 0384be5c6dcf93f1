/*
 * Turns the list of touching pairs from each physics step into enter, stay and exit calls by
 * comparing it with the pairs active before. Update and Leave put events in a queue and Drain
 * delivers them, so the comparison is finished before any handler runs. Handlers may cause more
 * events or destroy colliders while the queue is read, which is why events are reached by index
 * and checked again before each call. Pairs hold raw pointers, so Forget must run before a
 * collider's memory goes.
 */
#include "platform/physics/ContactTracker.h"

#include "platform/engine/Component.h"
#include "platform/engine/ComponentCast.h"
#include "platform/engine/ErrorBoundary.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactHandler.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace physics {

// The objects told of a collider's touches: its own, and its body's when that is another.
ContactTracker::Receivers ContactTracker::ReceiversOf(const Collider& c, const Rigidbody* body) {
  Receivers receivers;
  receivers[0] = engine::Ref<engine::GameObject>(&c.Owner());
  // A body on the collider's own object leaves the second place empty, so that object is not told
  // twice.
  if (body != nullptr && &body->Owner() != &c.Owner()) {
    receivers[1] = engine::Ref<engine::GameObject>(&body->Owner());
  }
  return receivers;
}

void ContactTracker::Queue(Phase phase, const Key& key, const Pair& pair, Touch* touch, const Collider* leaving,
                           const Rigidbody* leavingBody) {
  Event e;
  e.phase = phase;
  e.key = key;
  e.pair = pair;
  // Receivers are settled now, not at delivery. For a collider that is leaving, the caller names
  // the body it had, because its own link may no longer tell.
  e.ofA = ReceiversOf(*pair.a, pair.a == leaving ? leavingBody : pair.a->AttachedRigidbody());
  e.ofB = ReceiversOf(*pair.b, pair.b == leaving ? leavingBody : pair.b->AttachedRigidbody());
  if (touch != nullptr) {
    e.points = std::move(touch->points);
    e.impulse = touch->impulse;
    e.relativeVelocity = touch->relativeVelocity;
  }
  queue.push_back(std::move(e));
}

// Relies on `active` being sorted by key; Update builds it in that order and erasing keeps it.
const ContactTracker::Pair* ContactTracker::Find(const Key& key) const {
  const auto it = std::lower_bound(active.begin(), active.end(), key,
                                   [](const std::pair<Key, Pair>& entry, const Key& k) { return entry.first < k; });
  return it != active.end() && it->first == key ? &it->second : nullptr;
}

void ContactTracker::Update(std::vector<Touch> touching) {
  std::sort(touching.begin(), touching.end(), [](const Touch& x, const Touch& y) { return KeyOf(x) < KeyOf(y); });
  next.clear();
  // Ends first: pairs no longer touching (one of them left or was destroyed).
  std::size_t t = 0;
  // Both lists are sorted, so one forward walk is enough. With keys written as numbers, active 1,
  // 3 against touching 2, 3 ends 1, skips 2 and keeps 3.
  for (const auto& [key, pair] : active) {
    while (t < touching.size() && KeyOf(touching[t]) < key) {
      ++t;
    }
    // A pair that changed between solid and trigger counts as ended, and enters again below as the
    // other kind.
    const bool still = t < touching.size() && KeyOf(touching[t]) == key && touching[t].trigger == pair.trigger;
    if (!still) {
      Queue(Phase::Exit, key, pair, nullptr);
    }
  }
  for (Touch& touch : touching) {
    const Key key = KeyOf(touch);
    const Pair* was = Find(key);
    Pair pair{touch.a, touch.b, touch.trigger, 0};
    Phase phase = Phase::Enter;
    if (was != nullptr && was->trigger == touch.trigger) {
      pair.generation = was->generation;
      phase = Phase::Stay;
    } else {
      // A new number for each new touch lets Dispatch tell it from an earlier one of the same two
      // colliders.
      pair.generation = ++generations;
    }
    if (next.empty() || next.back().first != key) { // the first of a key is the one kept
      next.emplace_back(key, pair);
    }
    // Comes last for the touch, as Queue moves its contact points out.
    Queue(phase, key, pair, &touch);
  }
  // Must come before the drain: Dispatch looks pairs up in `active` and would drop new ones if it
  // still held the last step's.
  active.swap(next);
  Drain();
}

// Ends the collider's pairs at once instead of at the next step. The drain waits until the loop is
// over, since a handler may change `active` and spoil the iterator.
void ContactTracker::Leave(const Collider& collider, const Rigidbody* formerBody) {
  for (auto it = active.begin(); it != active.end();) {
    if (it->second.a == &collider || it->second.b == &collider) {
      Queue(Phase::Exit, it->first, it->second, nullptr, &collider, formerBody);
      it = active.erase(it);
    } else {
      ++it;
    }
  }
  Drain();
}

// Sends no exit calls. Queued events are blanked rather than erased, because a drain under way
// holds indexes into the queue.
void ContactTracker::Forget(const Collider& collider) {
  for (auto it = active.begin(); it != active.end();) {
    if (it->second.a == &collider || it->second.b == &collider) {
      it = active.erase(it);
    } else {
      ++it;
    }
  }
  for (Event& e : queue) {
    if (e.pair.a == &collider || e.pair.b == &collider) {
      e.pair.a = nullptr;
      e.pair.b = nullptr;
    }
  }
}

void ContactTracker::Drain() {
  if (draining) {
    return; // the drain under way makes the new calls too
  }
  draining = true;
  // Calls may queue more calls; the queue is read by index as it grows.
  for (std::size_t i = 0; i < queue.size(); ++i) {
    Dispatch(i);
  }
  queue.clear();
  draining = false;
}

void ContactTracker::Dispatch(std::size_t index) {
  {
    // This reference ends with the block, as handlers called by Deliver can make the queue grow
    // and move its events.
    const Event& e = queue[index];
    if (e.pair.a == nullptr || e.pair.b == nullptr) {
      return;
    }
    // Exits need no such check, since their pair is normally gone from `active` by now. For the
    // others the generation must match too: if the pair ended and began again, calls left from the
    // old touch are dropped.
    if (e.phase != Phase::Exit) {
      const Pair* now = Find(e.key);
      if (now == nullptr || now->generation != e.pair.generation) {
        return; // the pair ended before its call came up
      }
    }
  }
  Deliver(index, true);
  Deliver(index, false);
}

// Events are stored as side A sees them. For side B the vectors are turned round: an impulse of
// (0, 5, 0) on A reads (0, -5, 0) on B. The contacts are copied, so flipping them leaves the event
// as it was for later receivers.
Collision ContactTracker::SeenBy(const Event& e, bool sideA) {
  Collider* self = sideA ? e.pair.a : e.pair.b;
  Collider* other = sideA ? e.pair.b : e.pair.a;
  Collision c;
  c.collider = other;
  c.rigidbody = other->AttachedRigidbody();
  c.gameObject = &other->Owner();
  c.thisCollider = self;
  c.contacts = e.points;
  c.impulse = sideA ? e.impulse : -e.impulse;
  c.relativeVelocity = sideA ? e.relativeVelocity : -e.relativeVelocity;
  if (!sideA) {
    for (ContactPoint& p : c.contacts) {
      p.normal = -p.normal;
      std::swap(p.thisCollider, p.otherCollider);
    }
  }
  return c;
}

void ContactTracker::Deliver(std::size_t index, bool sideA) {
  // Copied out of the event, as a reference would not survive growth of the queue.
  const Receivers receivers = sideA ? queue[index].ofA : queue[index].ofB;
  const Phase phase = queue[index].phase;
  const bool trigger = queue[index].pair.trigger;
  for (const auto& receiver : receivers) {
    engine::GameObject* object = receiver.Get();
    if (object == nullptr || !object->ActiveInHierarchy()) {
      continue;
    }
    // The handlers are listed before the first call, so one that adds or removes components does
    // not disturb the loop. The references show which of them are gone by their turn.
    std::vector<engine::Ref<engine::Component>> calls;
    for (const auto& c : object->Components()) {
      if (!c->IsDestroyed() && engine::ComponentCast<ContactHandler>(c.get()) != nullptr) {
        calls.emplace_back(c.get());
      }
    }
    for (const auto& ref : calls) {
      engine::Component* component = ref.Get();
      const Event& e = queue[index]; // the queue may have grown since the last call
      // Tested before each call, because the handler before it may have disabled this component or
      // destroyed one of the colliders.
      if (component == nullptr || !component->IsActiveAndEnabled() || e.pair.a == nullptr || e.pair.b == nullptr) {
        continue;
      }
      auto* handler = engine::ComponentCast<ContactHandler>(component);
      Collider& other = sideA ? *e.pair.b : *e.pair.a;
      if (trigger) {
        // Indexed by phase, so the names must stay in the order of the Phase values.
        static constexpr const char* kNames[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
        engine::Guarded(component, kNames[static_cast<int>(phase)], [&] {
          switch (phase) {
          case Phase::Enter:
            handler->OnTriggerEnter(other);
            break;
          case Phase::Stay:
            handler->OnTriggerStay(other);
            break;
          case Phase::Exit:
            handler->OnTriggerExit(other);
            break;
          }
        });
      } else {
        static constexpr const char* kNames[] = {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};
        // Built before the call and separate from the queue, so it stays whole if the handler
        // causes new events.
        const Collision collision = SeenBy(e, sideA);
        engine::Guarded(component, kNames[static_cast<int>(phase)], [&] {
          switch (phase) {
          case Phase::Enter:
            handler->OnCollisionEnter(collision);
            break;
          case Phase::Stay:
            handler->OnCollisionStay(collision);
            break;
          case Phase::Exit:
            handler->OnCollisionExit(collision);
            break;
          }
        });
      }
    }
  }
}

} // namespace physics
