#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"

namespace game {

// Chooses the renderer's quality level from the device's system memory, once, when the
// object that carries it is created; the graphics and system memory sizes go to the
// debug log first.
class AutoGraphicsQualityController : public engine::Component {
public:
  static void Describe(engine::TypeDescription<AutoGraphicsQualityController>& d);

  struct Choice {
    int level = 0;
    // Whether the level's expensive changes (anti-aliasing) are applied too.
    bool applyExpensiveChanges = false;
    bool operator==(const Choice&) const = default;
  };

  // The level for `systemMemoryMB`: 5 from 3600 MB, 4 from 2700, 3 from 1800 (these
  // three with their expensive changes), 2 from 1500, 1 from 1200, else 0.
  static Choice ChoiceFor(int systemMemoryMB);

protected:
  void OnCreate() override;
};

} // namespace game
