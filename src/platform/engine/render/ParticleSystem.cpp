/*
 * Simulates a particle emitter. Play opens a cycle and fires the burst; OnUpdate then passes the
 * frame's time to Simulate, which ages and moves the particles already out before it emits those
 * now due. `emitting` and `playing` end apart: without loop, the first falls at the end of the
 * cycle and the second once the last particle is gone.
 */
#include "platform/engine/render/ParticleSystem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {

void ParticleSystem::Describe(TypeDescription<ParticleSystem>& d) {
  d.Field("duration", &ParticleSystem::duration, FieldRange::Above(0));
  d.Field("loop", &ParticleSystem::loop);
  d.Field("playOnStart", &ParticleSystem::playOnStart);
  d.Field("rate", &ParticleSystem::rate, FieldRange::AtLeast(0));
  d.Field("burst", &ParticleSystem::burst, FieldRange::Between(0, 100000));
  d.Field("startLifetime", &ParticleSystem::startLifetime, FieldRange::Above(0));
  d.Field("startSpeed", &ParticleSystem::startSpeed);
  d.Field("startSize", &ParticleSystem::startSize, FieldRange::AtLeast(0));
  d.Field("startColor", &ParticleSystem::startColor);
  d.Field("coneAngle", &ParticleSystem::coneAngle, FieldRange::Between(0, 180));
  d.Field("gravity", &ParticleSystem::gravity);
  d.Field("maxParticles", &ParticleSystem::maxParticles, FieldRange::Between(0, 100000));
  d.Field("seed", &ParticleSystem::seed);
  d.Field("stretch", &ParticleSystem::stretch, FieldRange::AtLeast(0));
  d.Operation("Play", &ParticleSystem::Play);
  // Stop is overloaded, so the cast picks the form without an argument.
  d.Operation("Stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Stop));
  d.Operation("Clear", &ParticleSystem::Clear);
}
REGISTER_COMPONENT(ParticleSystem);

void ParticleSystem::OnEnable() {
  if (playOnStart) {
    Play();
  }
}

void ParticleSystem::OnDisable() {
  Stop(true);
}

void ParticleSystem::OnUpdate() {
  Simulate(static_cast<float>(Time::DeltaTime()));
}

void ParticleSystem::Play() {
  // Seeds once in the component's life: a replay carries on the random sequence instead of
  // repeating it, and a `seed` changed after the first Play has no effect.
  if (!seeded) {
    random.Seed(static_cast<std::uint64_t>(seed));
    seeded = true;
  }
  // This also covers a system whose cycle is over but whose particles are still out: Play does
  // nothing until they are gone or Stop is called.
  if (playing) {
    return;
  }
  playing = true;
  emitting = true;
  cycleTime = 0.0f;
  pending = 0.0f;
  Emit(burst);
}

void ParticleSystem::Stop(bool clear) {
  playing = false;
  emitting = false;
  if (clear) {
    particles.clear();
  }
}

void ParticleSystem::Simulate(float seconds) {
  // Written as a negation so that NaN is turned away along with zero and negative times.
  if (!(seconds > 0.0f)) {
    return;
  }
  // The particles out already move first, so that new ones start where they are sent.
  const glm::vec3 fall(0.0f, -9.81f * gravity * seconds, 0.0f);
  for (std::size_t i = 0; i < particles.size();) {
    Particle& p = particles[i];
    p.age += seconds;
    if (p.age >= p.lifetime) {
      // The last particle takes the dead one's slot, and `i` stays put so that the moved one is
      // still aged in this step. Removal is cheap, but the order of the particles is not kept.
      p = particles.back();
      particles.pop_back();
      continue;
    }
    p.velocity += fall;
    p.position += p.velocity * seconds;
    ++i;
  }
  if (emitting) {
    // The floor keeps a looping system of zero duration from going round the loop below for ever
    // with steps of length 0.
    const float cycle = std::max(duration, 1e-3f);
    float left = seconds;
    // A long step is cut at the cycle's ends. With a duration of 5, `cycleTime` 4.5 and 1 second
    // to go, it emits for 0.5 s, starts a new cycle with its burst, then emits for the other 0.5
    // s.
    while (left > 0.0f && emitting) {
      const float toEnd = cycle - cycleTime;
      const bool endsCycle = left >= toEnd;
      const float step = endsCycle ? toEnd : left;
      pending += std::max(rate, 0.0f) * step;
      // Whole particles are sent and the fraction waits: at rate 10, a step of 0.25 s gives 2.5,
      // so 2 go out and 0.5 stays; the next such step makes 3.
      const int due = static_cast<int>(pending);
      pending -= static_cast<float>(due);
      Emit(due);
      left -= step;
      cycleTime += step;
      if (endsCycle) {
        if (loop) {
          cycleTime = 0.0f;
          Emit(burst);
        } else {
          cycleTime = cycle;
          emitting = false;
        }
      }
    }
  }
  if (playing && !emitting && particles.empty()) {
    playing = false;
  }
}

void ParticleSystem::Send(const glm::vec3& position, const glm::vec3& velocity, float lifetime) {
  if (static_cast<int>(particles.size()) >= maxParticles) {
    return;
  }
  Particle p;
  p.position = p.origin = position;
  p.velocity = velocity;
  p.size = startSize;
  p.color = startColor;
  p.lifetime = std::max(lifetime, 1e-3f);
  particles.push_back(p);
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) {
    return;
  }
  const Transform& t = Owner().transform;
  const glm::vec3 origin = t.Position();
  const glm::quat rotation = t.Rotation();
  const float cone = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
  // Particles beyond `maxParticles` are dropped, not owed to a later step.
  for (int i = 0; i < count && static_cast<int>(particles.size()) < maxParticles; ++i) {
    const float theta = random.Range(0.0f, cone);
    const float phi = random.Range(0.0f, glm::two_pi<float>());
    // The cone opens along local y: theta 0 gives (0, 1, 0), which the rotation turns into the
    // object's up axis.
    const glm::vec3 local(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
    Particle p;
    p.position = p.origin = origin;
    p.velocity = rotation * local * startSpeed;
    p.size = startSize;
    p.color = startColor;
    p.lifetime = std::max(startLifetime, 1e-3f);
    particles.push_back(p);
  }
}

} // namespace engine
