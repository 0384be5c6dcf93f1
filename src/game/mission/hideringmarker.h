#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Routine.h"

namespace game {

// On a group of marker images: a second after it is created it hides the marker of the
// current base (one child per base, at the positions the group was drawn with) and
// enlarges every marker.
class hideringmarker : public engine::Component {
public:
  static void Describe(engine::TypeDescription<hideringmarker>& d);

protected:
  void OnCreate() override;

private:
  engine::Routine HideCurrentBase();
};

} // namespace game
