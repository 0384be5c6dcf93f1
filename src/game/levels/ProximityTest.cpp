/*
 * Decides whether a watched object is near a trigger, within a radius picked by the saved current
 * base.
 */
#include "game/levels/ProximityTest.h"

#include "game/data/PrefKeys.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PrefStore.h"

#include <cstddef>
#include <glm/glm.hpp>
#include <stdexcept>
#include <string>

namespace game {

bool ProximityTest::IsNear(const engine::GameObject& trigger, const engine::GameObject* watched,
                           const std::vector<float>& radii, bool gone) {
  // Answered before the base is read, so a missing object never raises the range error.
  if (watched == nullptr) {
    return gone;
  }
  const int base = GetInt(engine::Prefs(), keys::CurrentBase);
  // The index is unsigned: a base of 0 or below is outside the list as well.
  const auto index = static_cast<std::size_t>(base - 1);
  // Base 0 gives -1, which wraps to the largest size_t and fails here.
  if (index >= radii.size()) {
    throw std::out_of_range("\"CurrentBase\" is " + std::to_string(base) +
                            ", but the trigger distances hold bases 1 to " + std::to_string(radii.size()));
  }
  return glm::distance(watched->transform.Position(), trigger.transform.Position()) < radii[index];
}

} // namespace game
