/*
 * Protect makes a soldier immortal and starts a countdown, OnUpdate runs it down and blinks the
 * cue, and End puts everything back. A positive `left` is the one mark that protection is on, and
 * End does nothing without it. The soldier's own shots reach End through a listener.
 */
#include "game/player/SpawnProtection.h"

#include "platform/engine/Log.h"
#include "platform/engine/Require.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"
#include "platform/kit/HealthController.h"
#include "platform/kit/ShooterInput.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace game {

void SpawnProtection::Describe(engine::TypeDescription<SpawnProtection>& d) {
  d.Field("duration", &SpawnProtection::duration);
  d.Field("blinkPeriod", &SpawnProtection::blinkPeriod);
  d.Field("cue", &SpawnProtection::cue);
  d.Operation("End", &SpawnProtection::End);
}
REGISTER_COMPONENT(SpawnProtection);

void SpawnProtection::Protect(engine::GameObject& protectedSoldier) {
  // A running protection is ended first so that the old immortality is restored; otherwise
  // `wasImmortal` would record the flag set here and End would leave the soldier immortal.
  if (IsProtecting()) {
    End();
  }
  kit::HealthController& controller = engine::Require<kit::HealthController>(protectedSoldier, "health controller");
  soldier = &protectedSoldier;
  health = &controller;
  wasImmortal = controller.isImmortal;
  controller.isImmortal = true;
  if (auto* input = protectedSoldier.GetComponent<kit::ShooterInput>()) {
    ListenForShots(*input);
  }
  left = duration;
  shown = 0.0;
  if (cue) {
    cue->SetActive(true);
  }
  std::ostringstream said;
  said << "spawn protection: " << protectedSoldier.name << " is safe for " << duration << " s";
  engine::Log::Info(said.str());
}

void SpawnProtection::End() {
  if (!IsProtecting()) {
    return;
  }
  left = 0.0;
  if (health) {
    health->isImmortal = wasImmortal;
  }
  health = nullptr;
  soldier = nullptr;
  if (cue) {
    cue->SetActive(false);
  }
  engine::Log::Info("spawn protection over");
}

void SpawnProtection::ListenForShots(kit::ShooterInput& input) {
  const bool known = std::any_of(heard.begin(), heard.end(),
                                 [&input](const engine::Ref<kit::ShooterInput>& r) { return r.Get() == &input; });
  if (known) {
    return;
  }
  heard.emplace_back(&input);
  // The listener can outlive this component, so it holds a Ref that it tests on each shot, not a
  // bare `this`.
  const engine::Ref<SpawnProtection> self(this);
  input.AddShotListener([self](kit::ShooterInput& shooter) {
    SpawnProtection* protection = self.Get();
    // A listener also outlasts a single protection, so a shot counts only while one is on and only
    // from the soldier it covers now.
    if (protection != nullptr && protection->IsProtecting() && protection->soldier.Get() == &shooter.Owner()) {
      protection->End();
    }
  });
}

void SpawnProtection::OnUpdate() {
  if (!IsProtecting()) {
    return;
  }
  if (!health || !soldier) {
    End(); // the soldier is gone
    return;
  }
  const double dt = engine::Time::DeltaTime();
  left -= dt;
  shown += dt;
  if (left <= 0.0) {
    // With `left` at or below 0 End would return at once, leaving the soldier immortal and the cue
    // as it was.
    left = 1e-9; // End() ends a protection that is still on
    End();
    return;
  }
  // A period of 0 leaves the cue steadily lit and avoids dividing by zero. At 0.25 s it is lit for
  // 0.1875 s and dark for 0.0625 s.
  if (cue && blinkPeriod > 0.0f) {
    // On for most of each period, off for its last quarter: a blink, not a flicker.
    const double phase = std::fmod(shown, static_cast<double>(blinkPeriod)) / blinkPeriod;
    cue->SetActive(phase < 0.75);
  }
}

} // namespace game
