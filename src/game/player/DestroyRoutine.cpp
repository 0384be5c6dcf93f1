/*
 * Waits out the given delay in a coroutine and then destroys the component's owner, with the delay
 * supplied by whoever starts the operation.
 */
#include "game/player/DestroyRoutine.h"

#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"

namespace game {

void DestroyRoutine::Describe(engine::TypeDescription<DestroyRoutine>& d) {
  d.Operation("Start_Routine", &DestroyRoutine::Start_Routine);
}
REGISTER_COMPONENT(DestroyRoutine);

engine::Routine DestroyRoutine::Start_Routine(float delay) {
  co_await engine::WaitSeconds(delay);
  engine::Destroy(&Owner());
}

} // namespace game
