#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneEvent.h"
#include "platform/kit/Damage.h"
#include "platform/physics/Physics.h"

#include <cstdint>
#include <glm/glm.hpp>

namespace kit {

// A bullet in flight, made from a gun's projectile template. It flies straight along
// its object's forward axis at `speed`, looking ahead each frame for what it would pass
// through; the first collider it meets (not the shooter's) takes the shot's damage, the
// hit is raised with that object, and the bullet is gone. It also goes once it has
// flown `lifetime` seconds or the gun's range. The enemy soldiers hear each stretch of
// its flight (Battlefield), so a bullet that passes close to one is a shot at it.
class Projectile : public engine::Component {
public:
  static void Describe(engine::TypeDescription<Projectile>& d);

  float speed = 150.0f; // metres a second
  float lifetime = 3.0f;
  std::uint32_t hitLayers = physics::Physics::kDefaultQueryLayers;
  engine::SceneEvent onHit; // with the object hit

  // Set by the gun that fires it.
  void Launch(const Damage& damage, engine::GameObject* shooter, float range);
  const Damage& GetDamage() const { return damage; }
  engine::GameObject* Shooter() const { return shooter.Get(); }
  // What it hit (empty while it flies or when it hit nothing).
  engine::GameObject* Hit() const { return hit.Get(); }

protected:
  void OnUpdate() override;

private:
  Damage damage;
  engine::Ref<engine::GameObject> shooter;
  engine::Ref<engine::GameObject> hit;
  float range = 1e9f;
  float travelled = 0.0f;
  float age = 0.0f;
  bool spent = false;
};

} // namespace kit
