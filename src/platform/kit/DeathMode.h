#pragma once

namespace kit {

// How a soldier dies: its death animation only; the animation, then the ragdoll; or
// straight into the ragdoll. Authored as the number.
enum class DeathMode { Animation = 0, AnimationThenRagdoll = 1, Ragdoll = 2 };

} // namespace kit
