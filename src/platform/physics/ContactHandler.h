#pragma once

namespace physics {

class Collider;
struct Collision;

// Implemented by components that react to touches. The world calls these, after each
// physics step, on the enabled components of both objects (and of their bodies'
// objects):
//   OnTriggerEnter  once, when a collider starts to overlap a trigger area (either
//                   side may be the trigger; at least one of them is on a body)
//   OnTriggerStay   every step after that while they overlap
//   OnTriggerExit   once, when they stop: one leaves, is disabled, deactivated or
//                   destroyed (then `other` may read as destroyed)
//   OnCollision...  the same for two solid colliders, one of them on a dynamic body
// Each call is guarded: a fault is logged and ends that call only.
class ContactHandler {
public:
  virtual ~ContactHandler() = default;
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

} // namespace physics
