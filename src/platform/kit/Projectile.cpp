/*
 * Flies a bullet by casting a ray over the stretch it covers each frame, so a fast one cannot skip
 * a thin collider between two frames. Launch resets the flight and brings damage, shooter and
 * range. OnUpdate then advances it until a hit, the range or the lifetime sets spent and destroys
 * the object.
 */
#include "platform/kit/Projectile.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/KitCasts.h"
#include "platform/kit/ai/Battlefield.h"

#include <algorithm>

namespace kit {

void Projectile::Describe(engine::TypeDescription<Projectile>& d) {
  d.Field("speed", &Projectile::speed);
  d.Field("lifetime", &Projectile::lifetime);
  d.Field("hitLayers", &Projectile::hitLayers);
  d.Field("onHit", &Projectile::onHit);
}
REGISTER_COMPONENT(Projectile);

void Projectile::Launch(const Damage& blow, engine::GameObject* from, float maxRange) {
  damage = blow;
  shooter = from;
  range = maxRange;
  travelled = 0.0f;
  age = 0.0f;
  spent = false;
}

void Projectile::OnUpdate() {
  // A flight that has ended must not move on or deal its damage a second time.
  if (spent) {
    return;
  }
  const float dt = static_cast<float>(engine::Time::DeltaTime());
  age += dt;
  engine::Transform& t = Owner().transform;
  const glm::vec3 from = t.Position();
  const glm::vec3 direction = t.Forward();
  // The last step is cut to the range left: at speed 150 a 0.02 s frame covers 3 m, but with 99 of
  // 100 m travelled only 1 m.
  const float step = std::min(speed * dt, std::max(range - travelled, 0.0f));
  physics::RaycastHit h;
  const bool landed = step > 0.0f && KitCasts::Raycast(from, direction, step, hitLayers, shooter.Get(), h);
  Battlefield::Current().ShotFired(from, direction, landed ? h.distance : step, shooter.Get());
  if (landed) {
    spent = true;
    t.SetPosition(h.point);
    hit = h.object;
    // Filled in on a copy, so GetDamage keeps returning what Launch was given.
    Damage blow = damage;
    blow.hitPoint = h.point;
    blow.direction = direction;
    if (h.object != nullptr) {
      DamageReceiver::Deliver(*h.object, blow);
    }
    onHit.Invoke(engine::ArgValue{engine::Ref<engine::GameObject>(h.object)});
    engine::Destroy(&Owner());
    return;
  }
  t.SetPosition(from + direction * step);
  travelled += step;
  if (age >= lifetime || travelled >= range) {
    spent = true;
    engine::Destroy(&Owner());
  }
}

} // namespace kit
