#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"

namespace game {

// A base that opens on a film (the first): as its level starts, the mission's video
// object comes on. Its player plays on start and, as it starts, begins the mission's
// video check (bound in scene data), which takes the object away again once the film
// has ended or been skipped, and starts the music. Bases without it keep the video
// object off, so their opening dialogue does not wait for a film.
class OpeningVideo : public engine::Component {
public:
  static void Describe(engine::TypeDescription<OpeningVideo>& d);

protected:
  void OnStart() override;
};

} // namespace game
