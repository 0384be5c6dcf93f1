#pragma once

namespace physics {

// How Rigidbody::AddForce reads its vector.
enum class ForceMode {
  Force,          // newtons, over the next step
  Acceleration,   // metres per second squared, over the next step, whatever the mass
  Impulse,        // newton-seconds, at once
  VelocityChange, // metres per second, at once, whatever the mass
};

} // namespace physics
