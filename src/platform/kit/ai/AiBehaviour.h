#pragma once

#include "platform/kit/ai/AiBurstCycle.h"
#include "platform/kit/ai/AiState.h"

#include <cstddef>
#include <functional>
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

  ShooterAI& ai;
  AiState state = AiState::Idle;
  bool running = false;
  double stateTime = 0.0;
  double unseenTime = 0.0;
  std::size_t patrolIndex = 0;
  double patrolPause = -1.0; // seconds left standing at a patrol point; below 0 walking
  AiBurstCycle bursts;
  std::vector<StateListener> listeners;
};

} // namespace kit
