#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/GameObject.h"

namespace kit {

// What is left where a soldier fell once its object is removed: a copy of the shapes
// its model draws, each where it lies at that moment (the death pose), and nothing
// else: no behaviour, no collider, no health, no navigation agent, no map marker, the
// default tag. So nothing counts it, aims at it or shoots it as a soldier; the guns it
// carried are not copied (they hang where the hand was, not where the body fell).
//
// The body stays for the rest of the mission, unless `fadeAfter` is above 0: then,
// that many seconds after it was left, it fades out over `fadeTime` and is removed.
class DeadBody : public engine::Component {
public:
  static void Describe(engine::TypeDescription<DeadBody>& d);

  float fadeAfter = 0.0f; // seconds; 0: the body stays
  float fadeTime = 2.0f;  // seconds

  // Leaves a body for `soldier`: a new object named "DeadBody", the last child of the
  // soldier's parent, with the soldier's own pose, its copied shapes below it in the
  // soldier's arrangement of objects. Inactive objects and shooter weapons are left out.
  static DeadBody& Leave(const engine::GameObject& soldier);

  // How opaque the body is now: 1 until it starts to fade, then down to 0.
  float Opacity() const;

protected:
  void OnUpdate() override;

private:
  double age = 0.0;
  float shownOpacity = 1.0f;
};

} // namespace kit
