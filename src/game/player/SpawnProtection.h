#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace kit {
class HealthController;
class ShooterInput;
} // namespace kit

namespace game {

// A revived soldier's few seconds of safety, so that the guards who stood over the body
// do not kill him again before he can move: for `duration` game seconds the soldier's
// health does not drop (blows still land and are shown), and `cue`, the shield on the
// HUD, blinks every `blinkPeriod` seconds. It ends early at the first shot the soldier
// fires: a protected soldier does not get to shoot from safety. Game seconds, so that
// a paused mission does not use it up.
class SpawnProtection : public engine::Component {
public:
  static void Describe(engine::TypeDescription<SpawnProtection>& d);

  float duration = 3.0f;
  float blinkPeriod = 0.25f;
  engine::Ref<engine::GameObject> cue;

  // Protects `soldier` (its health controller) from now on, for the whole duration.
  void Protect(engine::GameObject& soldier);
  // Ends the protection now: the soldier takes damage as before, the cue goes.
  void End();
  bool IsProtecting() const { return left > 0.0; }
  double SecondsLeft() const { return left; }

protected:
  void OnUpdate() override;

private:
  void ListenForShots(kit::ShooterInput& input);

  engine::Ref<kit::HealthController> health;
  engine::Ref<engine::GameObject> soldier;
  // Whether the soldier was immortal before (a cheat or a test), restored at the end.
  bool wasImmortal = false;
  double left = 0.0;
  double shown = 0.0;
  // The inputs already told to report their shots here (a listener stays for good).
  std::vector<engine::Ref<kit::ShooterInput>> heard;
};

} // namespace game
