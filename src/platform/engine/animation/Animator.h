#pragma once

#include "platform/engine/AssetStore.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/animation/AnimatorController.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Plays the states of an animator controller on its object:
//   { "type": "Animator", "controller": "animators/soldier.json", "speed": 1 }
//
// Each layer is in one state at a time, and during a cross-fade also in the state it
// is leaving. Playback follows game time x `speed` x the state's speed, in the
// animator's own update hook (frame stage 3); a time scale of 0, a speed of 0 or a
// disabled component holds it still. A state entered in a frame starts counting from
// the next one. A looping state wraps at the end of its clip; a state that does not
// loop holds its last frame.
//
// Whenever the animator becomes enabled (its object activated, the component enabled)
// every layer starts over in its default state; parameters keep their values.
//
// Events of the state being entered fire once each time playback passes their time;
// a state being left fires none. An event calls its operation on the first component
// of this object whose type has it, inside the error boundary.
//
// The pose drawn from the clips is the renderer's concern: it reads the state names,
// times and the cross-fade weight from here.
class Animator : public Component {
public:
  static void Describe(TypeDescription<Animator>& d);

  Asset<AnimatorController> controller;
  float speed = 1.0f; // below 0 counts as 0: playback never runs backwards

  // Switches layer 0 at once to the state (scene data can call it).
  void Play(const std::string& state);
  // Switches at once. With normalizedTime below 0 a state already playing goes on
  // where it is; otherwise the state starts at that share of its clip.
  void Play(const std::string& state, int layer, double normalizedTime = -1.0);
  // Blends from the present state into `state` over `duration` seconds of animator
  // time. Fading into the state already being entered does nothing.
  void CrossFade(const std::string& state, double duration, int layer = 0);

  void SetBool(std::string_view parameter, bool value);
  bool GetBool(std::string_view parameter) const;

  // What the renderer and the game read. A layer beyond the controller's raises
  // std::out_of_range.
  int LayerCount() const;
  int LayerIndex(std::string_view layerName) const;
  const std::string& CurrentStateName(int layer = 0) const;
  const std::string& CurrentClip(int layer = 0) const;
  bool IsInState(std::string_view state, int layer = 0) const { return CurrentStateName(layer) == state; }
  // Seconds into the present pass of the current state's clip.
  double StateTime(int layer = 0) const;
  // Passes of the clip played so far, with the share of the present one: 2.25 is a
  // quarter into the third pass. A state that does not loop stops at 1.
  double NormalizedTime(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  // The weight of the state being entered, from 0 to 1 over a cross-fade; 1 when
  // there is none. The state being left has the rest.
  double TransitionWeight(int layer = 0) const;
  // The state a cross-fade is leaving; empty when there is none.
  const std::string& LeavingStateName(int layer = 0) const;
  const std::string& LeavingClip(int layer = 0) const;
  double LeavingStateTime(int layer = 0) const;

protected:
  void OnEnable() override;
  void OnUpdate() override;

private:
  struct Playback {
    int state = -1;
    double time = 0.0; // seconds into the present pass
    int passes = 0;    // whole passes played; 1 once a state that does not loop has ended
    bool fresh = true; // the next advance includes the very start (events at its time fire)
  };
  struct LayerRun {
    Playback current;
    Playback leaving;
    bool fading = false;
    double fadeDuration = 0.0;
    double fadeElapsed = 0.0;
    std::uint64_t heldUntilFrame = 0;
    std::uint64_t generation = 0; // changes with every switch of state
  };

  const AnimatorController& Controller() const { return controller.Require(); }
  void EnsureRuns() const;
  LayerRun& Run(int layer) const;
  const AnimatorController::Layer& LayerOf(int layer) const;
  int StateIndex(const std::string& state, int layer) const;
  void Enter(int layer, int state, double time);
  void AdvanceLayer(std::size_t layer, double delta);
  // Moves a playback on; `onEvent` is told of each event passed and answers whether
  // playback may go on (false once the layer switched or the animator went).
  void Move(const AnimatorController::State& state, Playback& playback, double delta,
            const std::function<bool(const AnimatorController::Event&)>& onEvent);
  void Deliver(const AnimatorController::State& state, const AnimatorController::Event& event);

  mutable const AnimatorController* built = nullptr;
  mutable std::vector<LayerRun> runs;
  mutable std::vector<bool> values;
  mutable std::uint64_t switches = 0;
};

} // namespace engine
