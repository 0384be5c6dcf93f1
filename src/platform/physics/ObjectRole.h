#pragma once

namespace physics {

struct BodyProxy;
struct ColliderProxy;

// What a Bullet collision object stands for: a collider of its own (static, or
// following a body), or a body whose shape holds its colliders. Bullet objects point
// at their role through their user pointer.
struct ObjectRole {
  ColliderProxy* collider = nullptr; // the collider it is, or nullptr for a body
  BodyProxy* body = nullptr;         // the body it moves with, or nullptr when static
};

} // namespace physics
