#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"

namespace game {

// On the mission's controller: the back key (Escape, a gamepad's Start or B) pauses the
// mission while its play controls are up and resumes it from the pause panel, as the
// pause and resume buttons do. On the other panels (the briefing, the fail and
// mission-complete panels, loading) the key does nothing. No authored fields.
class PauseKey : public engine::Component {
public:
  static void Describe(engine::TypeDescription<PauseKey>& d);

protected:
  void OnUpdate() override;
};

} // namespace game
