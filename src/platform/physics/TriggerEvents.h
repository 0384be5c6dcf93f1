#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneEvent.h"
#include "platform/physics/ContactHandler.h"

#include <string>
#include <vector>

namespace physics {

// Scene data's hold on touches: raises `onEnter` when a trigger area or a solid body
// tagged `tag` first touches this object, and `onExit` when the last of its colliders
// has let go. What touches is the other collider's body (its object when it has none);
// the tag is that object's or the collider's own. Each event passes that object to
// calls bound with "dynamic": true. An empty tag takes anything.
class TriggerEvents : public engine::Component, public ContactHandler {
public:
  static void Describe(engine::TypeDescription<TriggerEvents>& d);

  std::string tag;
  bool includeCollisions = true; // solid bodies count as well as trigger areas
  engine::SceneEvent onEnter;
  engine::SceneEvent onExit;

  // How many objects touch now.
  std::size_t TouchingCount() const;

  void OnTriggerEnter(Collider& other) override { Began(other); }
  void OnTriggerExit(Collider& other) override { Ended(other); }
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;

protected:
  void OnDisable() override { touches.clear(); }

private:
  // A collider of another object that touches this one, and the object it stands for.
  struct Touch {
    const Collider* collider = nullptr;
    const engine::GameObject* object = nullptr;
    engine::Ref<engine::GameObject> ref;
  };
  // The object that touches through `other`, or nullptr when its tag does not match.
  const engine::GameObject* ToucherOf(const Collider& other) const;
  void Began(const Collider& other);
  void Ended(const Collider& other);
  std::size_t CollidersOf(const engine::GameObject* object) const;

  std::vector<Touch> touches;
};

} // namespace physics
