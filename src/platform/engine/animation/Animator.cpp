/*
 * Plays the states of an AnimatorController, with one LayerRun per layer for the state, its time
 * and a running cross-fade. EnsureRuns rebuilds those runs and the parameter values when the
 * controller differs from the one they were built for. OnUpdate takes the layers in order through
 * AdvanceLayer, which moves time on with Move, sends passed events through Deliver and then tests
 * the transitions. Every switch of state goes through Enter. Since an event can call back into the
 * animator, the code after it checks that the component, controller and state entry are still the
 * same.
 */
#include "platform/engine/animation/Animator.h"

#include "platform/engine/Engine.h"
#include "platform/engine/ErrorBoundary.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MissingReference.h"
#include "platform/engine/TypeDescription.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// Sums of frame durations carry rounding: a time within this fraction of a mark
// counts as having reached it.
constexpr double kTolerance = 1e-9;

// With a mark of 0.5 the margin is 1e-9, so 0.4999999999 becomes exactly 0.5 while 0.499 stays as
// it is.
double SnapTo(double value, double mark) {
  return std::abs(value - mark) <= kTolerance * std::max(1.0, mark) ? mark : value;
}

const std::string& NoName() {
  static const std::string none;
  return none;
}

} // namespace

void Animator::Describe(TypeDescription<Animator>& d) {
  d.Field("controller", &Animator::controller);
  d.Field("speed", &Animator::speed);
  // Play is overloaded; the cast picks the one-argument form.
  d.Operation("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::Play));
}
REGISTER_COMPONENT(Animator);

// Const getters call this too, hence the mutable members and the const_cast. With no controller
// runs stays empty, and Run then refuses every layer number.
void Animator::EnsureRuns() const {
  const AnimatorController* now = controller.Get();
  if (now == built) {
    return;
  }
  built = now;
  runs.clear();
  values.clear();
  if (now == nullptr) {
    return;
  }
  for (const auto& p : now->Parameters()) {
    values.push_back(p.defaultValue);
  }
  runs.resize(now->Layers().size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const_cast<Animator*>(this)->Enter(static_cast<int>(i), now->Layers()[i].defaultState, 0.0);
  }
}

Animator::LayerRun& Animator::Run(int layer) const {
  EnsureRuns();
  if (layer < 0 || static_cast<std::size_t>(layer) >= runs.size()) {
    throw std::out_of_range(DescribeComponent(this) + " has no layer " + std::to_string(layer));
  }
  return runs[static_cast<std::size_t>(layer)];
}

const AnimatorController::Layer& Animator::LayerOf(int layer) const {
  // Called for its range check, which guards the index below.
  Run(layer);
  return Controller().Layers()[static_cast<std::size_t>(layer)];
}

int Animator::StateIndex(const std::string& state, int layer) const {
  Controller();
  const AnimatorController::Layer& l = LayerOf(layer);
  const int index = l.FindState(state);
  if (index < 0) {
    Log::Warning(DescribeComponent(this) + ": layer '" + l.name + "' has no state '" + state + "'");
  }
  return index;
}

void Animator::Enter(int layer, int state, double time) {
  LayerRun& run = runs[static_cast<std::size_t>(layer)];
  run.current = Playback{state, time, 0, true};
  run.leaving = Playback{};
  run.fading = false;
  run.fadeDuration = 0.0;
  run.fadeElapsed = 0.0;
  const Engine* engine = FindEngine();
  // A state entered in frame 10 is held through frame 10 and first advances in frame 11.
  run.heldUntilFrame = engine != nullptr ? engine->clock.frame : 0;
  // Lets AdvanceLayer notice that an event switched the state, even back to the same one.
  run.generation = ++switches;
}

void Animator::OnEnable() {
  EnsureRuns();
  // EnsureRuns enters the default states only when it rebuilds, so an animator enabled again needs
  // this loop to start over.
  for (std::size_t i = 0; i < runs.size(); ++i) {
    Enter(static_cast<int>(i), built->Layers()[i].defaultState, 0.0);
  }
}

void Animator::Play(const std::string& state) {
  Play(state, 0, -1.0);
}

void Animator::Play(const std::string& state, int layer, double normalizedTime) {
  const int index = StateIndex(state, layer);
  if (index < 0) {
    return;
  }
  LayerRun& run = Run(layer);
  if (normalizedTime < 0.0 && run.current.state == index) {
    run.fading = false; // already in it: it just stops blending
    run.leaving = Playback{};
    return;
  }
  const AnimatorController::State& s = LayerOf(layer).states[static_cast<std::size_t>(index)];
  const double share = std::max(0.0, normalizedTime);
  // A looping 2 s clip asked for 2.25 gets 2 passes and a time of 0.5; one that does not loop
  // stops at its length for a share of 1 or more.
  const int passes = s.loop ? static_cast<int>(std::floor(share)) : 0;
  const double time = s.loop ? (share - passes) * s.length : std::min(share, 1.0) * s.length;
  Enter(layer, index, time);
  // Set after Enter, which resets the passes to 0.
  run.current.passes = passes;
}

void Animator::CrossFade(const std::string& state, double duration, int layer) {
  const int index = StateIndex(state, layer);
  if (index < 0) {
    return;
  }
  LayerRun& run = Run(layer);
  if (run.current.state == index) {
    return;
  }
  // Written this way round so that NaN switches at once too; fadeDuration is then above 0 whenever
  // fading is set, and TransitionWeight can divide by it.
  if (!(duration > 0.0)) {
    Enter(layer, index, 0.0);
    return;
  }
  // Copied before Enter overwrites it. If a fade was already running, the state it was leaving is
  // dropped, and the one it was entering is now left.
  const Playback leaving = run.current;
  Enter(layer, index, 0.0);
  run.leaving = leaving;
  run.fading = true;
  run.fadeDuration = duration;
}

void Animator::SetBool(std::string_view parameter, bool value) {
  EnsureRuns();
  const int index = Controller().FindParameter(parameter);
  if (index < 0) {
    Log::Warning(DescribeComponent(this) + ": no parameter '" + std::string(parameter) + "'");
    return;
  }
  values[static_cast<std::size_t>(index)] = value;
}

bool Animator::GetBool(std::string_view parameter) const {
  EnsureRuns();
  const int index = Controller().FindParameter(parameter);
  if (index < 0) {
    Log::Warning(DescribeComponent(this) + ": no parameter '" + std::string(parameter) + "'");
    return false;
  }
  return values[static_cast<std::size_t>(index)];
}

int Animator::LayerCount() const {
  EnsureRuns();
  return static_cast<int>(runs.size());
}

int Animator::LayerIndex(std::string_view layerName) const {
  const auto& layers = Controller().Layers();
  for (std::size_t i = 0; i < layers.size(); ++i) {
    if (layers[i].name == layerName) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

const std::string& Animator::CurrentStateName(int layer) const {
  const LayerRun& run = Run(layer);
  return LayerOf(layer).states[static_cast<std::size_t>(run.current.state)].name;
}

const std::string& Animator::CurrentClip(int layer) const {
  const LayerRun& run = Run(layer);
  return LayerOf(layer).states[static_cast<std::size_t>(run.current.state)].clip;
}

double Animator::StateTime(int layer) const {
  return Run(layer).current.time;
}

double Animator::NormalizedTime(int layer) const {
  const LayerRun& run = Run(layer);
  const AnimatorController::State& s = LayerOf(layer).states[static_cast<std::size_t>(run.current.state)];
  if (!s.loop) {
    return run.current.passes > 0 ? 1.0 : run.current.time / s.length;
  }
  return run.current.passes + run.current.time / s.length;
}

bool Animator::IsInTransition(int layer) const {
  return Run(layer).fading;
}

double Animator::TransitionWeight(int layer) const {
  const LayerRun& run = Run(layer);
  // 0.1 s into a 0.4 s fade gives 0.25.
  return run.fading ? std::clamp(run.fadeElapsed / run.fadeDuration, 0.0, 1.0) : 1.0;
}

const std::string& Animator::LeavingStateName(int layer) const {
  const LayerRun& run = Run(layer);
  return run.fading ? LayerOf(layer).states[static_cast<std::size_t>(run.leaving.state)].name : NoName();
}

const std::string& Animator::LeavingClip(int layer) const {
  const LayerRun& run = Run(layer);
  return run.fading ? LayerOf(layer).states[static_cast<std::size_t>(run.leaving.state)].clip : NoName();
}

double Animator::LeavingStateTime(int layer) const {
  const LayerRun& run = Run(layer);
  return run.fading ? run.leaving.time : 0.0;
}

void Animator::OnUpdate() {
  EnsureRuns();
  // Kept alive while events run, whatever they do to the controller field.
  const std::shared_ptr<AnimatorController> hold = controller.Shared();
  const double delta = Time::DeltaTime() * std::max(0.0, static_cast<double>(speed));
  const std::uint64_t frame = Time::FrameCount();
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (frame > runs[i].heldUntilFrame) {
      AdvanceLayer(i, delta);
    }
    if (IsDestroyed() || built != controller.Get()) {
      return; // an event took the animator or its controller away
    }
  }
}

void Animator::AdvanceLayer(std::size_t layer, double delta) {
  // At a standstill transitions are not tested either, so a changed parameter takes effect only
  // once time moves again.
  if (!(delta > 0.0)) {
    return;
  }
  const AnimatorController::Layer& l = built->Layers()[layer];
  {
    LayerRun& run = runs[layer];
    if (run.fading) {
      // The state being left goes on under the blend, without events.
      Move(l.states[static_cast<std::size_t>(run.leaving.state)], run.leaving, delta, nullptr);
      run.fadeElapsed += delta;
      // Ten steps of 0.1 add up to 0.9999999999999999; the tolerance lets them end a 1 s fade on
      // the tenth.
      if (run.fadeElapsed >= run.fadeDuration * (1.0 - kTolerance)) {
        run.fading = false;
        run.leaving = Playback{};
      }
    }
  }
  const std::uint64_t generation = runs[layer].generation;
  const AnimatorController* owner = built;
  const int passesBefore = runs[layer].current.passes;
  const auto& state = l.states[static_cast<std::size_t>(runs[layer].current.state)];
  bool goesOn = true;
  Move(state, runs[layer].current, delta, [&](const AnimatorController::Event& e) {
    Deliver(state, e);
    // The order matters: an event may have had runs rebuilt with fewer layers, so it is indexed
    // only once the controller proves unchanged.
    goesOn = !IsDestroyed() && built == owner && runs[layer].generation == generation;
    return goesOn;
  });
  if (!goesOn) {
    return;
  }
  LayerRun& run = runs[layer];
  // True only in a step that ends a pass: at a wrap of a looping state, or once for a state that
  // does not loop.
  const bool reachedEnd = run.current.passes > passesBefore;
  // The first transition met wins, so their order in the layer is their priority.
  for (const auto& t : l.transitions) {
    // A negative from matches any state; a transition into the current state is passed over, so it
    // cannot restart it.
    if ((t.from >= 0 && t.from != run.current.state) || t.to == run.current.state) {
      continue;
    }
    const bool met = t.parameter >= 0 ? values[static_cast<std::size_t>(t.parameter)] == t.value : reachedEnd;
    if (met) {
      CrossFade(l.states[static_cast<std::size_t>(t.to)].name, t.duration, static_cast<int>(layer));
      return;
    }
  }
}

void Animator::Move(const AnimatorController::State& state, Playback& playback, double delta,
                    const std::function<bool(const AnimatorController::Event&)>& onEvent) {
  const double step = delta * state.speed;
  if (!(step > 0.0)) {
    return;
  }
  // Fires the events in (from, to], or [from, to] when `inclusive`. Both ends sit a
  // hair late so that consecutive frames share out the rounding of their sums.
  auto pass = [&](double from, double to, bool inclusive) {
    if (!onEvent) {
      return true;
    }
    // A frame that ends at 0.9999999999999999 reaches to about 1.000000001 and fires an event at
    // 1.0; the next frame starts beyond that mark and does not fire it again.
    const double lateFrom = from + kTolerance * std::max(1.0, from);
    const double lateTo = to + kTolerance * std::max(1.0, to);
    for (const auto& e : state.events) {
      if ((inclusive ? e.time >= from : e.time > lateFrom) && e.time <= lateTo && !onEvent(e)) {
        return false;
      }
    }
    return true;
  };
  double from = playback.time;
  double to = from + step;
  bool inclusive = playback.fresh;
  playback.fresh = false;
  if (!state.loop) {
    if (playback.passes > 0) {
      return; // ended: holds its last frame
    }
    to = std::min(SnapTo(to, state.length), state.length);
    // Stored before the events fire, so a handler reads the new time and a state it enters is not
    // overwritten afterwards.
    playback.time = to;
    if (to >= state.length) {
      playback.passes = 1;
    }
    pass(from, to, inclusive);
    return;
  }
  // For a 1 s clip at 0.75 and a step of 0.5, the first turn adds a pass and fires (0.75, 1], the
  // second fires [0, 0.25] and stops at 0.25. A long step wraps several times; the length must be
  // above 0 for the loop to end.
  while (true) {
    to = SnapTo(to, state.length);
    if (to < state.length) {
      playback.time = to;
      pass(from, to, inclusive);
      return;
    }
    ++playback.passes;
    playback.time = 0.0;
    if (!pass(from, state.length, inclusive)) {
      return;
    }
    from = 0.0;
    to -= state.length;
    inclusive = true; // the next pass begins at its very start
  }
}

void Animator::Deliver(const AnimatorController::State& state, const AnimatorController::Event& event) {
  // The missing operation is thrown inside Guarded, so it is handled like a failure of the
  // operation itself.
  Guarded(this, "animation event " + event.operation + " of state " + state.name, [&] {
    auto [target, op] = AnimatorController::Receiver(Owner(), event);
    if (op == nullptr) {
      throw MissingReference("no component of " + Owner().Path() + " has an operation " + event.operation);
    }
    op->call(*target, event.arg);
  });
}

} // namespace engine
