#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace app {

// Plays the soldier the way a player would, through the game's own inputs only: the
// touch layer's "Horizontal" and "Vertical" axes walk, the look stick's axes turn the
// camera (as a gamepad's right stick drags the look pad), the button controller's aim
// flag and the fire button "RT" shoot, the reload key reloads, and a finger taps the
// briefing's START, the film's skip and the end-of-mission control. It reads the world
// as a player sees it and never changes game state itself.
//
// Each frame, before the frame runs, it takes the main gun in hand (its button) and
// looks round for the nearest enemy it can see (a clear line from its eyes, or from the
// camera over its shoulder, to the enemy's chest) and fights it: it aims at it and fires
// while the aim check finds a living target, keeps its distance (closing in from afar,
// strafing from side to side at fighting range, backing off the way it came when an
// enemy is close or several are in sight, or when it is hit by one it cannot see), waits
// a moment for an enemy that just went out of sight, and reloads between fights. With no
// enemy in sight it picks a goal: a gun lying in the level while the soldier has none in
// hand, a health pack when hurt, the nearest enemy awake, else the nearest the base
// still holds, the special target's marker, the bomb site once it is shown (walking onto
// it plants the bomb); once the bomb is planted it runs (the run button) to the safe
// zone. It walks the navigation mesh's path to the goal, and writes a line of its state
// to the debug log every two seconds.
class Autopilot {
public:
  void SetOn(bool on);
  bool IsOn() const { return on; }
  // Sets the inputs for the frame about to run; `dt` is the frame's real duration.
  void BeforeFrame(double dt);

  // How the mission ended, once the autopilot saw its panel: "won" or "lost".
  const std::string& Outcome() const { return outcome; }
  double OutcomeGameTime() const { return outcomeGameTime; }

private:
  void LetGo();
  bool Taps(double dt);
  void Play(engine::GameObject& soldier, double dt);
  struct Sighting {
    engine::GameObject* enemy = nullptr; // the nearest enemy in sight
    float distance = 0.0f;
    int near = 0; // enemies in sight within fighting range
  };
  Sighting LookAround(engine::GameObject& soldier, const glm::vec3& camera) const;
  std::optional<glm::vec3> Goal(engine::GameObject& soldier, engine::GameObject*& enemy);
  glm::vec3 NextStep(const glm::vec3& from, const glm::vec3& to);
  // The way back: a point of the soldier's own trail behind it.
  std::optional<glm::vec3> Retreat(const glm::vec3& here, const glm::vec3& enemy);
  void Status(engine::GameObject& soldier, const Sighting& sight);

  bool on = false;
  bool fingerDown = false;
  glm::vec2 fingerAt{0.0f};
  double tapWait = 0.0;
  bool firing = false;
  bool reloadDown = false;
  std::string outcome;
  double outcomeGameTime = 0.0;
  // Where the mission started, and the way the soldier came (a point every few metres).
  std::optional<glm::vec3> start;
  std::vector<glm::vec3> trail;
  // Strafing at fighting range: which way, and for how much longer.
  float strafe = 1.0f;
  double strafeFor = 0.0;
  double nextStatus = 0.0;
  // When and where the soldier last saw an enemy.
  double lastSeenTime = -1e9;
  glm::vec3 lastSeenAt{0.0f};
  // When the soldier was last hit, and its health then.
  double hurtTime = -1e9;
  float lastHealth = 0.0f;
  // Getting unstuck: where the soldier stood a while ago.
  glm::vec3 lastPosition{0.0f};
  double stillFor = 0.0;
  double sidestepFor = 0.0;
};

} // namespace app
