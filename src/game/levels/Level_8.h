#pragma once

#include "game/levels/LevelFlow.h"
#include "platform/engine/ClassWide.h"

#include <string>

namespace game {

// The level script of the eighth base: after the base is cleared three special
// targets come out one after the other, each at once, with its own guard group,
// camera shot and objective-two text, and the kill of the third wins. The operator's
// line after the first kill shows subtitle 5 over clip 6, after the second subtitle 6
// over clip 7.
class Level_8 : public LevelFlow {
public:
  static void Describe(engine::TypeDescription<Level_8>& d);

  // The most recently created one.
  static inline engine::ClassWide<engine::Ref<Level_8>> Instance;

  // The second and third targets, their guard groups, the camera poses of the three
  // reveals (camPos2 is the first's) and the objective texts while they live.
  engine::Ref<engine::GameObject> specialBnda1;
  engine::Ref<engine::GameObject> specialBnda2;
  engine::Ref<engine::GameObject> specialBndyKGuards1;
  engine::Ref<engine::GameObject> specialBndyKGuards2;
  engine::Ref<engine::GameObject> camPos3;
  engine::Ref<engine::GameObject> camPos4;
  std::string specialGameObjective1;
  std::string specialGameObjective2;

  // The second and third targets' reveals and kills.
  engine::Routine WaitForSpecialBnda1();
  engine::Routine WaitForTheMajorToBeKilled1();
  engine::Routine WaitForSpecialBnda2();
  engine::Routine WaitForTheMajorToBeKilled2();

protected:
  void OnCreate() override;
  VoiceLines KillLines(int k) const override;
  bool HidesControlsWhenCleared() const override { return false; }
  bool CompletesWhenCleared() const override { return false; }
  bool ReleasesTargetAtOnce() const override { return true; }
  bool LogsReveal() const override { return false; }
  bool NeedsGuards() const override { return true; }
  SpecialTarget TargetAt(int k) override;
  void AfterKill(int k) override;

private:
  // Target `k` comes out at once: its objective text, the objective's blink, the
  // reveal; then the wait for its kill.
  engine::Routine RevealNext(int k);
};

} // namespace game
