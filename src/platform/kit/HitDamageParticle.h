#pragma once

#include "platform/engine/AssetStore.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

namespace kit {

class HealthController;

// Blood or sparks where the soldier is hit: each blow its health controller takes puts
// a copy of `hitEffect` at the hit point, facing back along the shot, for
// `effectLifetime` seconds. Switched off, hits show nothing.
class HitDamageParticle : public engine::Component {
public:
  static void Describe(engine::TypeDescription<HitDamageParticle>& d);

  engine::Asset<engine::Template> hitEffect;
  float effectLifetime = 1.5f;
  engine::Ref<HealthController> healthController; // empty: the one on the soldier

  int EffectCount() const { return effects; }

protected:
  void OnStart() override;

private:
  bool listening = false;
  int effects = 0;
};

} // namespace kit
