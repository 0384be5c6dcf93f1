/*
 * Gives a soldier its senses, movement, aim and death, while the behaviour member decides when to
 * use them. OnUpdate settles death first and then ticks that state machine, which holds a
 * reference back to this component. Damage from the target and shots reported by Battlefield meet
 * in ShotAt, which stamps the time, tells the behaviour and warns comrades. FindCover picks a spot
 * but reserves nothing; HoldCover does that and LeaveCover undoes it. Fire shoots at the smoothed
 * aim point rather than at the target itself. Die stops all of this and schedules Remove.
 */
#include "platform/kit/ai/ShooterAI.h"

#include "platform/engine/ErrorBoundary.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Require.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/kit/DeadBody.h"
#include "platform/kit/HealthController.h"
#include "platform/kit/KitCasts.h"
#include "platform/kit/Ragdoll.h"
#include "platform/kit/ShooterWeapon.h"
#include "platform/kit/ai/Battlefield.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"

#include <algorithm>
#include <cmath>

namespace kit {
namespace {

// The destination moves on with the target; it is planned again once the target has
// moved this far from it.
constexpr float kReplanDistance = 0.5f;
// A plan that found no ground is not tried again for this long.
constexpr double kPlanRetry = 0.5;
// Looking for a target by its tag, at most this often.
constexpr double kTargetLookupInterval = 0.5;
// Near enough a patrol point to count as there, beyond the agent's stopping distance.
constexpr float kArrivalSlack = 0.3f;
// A soldier under fire alerts its comrades at most this often.
constexpr double kAlarmInterval = 1.0;
// How many of the nearest free cover points it weighs before giving up.
constexpr std::size_t kCoverCandidates = 12;
// It does not hide from a threat nearer than this: it would be on top of it.
constexpr float kCoverMinDistance = 4.0f;
// A step to the side of a high prop to look past its corner.
constexpr float kCornerStep = 0.9f;
// A point counts as on the mesh when its ground lies this near.
constexpr float kOnMesh = 0.4f;

glm::vec3 Flat(const glm::vec3& v) {
  return {v.x, 0.0f, v.z};
}

// Follows `target` like a critically damped spring that takes about `smoothTime` to
// arrive; `velocity` carries from call to call.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float dt) {
  // Without a smoothing time the result is the target at once; without frame time it stays where
  // it is. Both forget the velocity, and the return comes before the division by smoothTime.
  if (smoothTime <= 0.0f || dt <= 0.0f) {
    velocity = glm::vec3(0.0f);
    return smoothTime <= 0.0f ? target : current;
  }
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x), so a long frame closes in on the target instead of overshooting wildly.
  // From 1 towards 0 at rest, with smoothTime 0.2 and dt 0.02, x is 0.2, decay 0.819, temp 0.2 and
  // the result 0.983.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const glm::vec3 change = current - target;
  const glm::vec3 temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  return target + (change + temp) * decay;
}

} // namespace

void ShooterAI::Describe(engine::TypeDescription<ShooterAI>& d) {
  d.Field("maxDistanceToDetect", &ShooterAI::maxDistanceToDetect);
  d.Field("timeToLostTargetWithoutSight", &ShooterAI::timeToLostTargetWithoutSight);
  d.Field("minShootingTime", &ShooterAI::minShootingTime);
  d.Field("maxShootingTime", &ShooterAI::maxShootingTime);
  d.Field("minShootingWait", &ShooterAI::minShootingWait);
  d.Field("maxShootingWait", &ShooterAI::maxShootingWait);
  d.Field("aimSmoothDamp", &ShooterAI::aimSmoothDamp);
  d.Field("deathMode", &ShooterAI::deathMode);
  d.Field("runOnStart", &ShooterAI::runOnStart);
  d.Field("suspiciousTime", &ShooterAI::suspiciousTime);
  d.Field("shootingDistance", &ShooterAI::shootingDistance);
  d.Field("patrolSpeed", &ShooterAI::patrolSpeed);
  d.Field("chaseSpeed", &ShooterAI::chaseSpeed);
  d.Field("patrolWaitTime", &ShooterAI::patrolWaitTime);
  d.Field("lostTargetWait", &ShooterAI::lostTargetWait);
  d.Field("turnSpeed", &ShooterAI::turnSpeed);
  d.Field("patrolPoints", &ShooterAI::patrolPoints);
  d.Field("reactionTime", &ShooterAI::reactionTime, engine::FieldRange::AtLeast(0));
  d.Field("nearMissRadius", &ShooterAI::nearMissRadius, engine::FieldRange::AtLeast(0));
  d.Field("alertRadius", &ShooterAI::alertRadius, engine::FieldRange::AtLeast(0));
  d.Field("underFireMemory", &ShooterAI::underFireMemory, engine::FieldRange::AtLeast(0));
  d.Field("useCover", &ShooterAI::useCover);
  d.Field("coverSearchRadius", &ShooterAI::coverSearchRadius, engine::FieldRange::AtLeast(0));
  d.Field("crouchEyeHeight", &ShooterAI::crouchEyeHeight, engine::FieldRange::AtLeast(0));
  d.Field("peekTime", &ShooterAI::peekTime, engine::FieldRange::AtLeast(0));
  d.Field("dodgeDistance", &ShooterAI::dodgeDistance, engine::FieldRange::AtLeast(0));
  d.Field("target", &ShooterAI::target);
  d.Field("targetTag", &ShooterAI::targetTag);
  d.Field("eyeHeight", &ShooterAI::eyeHeight);
  d.Field("targetHeight", &ShooterAI::targetHeight);
  d.Field("sightLayers", &ShooterAI::sightLayers);
  d.Field("suspiciousActions", &ShooterAI::suspiciousActions);
  d.Field("onSuspicious", &ShooterAI::onSuspicious);
  d.Field("destroyDelay", &ShooterAI::destroyDelay);
  d.Field("leaveBody", &ShooterAI::leaveBody);
  d.Field("bodyFadeAfter", &ShooterAI::bodyFadeAfter);
  d.Operation("StartBehaviour", &ShooterAI::StartBehaviour);
  d.Operation("StopBehaviour", &ShooterAI::StopBehaviour);
  d.Operation("SetTarget", &ShooterAI::SetTarget);
}
REGISTER_COMPONENT(ShooterAI);

ShooterAI::ShooterAI() : behaviour(*this) {}
ShooterAI::~ShooterAI() = default;

// --- Parts -------------------------------------------------------------------------

ShooterWeapon* ShooterAI::Gun() {
  // Looked for again on each call while there is none, so a gun added later is found.
  if (!gun) {
    gun = Owner().GetComponentInChildren<ShooterWeapon>(engine::Search::IncludeInactive);
  }
  return gun.Get();
}

// The first component of its type on the object stays the first until it is destroyed
// (components join at the end of the list), so a found one is kept while it lives.
template <class T> T* ShooterAI::Kept(engine::Ref<T>& kept, const engine::GameObject& on) {
  if (T* found = kept.Get()) {
    return found;
  }
  kept = on.GetComponent<T>();
  return kept.Get();
}

nav::NavMeshAgent* ShooterAI::Agent() const {
  return Kept(keptAgent, Owner());
}

HealthController* ShooterAI::Health() const {
  return Kept(keptHealth, Owner());
}

Ragdoll* ShooterAI::Body() const {
  return Owner().GetComponentInChildren<Ragdoll>(engine::Search::IncludeInactive);
}

engine::AudioSource* ShooterAI::AlertSource() const {
  return GetComponent<engine::AudioSource>();
}

float ShooterAI::CurrentHealth() const {
  return engine::Require<HealthController>(Owner()).CurrentHealth();
}

engine::GameObject* ShooterAI::Target() {
  // A target that is set and still exists is returned without a lookup. Once the reference turns
  // empty, the tag is searched again, so a player that has been replaced is picked up.
  if (engine::GameObject* t = target.Get()) {
    return t;
  }
  const double now = engine::Time::GameTime();
  if (!targetTag.empty() && now >= nextTargetLookup) {
    nextTargetLookup = now + kTargetLookupInterval;
    target = engine::FindWithTag(targetTag);
  }
  return target.Get();
}

// --- Life -------------------------------------------------------------------------

void ShooterAI::OnStart() {
  LendDeathMode();
  ListenForDeath();
  if (runOnStart) {
    behaviour.Start();
  }
}

void ShooterAI::ListenForDeath() {
  // OnStart and OnUpdate both call this. The flag is set only once a health controller is found,
  // so one that joins later is still listened to, and none is listened to twice.
  if (listening) {
    return;
  }
  HealthController* health = Health();
  if (health == nullptr) {
    return;
  }
  listening = true;
  // A hit from its target puts it under fire, whatever gun or blast it came from.
  health->AddDamageListener([self = engine::Ref<ShooterAI>(this)](const Damage& blow) {
    // The listener holds a Ref instead of a bare pointer, so a blow that lands after this
    // component is gone does nothing.
    ShooterAI* ai = self.Get();
    if (ai == nullptr || blow.sender == nullptr) {
      return;
    }
    const engine::GameObject* enemy = ai->Target();
    if (enemy != nullptr && KitCasts::IsOwnedBy(blow.sender, enemy)) {
      ai->ShotAt(blow.sender->transform.Position());
    }
  });
  // onDead runs before the health controller's death listeners, among them the
  // ragdoll's: the AI's death mode is in place before the body falls.
  health->onDead.AddListener([self = engine::Ref<ShooterAI>(this)] {
    if (ShooterAI* ai = self.Get()) {
      ai->Die();
    }
  });
}

void ShooterAI::LendDeathMode() const {
  if (Ragdoll* ragdoll = Body()) {
    ragdoll->deathMode = deathMode;
  }
}

void ShooterAI::OnUpdate() {
  ListenForDeath();
  // Catches a death that onDead did not report here, such as one from before the listener was
  // added.
  if (const HealthController* health = Health(); health != nullptr && health->IsDead()) {
    Die();
  }
  if (IsDead()) {
    // Switching every enemy's AI back on (after a cut-scene) does not raise the dead.
    if (nav::NavMeshAgent* agent = Agent(); agent != nullptr && agent->IsEnabled()) {
      agent->SetEnabled(false);
    }
    return;
  }
  behaviour.Tick(engine::Time::DeltaTime());
}

void ShooterAI::OnEnable() {
  // In play only while enabled: Battlefield passes shots and alarms to the soldiers that have
  // joined.
  Battlefield::Current().Join(*this);
}

void ShooterAI::OnDisable() {
  // Switched off, the soldier stands where it is and hears nothing.
  Halt();
  // Leaving also gives back the cover point it held, so a comrade can use it.
  Battlefield::Current().Leave(*this);
}

// --- Senses -----------------------------------------------------------------------

glm::vec3 ShooterAI::EyePosition() const {
  return EyeAt(Owner().transform.Position(), crouching);
}

glm::vec3 ShooterAI::EyeAt(const glm::vec3& spot, bool crouched) const {
  return spot + glm::vec3(0.0f, crouched ? crouchEyeHeight : eyeHeight, 0.0f);
}

glm::vec3 ShooterAI::BodyCentre() const {
  // Battlefield measures near misses from this point. It uses the standing eye height even when
  // crouched: an eyeHeight of 1.7 puts it 1.02 m above the soldier's position.
  return Owner().transform.Position() + glm::vec3(0.0f, eyeHeight * 0.6f, 0.0f);
}

glm::vec3 ShooterAI::TargetPoint(const engine::GameObject& t) const {
  return t.transform.Position() + glm::vec3(0.0f, targetHeight, 0.0f);
}

float ShooterAI::DistanceToTarget() {
  const engine::GameObject* t = Target();
  // With no target the distance is infinite, so a test for being within some range fails without a
  // separate null check.
  return t != nullptr ? glm::distance(Owner().transform.Position(), t->transform.Position()) : INFINITY;
}

bool ShooterAI::LookForTarget() {
  sawTarget = false;
  engine::GameObject* t = Target();
  if (t == nullptr) {
    return false;
  }
  // The cached health belongs to one target. Without this reset, Kept would go on returning the
  // old target's health and a new target could be taken for dead.
  if (targetSeen.Get() != t) {
    targetSeen = t;
    targetHealth = nullptr;
  }
  if (const HealthController* life = Kept(targetHealth, *t); life != nullptr && life->IsDead()) {
    return false;
  }
  if (DistanceToTarget() > maxDistanceToDetect) {
    return false;
  }
  const glm::vec3 eye = EyePosition();
  const glm::vec3 toTarget = TargetPoint(*t) - eye;
  const float length = glm::length(toTarget);
  bool clear = true;
  physics::RaycastHit hit;
  // The view is clear when the ray meets nothing, or when what it meets belongs to the target.
  // Anything else it reports on sightLayers hides the target.
  if (length > 1e-4f && KitCasts::Raycast(eye, toTarget / length, length, sightLayers, &Owner(), hit)) {
    clear = KitCasts::IsOwnedBy(hit.object, t);
  }
  if (clear) {
    sawTarget = true;
    // Written only on a clear view, so after sight is lost it keeps the place of the last
    // sighting.
    lastKnown = t->transform.Position();
  }
  return sawTarget;
}

// --- Under fire -------------------------------------------------------------------

void ShooterAI::ShotAt(const glm::vec3& from) {
  if (IsDead() || !behaviour.IsRunning()) {
    return;
  }
  const double now = engine::Time::GameTime();
  // Stamped before the behaviour hears of the shot, so UnderFire() already holds for whatever it
  // does in response.
  shotAtTime = now;
  behaviour.ShotAt(from);
  // The behaviour hears of each shot, but the alarm is rationed: hits at 10.0, 10.3 and 11.0 s
  // call the comrades at 10.0 and 11.0.
  if (now >= nextAlarm) {
    nextAlarm = now + kAlarmInterval;
    Battlefield::Current().RaiseAlarm(*this, alertRadius, from);
  }
}

void ShooterAI::Alert(const glm::vec3& threat) {
  // Leaves shotAtTime alone, so a warning from a comrade does not by itself put this soldier under
  // fire.
  if (!IsDead() && behaviour.IsRunning()) {
    behaviour.Alert(threat);
  }
}

bool ShooterAI::UnderFire() const {
  // With a memory of 3 s, a shot at 10 s counts up to and including 13 s.
  return engine::Time::GameTime() - shotAtTime <= underFireMemory;
}

bool ShooterAI::Blocked(const glm::vec3& from, const glm::vec3& to) const {
  const glm::vec3 line = to - from;
  const float length = glm::length(line);
  physics::RaycastHit hit;
  if (length < 1e-4f || !KitCasts::Raycast(from, line / length, length, sightLayers, &Owner(), hit) ||
      hit.object == nullptr) {
    return false;
  }
  // A hit on anything with health does not count as hiding: a body in the line can walk away, a
  // prop stays. Blocked is therefore not the opposite of Clear, and a comrade in the way makes
  // both false.
  return hit.object->GetComponentInParent<HealthController>() == nullptr;
}

bool ShooterAI::Clear(const glm::vec3& from, const glm::vec3& to) {
  const glm::vec3 line = to - from;
  const float length = glm::length(line);
  physics::RaycastHit hit;
  if (length < 1e-4f || !KitCasts::Raycast(from, line / length, length, sightLayers, &Owner(), hit)) {
    return true;
  }
  // Only the one it looks at may stand in the way.
  const engine::GameObject* t = Target();
  return t != nullptr && KitCasts::IsOwnedBy(hit.object, t);
}

bool ShooterAI::HiddenAt(const glm::vec3& spot, const glm::vec3& threat) const {
  // Judged from the crouched eye, while OpenFrom uses the standing one. The threat is a position
  // at foot level, so targetHeight is added in both.
  return Blocked(EyeAt(spot, true), threat + glm::vec3(0.0f, targetHeight, 0.0f));
}

bool ShooterAI::OpenFrom(const glm::vec3& spot, const glm::vec3& threat) {
  return Clear(EyeAt(spot, false), threat + glm::vec3(0.0f, targetHeight, 0.0f));
}

std::optional<CoverSpot> ShooterAI::FindCover(const glm::vec3& threat) {
  nav::NavMeshAgent* agent = Agent();
  nav::NavMesh* mesh = agent != nullptr && agent->Surface() != nullptr ? agent->Surface()->Mesh() : nullptr;
  // Cover is chosen by walking distance over the mesh, so a soldier that is not on one gets none.
  if (mesh == nullptr || !agent->IsOnNavMesh()) {
    return std::nullopt;
  }
  CoverPoints& points = Battlefield::Current().Cover(*mesh);
  const glm::vec3 here = Owner().transform.Position();
  std::size_t weighed = 0;
  for (std::size_t index : points.Near(here, coverSearchRadius, *this)) {
    const CoverPoint& point = points.At(index);
    const float away = glm::length(Flat(threat - point.position));
    // Behind the prop as the threat sees it, not on top of the threat.
    if (away < kCoverMinDistance || glm::dot(point.facing, Flat(threat - point.position)) <= 0.0f) {
      continue;
    }
    // Only points that passed the cheap tests above count towards the limit, since the ray casts
    // and the path search come after this. The thirteenth such point ends the search.
    if (++weighed > kCoverCandidates) {
      break;
    }
    // Crouched, the soldier must be out of sight here, or the point is no cover at all.
    if (!HiddenAt(point.position, threat)) {
      continue;
    }
    // Peek starts as the hiding place itself, which is right when rising is enough: behind a prop
    // 1.1 m high, an eye at 0.9 is hidden and one at 1.7 sees over it.
    CoverSpot cover{index, point.position, point.position};
    if (!OpenFrom(point.position, threat)) {
      // A high prop: it looks past the corner, a step to one side.
      bool corner = false;
      // Level and at right angles to facing: facing (0, 0, 1) gives (1, 0, 0), so the two corners
      // tried lie 0.9 m to either side.
      const glm::vec3 across = glm::normalize(glm::vec3(point.facing.z, 0.0f, -point.facing.x));
      for (float side : {1.0f, -1.0f}) {
        const glm::vec3 step = point.position + across * (side * kCornerStep);
        const nav::NavMeshHit ground = mesh->SamplePosition(step, 1.0f);
        // The step needs ground close by, a straight walk to it from the hiding place with no mesh
        // edge between, and an open view when standing there.
        if (ground.hit && glm::length(Flat(ground.position - step)) <= kOnMesh &&
            !mesh->Raycast(point.position, ground.position).hit && OpenFrom(ground.position, threat)) {
          cover.peek = ground.position;
          corner = true;
          break;
        }
      }
      if (!corner) {
        continue;
      }
    }
    // Near hands out points by straight distance, and one just across a wall may be out of reach.
    // The first point to pass this test too is the answer, not the best of several.
    const nav::NavMeshPath path = mesh->CalculatePath(here, point.position);
    if (path.status != nav::NavMeshPathStatus::Complete) {
      continue;
    }
    return cover;
  }
  return std::nullopt;
}

// The point index comes from FindCover and must be used before the cover points are built again,
// or it may name another point or be out of range.
void ShooterAI::HoldCover(const CoverSpot& cover) {
  if (nav::NavMeshAgent* agent = Agent(); agent != nullptr && agent->Surface() != nullptr) {
    if (nav::NavMesh* mesh = agent->Surface()->Mesh()) {
      Battlefield::Current().Cover(*mesh).Take(cover.point, *this);
    }
  }
}

void ShooterAI::LeaveCover() {
  // Done before anything else, so the soldier stands up even when it has no agent or mesh to
  // release a point on.
  crouching = false;
  if (nav::NavMeshAgent* agent = Agent(); agent != nullptr && agent->Surface() != nullptr) {
    if (nav::NavMesh* mesh = agent->Surface()->Mesh()) {
      Battlefield::Current().Cover(*mesh).Release(*this);
    }
  }
}

std::optional<glm::vec3> ShooterAI::SideStep(const glm::vec3& threat, float distance) {
  nav::NavMeshAgent* agent = Agent();
  nav::NavMesh* mesh = agent != nullptr && agent->Surface() != nullptr ? agent->Surface()->Mesh() : nullptr;
  const glm::vec3 here = Owner().transform.Position();
  const glm::vec3 toThreat = Flat(threat - here);
  if (mesh == nullptr || !agent->IsOnNavMesh() || glm::length(toThreat) < 1e-3f || distance <= 0.0f) {
    return std::nullopt;
  }
  // At right angles to the threat, so the step moves the soldier out of the line of fire rather
  // than nearer or farther.
  const glm::vec3 across = glm::normalize(glm::vec3(toThreat.z, 0.0f, -toThreat.x));
  // Tossing for the first side keeps the dodge from being predictable; the other side is tried
  // when the mesh ends before the step does.
  const float first = engine::Random::Game().Value() < 0.5f ? 1.0f : -1.0f;
  for (float side : {first, -first}) {
    const glm::vec3 to = here + across * (side * distance);
    if (!mesh->Raycast(here, to).hit) {
      return to;
    }
  }
  return std::nullopt;
}

// --- Limbs ------------------------------------------------------------------------

void ShooterAI::WalkTo(const glm::vec3& where, float speed) {
  nav::NavMeshAgent* agent = Agent();
  if (agent == nullptr || !agent->IsActiveAndEnabled()) {
    return;
  }
  // Set on each call, so a change of pace takes hold without planning a new path.
  agent->speed = speed;
  agent->SetStopped(false);
  const double now = engine::Time::GameTime();
  // A small shift keeps the present path: with a destination at x = 10, a wish for 10.3 is let be
  // and one for 10.6 is planned anew. This lets callers pass a moving target every frame.
  const bool onCourse = agent->HasPath() && glm::distance(agent->Destination(), where) <= kReplanDistance;
  if (!onCourse && now >= nextPlan) {
    if (!agent->SetDestination(where)) {
      nextPlan = now + kPlanRetry;
    }
  }
}

bool ShooterAI::HasArrived() const {
  const nav::NavMeshAgent* agent = Agent();
  // No agent or no path counts as arrived, so a caller waiting for the end of a walk is not held
  // up for good.
  if (agent == nullptr || !agent->HasPath()) {
    return true;
  }
  // A path still being worked out is not an arrival, whatever distance it reports. With a stopping
  // distance of 1.0, 1.3 m to go is near enough.
  return !agent->PathPending() && agent->RemainingDistance() <= agent->stoppingDistance + kArrivalSlack;
}

void ShooterAI::Halt() {
  if (nav::NavMeshAgent* agent = Agent()) {
    agent->ResetPath();
  }
}

void ShooterAI::TurnTowards(const glm::vec3& where, double dt) {
  engine::Transform& t = Owner().transform;
  const glm::vec3 to = where - t.Position();
  // A point straight above or below gives no direction, and atan2 of two zeros would turn the
  // soldier to 0 degrees.
  if (glm::length(glm::vec2(to.x, to.z)) < 1e-3f) {
    return;
  }
  const glm::vec3 forward = t.Forward();
  const float current = glm::degrees(std::atan2(forward.x, forward.z));
  const float wanted = glm::degrees(std::atan2(to.x, to.z));
  const float most = std::max(0.0f, turnSpeed) * static_cast<float>(dt);
  // The remainder picks the short way round: from 170 to -170 degrees the difference of -340
  // becomes 20. At a turnSpeed of 120 and a frame of 0.05 s, 6 of those are turned, to 176.
  const float turn = std::clamp(std::remainder(wanted - current, 360.0f), -most, most);
  t.SetRotation(glm::angleAxis(glm::radians(current + turn), glm::vec3(0, 1, 0)));
}

void ShooterAI::RaiseAim() {
  if (aiming) {
    return;
  }
  // The gun comes up from where the soldier is looking.
  aiming = true;
  aimVelocity = glm::vec3(0.0f);
  const engine::GameObject* t = Target();
  const float reach = t != nullptr ? glm::distance(EyePosition(), TargetPoint(*t)) : 1.0f;
  // Starting at the target's distance makes the smoothing swing the aim sideways onto it rather
  // than out in depth. Without a target the point lies 1 m ahead.
  aimPoint = EyePosition() + Owner().transform.Forward() * reach;
}

void ShooterAI::AimAtTarget(double dt) {
  RaiseAim();
  if (const engine::GameObject* t = Target()) {
    // aimVelocity must carry over between frames for the motion to be smooth; RaiseAim clears it
    // when a new aim begins.
    aimPoint = SmoothDamp(aimPoint, TargetPoint(*t), aimVelocity, aimSmoothDamp, static_cast<float>(dt));
  }
}

bool ShooterAI::Fire() {
  ShooterWeapon* weapon = Gun();
  if (weapon == nullptr || !weapon->CanShoot()) {
    return false;
  }
  // The direction runs from the muzzle to the smoothed aim point, so shots trail a target that
  // moves faster than the aim follows.
  return weapon->Shoot(aimPoint - weapon->MuzzlePosition(), &Owner());
}

// Runs this soldier's own configured actions and then its event. Warning comrades is a separate
// matter, done by Battlefield::RaiseAlarm from ShotAt.
void ShooterAI::RaiseAlarm() {
  for (const auto& action : suspiciousActions) {
    if (action) {
      // Each action has its own guarded call, labelled with its name, instead of one call around
      // the whole loop.
      engine::Guarded(this, "suspicious action " + action->Name(), [&] { action->Run(*this); });
    }
  }
  engine::Guarded(this, "onSuspicious", [&] { onSuspicious.Invoke(); });
}

AiBurstCycle::Ranges ShooterAI::BurstRanges() const {
  return {minShootingTime, maxShootingTime, minShootingWait, maxShootingWait};
}

// --- Death ------------------------------------------------------------------------

void ShooterAI::Die() {
  // Both onDead and OnUpdate lead here, so a second call must not schedule the removal again.
  if (IsDead()) {
    return;
  }
  behaviour.Kill();
  LowerAim();
  // The path is dropped while the agent is still enabled; switching it off comes next.
  Halt();
  if (nav::NavMeshAgent* agent = Agent()) {
    agent->SetEnabled(false); // off the mesh: neither walking nor in the others' way
  }
  // Lent again although OnStart did so, because deathMode or the ragdoll may have changed since.
  LendDeathMode();
  CallLater("remove", destroyDelay, [this] { Remove(); });
}

void ShooterAI::Remove() {
  if (leaveBody) {
    // The body is left behind from the owner, so this has to come before the owner is destroyed.
    DeadBody::Leave(Owner()).fadeAfter = bodyFadeAfter;
  }
  engine::Destroy(&Owner());
}

} // namespace kit
