#include "platform/kit/ai/AiBehaviour.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/kit/ai/ShooterAI.h"
#include "platform/nav/NavMeshAgent.h"

#include <algorithm>
#include <cstdio>

namespace kit {
namespace {

// Under fire, it looks for cover at most this often.
constexpr double kCoverSearchInterval = 1.0;
// It gives up a run to cover that takes longer than this, and does not look for cover
// again for a while after.
constexpr double kCoverRunLimit = 6.0;
constexpr double kCoverRetry = 3.0;
// Near enough its cover point to count as there.
constexpr float kInPlace = 0.45f;
// It runs to the exact spot: the agent stops at most this far short of it.
constexpr float kCoverStoppingDistance = 0.1f;
// A step aside lasts at most this long, and the next one waits this long.
constexpr double kDodgeTime = 1.0;
constexpr double kDodgeInterval = 3.0;

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

} // namespace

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
  if (from == AiState::Cover) {
    ai.LeaveCover();
    if (nav::NavMeshAgent* agent = ai.Agent(); agent != nullptr && keptStoppingDistance >= 0.0f) {
      agent->stoppingDistance = keptStoppingDistance;
    }
    keptStoppingDistance = -1.0f;
  }
  state = next;
  stateTime = 0.0;
  dodgeTo.reset();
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
  case AiState::Cover:
    // Off to the cover, running; the first burst waits until it is there.
    bursts.Reset();
    inPlace = false;
    risen = false;
    ai.LowerAim();
    ai.HoldCover(cover);
    if (nav::NavMeshAgent* agent = ai.Agent()) {
      keptStoppingDistance = agent->stoppingDistance;
      agent->stoppingDistance = std::min(agent->stoppingDistance, kCoverStoppingDistance);
    }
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
  case AiState::Cover:
    TakeCover(dt);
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
  if (stateTime < ai.reactionTime) {
    return; // taken aback
  }
  if (SeekCover()) {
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
  if (SeekCover()) {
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
  if (SeekCover()) {
    return;
  }
  Dodge(dt);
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

// --- Under fire -------------------------------------------------------------------

bool AiBehaviour::IsCalm() const {
  return state == AiState::Idle || state == AiState::Patrol || state == AiState::LostTarget;
}

void AiBehaviour::Alarmed(const glm::vec3& threat) {
  if (IsCalm()) {
    ai.lastKnown = threat;
    Enter(AiState::Suspicious);
  }
}

void AiBehaviour::ShotAt(const glm::vec3& from) {
  if (!running || state == AiState::Dead) {
    return;
  }
  // It knows where the shot came from, not yet who fired it.
  if (!ai.SeesTarget()) {
    ai.lastKnown = from;
  }
  Alarmed(from);
}

void AiBehaviour::Alert(const glm::vec3& threat) {
  if (running && state != AiState::Dead) {
    Alarmed(threat);
  }
}

bool AiBehaviour::SeekCover() {
  const double now = engine::Time::GameTime();
  if (!ai.useCover || !ai.UnderFire() || now < nextCoverSearch) {
    return false;
  }
  nextCoverSearch = now + kCoverSearchInterval;
  const std::optional<CoverSpot> found = ai.FindCover(ai.LastKnownPosition());
  if (!found) {
    return false;
  }
  cover = *found;
  char where[64];
  std::snprintf(where, sizeof where, " takes cover at (%.1f, %.1f)%s", cover.position.x, cover.position.z,
                cover.peek != cover.position ? ", by a corner" : "");
  engine::Log::Info(ai.Owner().Path() + where);
  Enter(AiState::Cover);
  return true;
}

void AiBehaviour::Dodge(double dt) {
  const double now = engine::Time::GameTime();
  if (!dodgeTo && ai.UnderFire() && ai.LastShotAtTime() > answeredShot && now >= nextDodge) {
    answeredShot = ai.LastShotAtTime();
    nextDodge = now + kDodgeInterval;
    dodgeTo = ai.SideStep(ai.LastKnownPosition(), ai.dodgeDistance);
    dodgeLeft = kDodgeTime;
  }
  if (!dodgeTo) {
    return;
  }
  dodgeLeft -= dt;
  ai.WalkTo(*dodgeTo, ai.chaseSpeed);
  if (dodgeLeft <= 0.0 || (stateTime > dt && ai.HasArrived())) {
    dodgeTo.reset();
    ai.Halt();
  }
}

void AiBehaviour::TakeCover(double dt) {
  if (!inPlace) {
    bool seen = false;
    if (LostSight(dt, seen)) {
      Enter(AiState::LostTarget);
      return;
    }
    ai.WalkTo(cover.position, ai.chaseSpeed);
    const float away = FlatDistance(ai.Owner().transform.Position(), cover.position);
    if (away <= kInPlace || (stateTime > dt && ai.HasArrived() && away <= 2.0f * kInPlace)) {
      // There: it crouches and sits out a pause before its first burst.
      inPlace = true;
      ai.Halt();
      ai.Crouch(true);
      bursts.Reset();
      bursts.Wait(ai.BurstRanges());
    } else if (stateTime >= kCoverRunLimit) {
      nextCoverSearch = engine::Time::GameTime() + kCoverRetry;
      Enter(AiState::Chase);
    }
    return;
  }

  ai.TurnTowards(ai.LastKnownPosition(), dt);
  const bool burst = bursts.Advance(dt, ai.BurstRanges());
  const bool up = burst || bursts.TimeLeft() <= ai.peekTime;
  if (!up) {
    if (risen) {
      // Back down after a burst: was the target there, and does the cover still hide?
      risen = false;
      if (!seenWhileUp) {
        // On toward the target for a while before it looks for cover again.
        nextCoverSearch = engine::Time::GameTime() + kCoverRetry;
        Enter(AiState::Chase);
        return;
      }
      if (!ai.HiddenAt(cover.position, ai.LastKnownPosition())) {
        Enter(AiState::Chase); // outflanked: it looks for other cover at once
        return;
      }
    }
    ai.Crouch(true);
    ai.LowerAim();
    if (cover.peek != cover.position) {
      ai.WalkTo(cover.position, ai.chaseSpeed);
    }
    return;
  }
  if (!risen) {
    risen = true;
    seenWhileUp = false;
  }
  ai.Crouch(false);
  if (cover.peek != cover.position) {
    ai.WalkTo(cover.peek, ai.chaseSpeed);
  }
  bool seen = false;
  if (LostSight(dt, seen)) {
    Enter(AiState::LostTarget);
    return;
  }
  seenWhileUp = seenWhileUp || seen;
  ai.AimAtTarget(dt);
  if (burst && seen) {
    ai.Fire();
  }
}

} // namespace kit
