/*
 * Finds the wind once at start, then copies its current values into the terrain every frame, so
 * changes to the wind show in the grass at once.
 */
#include "game/ambience/TerrianWindController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeDescription.h"

#include <algorithm>

namespace game {

void TerrianWindController::Describe(engine::TypeDescription<TerrianWindController>& d) {
  d.Field("terrianAffected", &TerrianWindController::terrianAffected);
}
REGISTER_COMPONENT(TerrianWindController);

void TerrianWindController::OnStart() {
  windZone = Owner().GetComponent<engine::WindZone>();
}

void TerrianWindController::OnUpdate() {
  const float pulse = windZone->windPulseMagnitude;
  engine::Terrain& terrain = *terrianAffected;
  // Only the speed is clamped: a pulse of 0.05 gives speed 0.2 but amount 0.05.
  terrain.grassWavingSpeed = std::clamp(pulse, kSlowestWaving, kFastestWaving);
  terrain.grassWavingAmount = pulse;
  terrain.grassWavingStrength = windZone->windTurbulence;
}

} // namespace game
