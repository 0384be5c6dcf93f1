#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"
#include "platform/engine/render/Terrain.h"
#include "platform/engine/render/WindZone.h"

namespace game {

// Makes the grass of a terrain wave with the scene's wind: every frame the grass
// waves as fast as the wind's pulses are strong (kept within 0.2 and 1), as far as
// they are strong, and bends as strongly as the wind is turbulent. The wind is the
// WindZone on the same object, found at start.
class TerrianWindController : public engine::Component {
public:
  static void Describe(engine::TypeDescription<TerrianWindController>& d);

  engine::Ref<engine::WindZone> windZone;
  engine::Ref<engine::Terrain> terrianAffected;

  static constexpr float kSlowestWaving = 0.2f;
  static constexpr float kFastestWaving = 1.0f;

protected:
  void OnStart() override;
  void OnUpdate() override;
};

} // namespace game
