#pragma once

namespace engine {
class GameObject;
}

namespace game {

// What the ad controller does to the graphics at its start on a device with little
// memory, before it asks for any ad. With m the system memory in MB:
//   m < 1200         eighth-size textures (limit 3), no per-pixel lights, a screen of
//                    854 x 480 full screen, and an aspect of 1.7777778 on the first
//                    active camera under `controller`
//   1200 <= m <= 2048  quarter-size textures (limit 2), no per-pixel lights
//   m > 2048         nothing
// A device that reports no memory at all (0: nobody said, as in tests) is left alone.
class LowMemoryReduction {
public:
  static void Apply(engine::GameObject& controller);
};

} // namespace game
