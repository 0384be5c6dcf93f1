#pragma once

#include "platform/kit/ai/AiBurstCycle.h"
#include "platform/kit/ai/AiState.h"
#include "platform/kit/ai/CoverPoints.h"

#include <cstddef>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace kit {

class ShooterAI;

// The behaviour state machine of an enemy soldier. Calm, it stands at its post or
// walks its patrol round, looking for its target; on sight it turns suspicious for a
// short while and raises the alarm (the suspicious actions run once), then chases the
// target over the navigation mesh, and once in range and in sight stands and fires in
// bursts. When the target has been out of sight for the AI's time to lose it, it gives
// up, looks around and goes back to its round. A killed soldier is dead for good.
//
// Under fire (ShotAt), a calm soldier is alerted to where the shot came from and turns
// there; a comrade's alarm (Alert) does the same without the fire. A soldier under fire
// looks for cover once its reaction time is over, and at most once a second after that:
// it runs to the cover, crouches and waits out the pause between bursts there, rises
// its peek time before the burst to aim, fires the burst if it sees its target, and
// crouches again. It leaves the cover when the target has moved so that the cover no
// longer hides it (and looks for other cover), or when a whole burst went by without
// the target in sight (and goes after it a few seconds before it looks for cover
// again); the time without sight counts only while it is up. In the open, with no cover to take, a
// soldier firing steps aside once for each new round of fire (not more often than
// every few seconds) and goes on firing as it moves.
//
// A stopped machine holds the soldier still: it brakes, does not turn, aim or shoot,
// and its timers stand until it is started again, in the state it was in.
class AiBehaviour {
public:
  using StateListener = std::function<void(AiState from, AiState to)>;

  explicit AiBehaviour(ShooterAI& ai) : ai(ai) {}
  AiBehaviour(const AiBehaviour&) = delete;
  AiBehaviour& operator=(const AiBehaviour&) = delete;

  void Start();
  void Stop();
  bool IsRunning() const { return running; }

  AiState State() const { return state; }
  // Seconds spent in the present state while running.
  double TimeInState() const { return stateTime; }
  // Seconds the target has been out of sight while the soldier was after it.
  double TimeWithoutSight() const { return unseenTime; }
  const AiBurstCycle& Bursts() const { return bursts; }

  // One frame of behaviour, `dt` game seconds.
  void Tick(double dt);
  // Enters the dead state (once) and stops the machine for good.
  void Kill();

  // A shot of its target's from `from` hit it or passed close; a comrade alerts it.
  void ShotAt(const glm::vec3& from);
  void Alert(const glm::vec3& threat);
  // In cover: arrived there (and crouched or risen), as against still running to it.
  bool InCover() const { return state == AiState::Cover && inPlace; }
  // The cover it holds or runs to (while in the cover state).
  glm::vec3 CoverPosition() const { return cover.position; }

  // Told of every change of state, after it happened.
  void AddStateListener(StateListener listener) { listeners.push_back(std::move(listener)); }

private:
  void Enter(AiState next);
  void BeCalm();
  // Looks for the target and counts the time it has been out of sight; true when the
  // soldier has lost it.
  bool LostSight(double dt, bool& seen);

  void Watch(double dt);
  void Patrol(double dt);
  void Suspicious(double dt);
  void Chase(double dt);
  void Shoot(double dt);
  void LostTarget(double dt);
  void TakeCover(double dt);

  bool IsCalm() const;
  // Turns to the threat and raises the alarm, when calm.
  void Alarmed(const glm::vec3& threat);
  // Under fire and due to look for cover: takes it when there is some.
  bool SeekCover();
  // In the open under a new round of fire: a step aside, while it fights on.
  void Dodge(double dt);

  ShooterAI& ai;
  AiState state = AiState::Idle;
  bool running = false;
  double stateTime = 0.0;
  double unseenTime = 0.0;
  std::size_t patrolIndex = 0;
  double patrolPause = -1.0; // seconds left standing at a patrol point; below 0 walking
  AiBurstCycle bursts;
  std::vector<StateListener> listeners;

  // Cover: where, whether it has got there, whether it is up and has seen the target
  // since it rose.
  CoverSpot cover;
  bool inPlace = false;
  bool risen = false;
  bool seenWhileUp = false;
  float keptStoppingDistance = -1.0f; // the agent's own, while it runs to the exact spot
  double nextCoverSearch = -1e9;      // game time
  // Stepping aside: where to, for how much longer, and the shot it answers.
  std::optional<glm::vec3> dodgeTo;
  double dodgeLeft = 0.0;
  double answeredShot = -1e9;
  double nextDodge = -1e9;
};

} // namespace kit
