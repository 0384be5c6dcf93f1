#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>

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
// Each frame, before the frame runs, it picks a goal: a gun lying in the level while
// the soldier has none in hand, else the nearest living enemy, else the bomb site once
// it is shown, else (after the plant) the way back to the start, else the special
// target's marker; it walks the navigation mesh's path there, faces an enemy within
// sight range, aims and fires while the aim check finds a living target.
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
  std::optional<glm::vec3> Goal(engine::GameObject& soldier, engine::GameObject*& enemy);
  glm::vec3 NextStep(const glm::vec3& from, const glm::vec3& to);

  bool on = false;
  bool fingerDown = false;
  glm::vec2 fingerAt{0.0f};
  double tapWait = 0.0;
  bool firing = false;
  bool reloadDown = false;
  std::string outcome;
  double outcomeGameTime = 0.0;
  // The bomb: when the soldier reached its site, and where the mission started.
  double atBombFor = 0.0;
  bool planted = false;
  std::optional<glm::vec3> start;
  // Getting unstuck: where the soldier stood a while ago.
  glm::vec3 lastPosition{0.0f};
  double stillFor = 0.0;
  double sidestepFor = 0.0;
};

} // namespace app
