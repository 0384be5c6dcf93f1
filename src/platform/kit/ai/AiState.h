#pragma once

namespace kit {

// Where an enemy's behaviour is:
//   Idle        standing at its post (it has no patrol points)
//   Patrol      walking its round of patrol points
//   Suspicious  it has just caught sight of its target: it stops, turns and raises the alarm
//   Chase       walking over the navigation mesh toward where it last saw the target
//   Shoot       standing in range of the target it sees, firing in bursts
//   Cover       under fire: running to cover, crouched behind it, or risen to fire a burst
//   LostTarget  it has given up the target and looks around before going back to its round
//   Dead        killed: it neither moves nor shoots again
enum class AiState { Idle, Patrol, Suspicious, Chase, Shoot, LostTarget, Dead, Cover };

const char* ToString(AiState state);

} // namespace kit
