#pragma once

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// The near test the proximity triggers share: the watched object exists and lies
// strictly nearer to the trigger's object than the radius of the current base
// ("CurrentBase" b, entry b - 1 of `radii`); or it no longer exists and `gone` (the
// trigger's isPlayerDead) is set. A base outside the list raises std::out_of_range.
class ProximityTest {
public:
  static bool IsNear(const engine::GameObject& trigger, const engine::GameObject* watched,
                     const std::vector<float>& radii, bool gone);
};

} // namespace game
