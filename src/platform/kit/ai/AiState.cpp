/*
 * Gives each behaviour state a fixed name as text; a value outside the enumeration matches no case
 * and gives "?".
 */
#include "platform/kit/ai/AiState.h"

namespace kit {

const char* ToString(AiState state) {
  switch (state) {
  case AiState::Idle:
    return "Idle";
  case AiState::Patrol:
    return "Patrol";
  case AiState::Suspicious:
    return "Suspicious";
  case AiState::Chase:
    return "Chase";
  case AiState::Shoot:
    return "Shoot";
  case AiState::LostTarget:
    return "LostTarget";
  case AiState::Dead:
    return "Dead";
  case AiState::Cover:
    return "Cover";
  }
  return "?";
}

} // namespace kit
