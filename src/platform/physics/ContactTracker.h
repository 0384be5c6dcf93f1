#pragma once

#include "platform/engine/Ref.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactPoint.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {
class Component;
class GameObject;
} // namespace engine

namespace physics {

class Collider;
class Rigidbody;

// Which pairs of colliders touch, from one physics step to the next, and the enter,
// stay and exit calls that follow, made on the ContactHandler components of both sides.
// Calls are queued and made one after the other, so a handler may disable, destroy or
// add colliders: a pair that has ended by the time its call comes up is passed over.
class ContactTracker {
public:
  // Two colliders touching after a step, `a` the one that arrived first in the world.
  struct Touch {
    Collider* a = nullptr;
    Collider* b = nullptr;
    std::uint64_t serialA = 0, serialB = 0;
    bool trigger = false;
    std::vector<ContactPoint> points; // as `a` sees them
    glm::vec3 impulse{0.0f};          // on `a`
    glm::vec3 relativeVelocity{0.0f}; // b's velocity less a's
  };

  // The pairs touching after a step, each once, in any order.
  void Update(std::vector<Touch> touching);
  // A collider left the world (disabled, deactivated, removed): its pairs end now.
  // `formerBody` is the body it moved with until then.
  void Leave(const Collider& collider, const Rigidbody* formerBody);
  // A collider's memory goes: nothing refers to it any more.
  void Forget(const Collider& collider);
  std::size_t PairCount() const { return active.size(); }

private:
  using Key = std::pair<std::uint64_t, std::uint64_t>;
  enum class Phase { Enter, Stay, Exit };
  struct Pair {
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    std::uint64_t generation = 0;
  };
  using Receivers = std::array<engine::Ref<engine::GameObject>, 2>;
  struct Event {
    Phase phase = Phase::Enter;
    Key key;
    Pair pair;
    Receivers ofA, ofB;
    std::vector<ContactPoint> points;
    glm::vec3 impulse{0.0f};
    glm::vec3 relativeVelocity{0.0f};
  };

  static Key KeyOf(const Touch& t) { return {t.serialA, t.serialB}; }
  static Receivers ReceiversOf(const Collider& c, const Rigidbody* body);
  void Queue(Phase phase, const Key& key, const Pair& pair, Touch* touch, const Collider* leaving = nullptr,
             const Rigidbody* leavingBody = nullptr);
  void Drain();
  void Dispatch(std::size_t index);
  // The calls of one side of queued event `index`, to the handlers of its receivers.
  void Deliver(std::size_t index, bool sideA);
  static Collision SeenBy(const Event& e, bool sideA);

  // The pairs touching now, in the order of their keys (a sorted list: it is made anew
  // after every step, which a tree would do one allocation a pair).
  using Active = std::vector<std::pair<Key, Pair>>;
  const Pair* Find(const Key& key) const;
  Active active;
  Active next; // the list being made, kept for its room
  std::vector<Event> queue;
  bool draining = false;
  std::uint64_t generations = 0;
};

} // namespace physics
