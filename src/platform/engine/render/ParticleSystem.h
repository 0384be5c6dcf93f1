#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Random.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

// Smoke, sparks, a blast: small particles sent out from the object's position in
// directions within `coneAngle` degrees of its up axis, each living `startLifetime`
// game seconds. A cycle lasts `duration` seconds: `burst` particles at its start and
// `rate` a second through it; a looping system starts the next cycle at once, another
// stops sending and plays on until its last particle is gone. The particles move in
// the world (they stay where they were sent when the object moves) and fall with
// `gravity` x 9.81 m/s². The window draws each as a facing square of its size and
// colour; with `stretch` above 0 as a streak along its flight instead (a tracer), as
// long as the way it flies in `stretch` seconds, never reaching back past where it was
// sent from.
class ParticleSystem : public Component {
public:
  static void Describe(TypeDescription<ParticleSystem>& d);

  float duration = 5.0f;
  bool loop = true;
  // Plays each time the system is enabled on an active object; it stops and clears
  // whenever it is disabled or its object goes inactive.
  bool playOnStart = true;
  float rate = 10.0f;
  int burst = 0;
  float startLifetime = 5.0f;
  float startSpeed = 5.0f;
  float startSize = 1.0f;
  Color startColor = Color::White();
  float coneAngle = 25.0f;
  float gravity = 0.0f;
  int maxParticles = 1000;
  int seed = 0; // of this system's own random directions (the game's random draws stay untouched)
  float stretch = 0.0f;

  struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 origin{0.0f}; // where it was sent from
    float size = 1.0f;
    Color color;
    float age = 0.0f;
    float lifetime = 1.0f;
  };

  // Starts sending from the start of a cycle (a system that is playing goes on).
  void Play();
  // Stops sending; the particles already out live on (or go at once with clear).
  void Stop() { Stop(false); }
  void Stop(bool clear);
  void Clear() { particles.clear(); }
  // Sends one particle of the system's size and colour from `position` at `velocity`,
  // living `lifetime` seconds, whether the system plays or not (a tracer, a shell).
  void Send(const glm::vec3& position, const glm::vec3& velocity, float lifetime);

  // From Play until Stop, or, without loop, until the cycle ended and the last particle
  // is gone.
  bool IsPlaying() const { return playing; }
  bool IsEmitting() const { return emitting; }
  // Playing, or particles still out.
  bool IsAlive() const { return playing || !particles.empty(); }
  // Game seconds into the current cycle.
  float Time() const { return cycleTime; }
  std::size_t ParticleCount() const { return particles.size(); }
  const std::vector<Particle>& Particles() const { return particles; }

  // Moves the system on by `seconds` of game time (the update hook does this every frame).
  void Simulate(float seconds);

protected:
  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;

private:
  void Emit(int count);

  std::vector<Particle> particles;
  bool playing = false;
  bool emitting = false;
  float cycleTime = 0.0f;
  float pending = 0.0f; // fractions of a particle owed by `rate`
  Random random;
  bool seeded = false;
};

} // namespace engine
