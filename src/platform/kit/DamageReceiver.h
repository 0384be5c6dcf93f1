#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/kit/Damage.h"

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
};

} // namespace kit
