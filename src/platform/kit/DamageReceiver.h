#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"
#include "platform/kit/Damage.h"

namespace engine {
class GameObject;
}

namespace kit {

class HealthController;

// A hit zone on a bone of a soldier's skeleton (hips, torso, head...): damage that
// reaches it is scaled by `damageMultiplier` and passed to the health controller of
// the soldier (the nearest one among its parents, or `healthController` if set).
class DamageReceiver : public engine::Component {
public:
  static void Describe(engine::TypeDescription<DamageReceiver>& d);

  float damageMultiplier = 1.0f;
  engine::Ref<HealthController> healthController;

  void TakeDamage(const Damage& damage);
  HealthController* Health() const;

  // Hands a blow to what was hit: its damage receiver, else the nearest health
  // controller on it or above it. False when neither is there.
  static bool Deliver(engine::GameObject& target, const Damage& damage);
};

} // namespace kit
