#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"

#include <string>

namespace kit {
class ShooterWeapon;
}

namespace game {

// The marks on the reticle for the soldier's shots that land: `hitMark` shows for
// `hitTime` game seconds each time a shot of the gun watched lands on something with
// health, `killMark` for `killTime` when that shot took the last of it. The gun watched
// is `weapon` when set, else the gun in the hand of the active object tagged
// `soldierTag`. The marks and kills it showed are counted, for tests.
class HitMarker : public engine::Component {
public:
  static void Describe(engine::TypeDescription<HitMarker>& d);

  engine::Ref<engine::GameObject> hitMark;
  engine::Ref<engine::GameObject> killMark;
  engine::Ref<kit::ShooterWeapon> weapon;
  float hitTime = 0.25f;
  float killTime = 0.6f;
  std::string soldierTag = "Player";

  int HitsShown() const { return hits; }
  int KillsShown() const { return kills; }

protected:
  void OnStart() override;
  void OnLateUpdate() override;

private:
  kit::ShooterWeapon* Watched();

  engine::Ref<engine::GameObject> soldier;
  const kit::ShooterWeapon* watched = nullptr;
  int seenImpacts = 0;
  float hitLeft = 0.0f;
  float killLeft = 0.0f;
  int hits = 0;
  int kills = 0;
};

} // namespace game
