#pragma once

#include "game/player/HudMessageQueue.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}
namespace kit {
class ShooterWeapon;
}

namespace game {

class HitMarker;

// Short messages on the play screen, one at a time in `label` (see HudMessageQueue for
// their timing), fading with the label's own alpha. Scene data and the game show one
// with `Show`; besides, it tells by itself what the player should know at a glance:
// - `reloadText` when the gun in the soldier's hand starts a reload;
// - `killText` for each kill the reticle's `hitMarker` marks;
// - the name of a gun that comes into the hand (not the first one drawn);
// - `objectiveText` and the objective's own words, if it has any, when an entry of
//   `objectives` comes up, and `objectiveDoneText` when its "Tick/Mark" comes on.
// The soldier is the active object tagged `soldierTag`.
class HudMessages : public engine::Component {
public:
  static void Describe(engine::TypeDescription<HudMessages>& d);

  engine::Ref<engine::Text> label;
  engine::Ref<HitMarker> hitMarker;
  std::vector<engine::Ref<engine::GameObject>> objectives;
  std::string soldierTag = "Player";
  std::string reloadText = "RELOADING";
  std::string killText = "+1 KILL";
  std::string objectiveText = "NEW OBJECTIVE";
  std::string objectiveDoneText = "OBJECTIVE COMPLETE";
  float showTime = 1.6f;
  float minTime = 0.7f;
  float fadeTime = 0.3f;

  void Show(std::string text);
  const HudMessageQueue& Queue() const { return queue; }

protected:
  void OnStart() override;
  void OnLateUpdate() override;

private:
  struct ObjectiveSeen {
    bool shown = false;
    bool done = false;
  };
  void WatchWeapon();
  void WatchKills();
  void WatchObjectives();

  HudMessageQueue queue;
  float labelAlpha = 1.0f;
  engine::Ref<engine::GameObject> soldier;
  const kit::ShooterWeapon* weapon = nullptr;
  bool weaponSeen = false;
  bool reloading = false;
  int killsSeen = 0;
  std::vector<ObjectiveSeen> objectivesSeen;
};

} // namespace game
