#include "platform/kit/ai/AiBehaviour.h"

#include "platform/engine/GameObject.h"
#include "platform/kit/ai/ShooterAI.h"

namespace kit {

void AiBehaviour::Start() {
  if (state != AiState::Dead) {
    running = true;
  }
}

void AiBehaviour::Stop() {
  running = false;
  ai.Halt();
}

void AiBehaviour::Kill() {
  running = false;
  if (state != AiState::Dead) {
    Enter(AiState::Dead);
  }
}

void AiBehaviour::Enter(AiState next) {
  const AiState from = state;
  state = next;
  stateTime = 0.0;
  switch (next) {
  case AiState::Idle:
    ai.Halt();
    break;
  case AiState::Patrol:
    patrolPause = -1.0;
    break;
  case AiState::Suspicious:
    // The alarm: once for every time it catches sight of the target afresh.
    unseenTime = 0.0;
    ai.Halt();
    ai.RaiseAlarm();
    break;
  case AiState::Chase:
    break;
  case AiState::Shoot:
    ai.Halt();
    break;
  case AiState::LostTarget:
    unseenTime = 0.0;
    bursts.Reset();
    ai.LowerAim();
    ai.Halt();
    break;
  case AiState::Dead:
    break;
  }
  for (const StateListener& listener : listeners) {
    listener(from, next);
  }
}

void AiBehaviour::BeCalm() {
  Enter(ai.patrolPoints.empty() ? AiState::Idle : AiState::Patrol);
}

void AiBehaviour::Tick(double dt) {
  if (!running || state == AiState::Dead) {
    return;
  }
  stateTime += dt;
  switch (state) {
  case AiState::Idle:
    Watch(dt);
    break;
  case AiState::Patrol:
    Patrol(dt);
    break;
  case AiState::Suspicious:
    Suspicious(dt);
    break;
  case AiState::Chase:
    Chase(dt);
    break;
  case AiState::Shoot:
    Shoot(dt);
    break;
  case AiState::LostTarget:
    LostTarget(dt);
    break;
  case AiState::Dead:
    break;
  }
}

bool AiBehaviour::LostSight(double dt, bool& seen) {
  seen = ai.LookForTarget();
  unseenTime = seen ? 0.0 : unseenTime + dt;
  return !seen && unseenTime >= ai.timeToLostTargetWithoutSight;
}

void AiBehaviour::Watch(double) {
  if (ai.LookForTarget()) {
    Enter(AiState::Suspicious);
  } else if (!ai.patrolPoints.empty()) {
    Enter(AiState::Patrol);
  }
}

void AiBehaviour::Patrol(double dt) {
  if (ai.LookForTarget()) {
    Enter(AiState::Suspicious);
    return;
  }
  const auto& points = ai.patrolPoints;
  if (points.empty()) {
    Enter(AiState::Idle);
    return;
  }
  patrolIndex %= points.size();
  const engine::GameObject* point = points[patrolIndex].Get();
  if (point == nullptr) { // a point removed from the level: on to the next
    patrolIndex = (patrolIndex + 1) % points.size();
    return;
  }
  if (patrolPause >= 0.0) {
    patrolPause -= dt;
    if (patrolPause < 0.0) {
      patrolIndex = (patrolIndex + 1) % points.size();
    }
    return;
  }
  ai.WalkTo(point->transform.Position(), ai.patrolSpeed);
  if (ai.HasArrived()) {
    ai.Halt();
    patrolPause = std::max(0.0f, ai.patrolWaitTime);
  }
}

void AiBehaviour::Suspicious(double dt) {
  bool seen = false;
  if (LostSight(dt, seen)) {
    Enter(AiState::LostTarget);
    return;
  }
  ai.TurnTowards(ai.LastKnownPosition(), dt);
  if (stateTime >= ai.suspiciousTime) {
    Enter(AiState::Chase);
  }
}

void AiBehaviour::Chase(double dt) {
  bool seen = false;
  if (LostSight(dt, seen)) {
    Enter(AiState::LostTarget);
    return;
  }
  if (seen && ai.DistanceToTarget() <= ai.shootingDistance) {
    Enter(AiState::Shoot);
    return;
  }
  ai.WalkTo(ai.LastKnownPosition(), ai.chaseSpeed);
}

void AiBehaviour::Shoot(double dt) {
  bool seen = false;
  if (LostSight(dt, seen)) {
    Enter(AiState::LostTarget);
    return;
  }
  if (!seen || ai.DistanceToTarget() > ai.shootingDistance) {
    Enter(AiState::Chase);
    return;
  }
  ai.TurnTowards(ai.LastKnownPosition(), dt);
  ai.AimAtTarget(dt);
  if (bursts.Advance(dt, ai.BurstRanges())) {
    ai.Fire();
  }
}

void AiBehaviour::LostTarget(double) {
  if (ai.LookForTarget()) {
    Enter(AiState::Suspicious);
  } else if (stateTime >= ai.lostTargetWait) {
    BeCalm();
  }
}

} // namespace kit
