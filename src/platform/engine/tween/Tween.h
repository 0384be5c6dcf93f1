#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneEvent.h"
#include "platform/engine/tween/Easing.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <string>

namespace engine {

class ColorTarget;

// What a tween changes on its object.
//   move, localMove      world / parent-relative position      values: [x, y, z]
//   rotate, localRotate  world / parent-relative Euler angles  values: [pitch, yaw, roll] degrees
//   scale                local scale                           values: [x, y, z] or one number
//   fade                 alpha of the object's colour target   values: one number
//   color                colour of the object's colour target  values: [r, g, b(, a)] or "#rrggbb(aa)"
enum class TweenKind { Move, LocalMove, Rotate, LocalRotate, Scale, Fade, Color };

// How a tween with more than one loop goes round: back to the start each time
// ("restart"), or forth and back ("yoyo").
enum class TweenLoop { Restart, Yoyo };

// A tween animation authored on a scene object:
//   { "type": "Tween", "id": "blink", "kind": "fade", "from": 1, "to": 0, "duration": 0.5,
//     "loops": -1, "loopType": "yoyo", "ease": "inOutSine" }
//
// Timing. Once played, the tween waits `delay` seconds, then runs `duration` seconds
// per loop, `loops` times (-1: for ever). Its clock is game time, or real time with
// `realTime`, and it advances in its own update hook (frame stage 3) while its
// component is enabled and its object active; the frame in which it is played,
// restarted or resumed does not count, so a 1 s tween played in any stage of frame n
// ends in frame n + 60 at 60 frames a second.
//
// Values. Its start and end values are fixed the first time it is played, rewound,
// restarted or completed, and kept for its life: a missing `from` or `to` takes the
// value the object has at that moment; with `relative` the end value is start + `to`.
// From the moment it is played it shows its start value (during its delay too).
//
// Operations. Play goes on from where it is (a finished tween stays finished);
// Pause holds it; Rewind puts it back at the start, delay included, and holds it;
// Restart starts it over and plays; Complete jumps to the end value of its last loop
// (not for endless loops). `onComplete` runs once each time it finishes.
//
// autoPlay: it plays when its component first starts and each time the component is
// enabled again. autoKill: once finished it is discarded. A discarded tween stays on
// its object, holding its last value, but every operation on it does nothing from
// then on: the component is not destroyed, because lists and references in the scene
// (a panel's tweens, a marker's image) keep pointing at it and must not go empty.
class Tween : public Component {
public:
  // A value of scene data: one number, or a list of 3 or 4 numbers (a colour also as
  // "#rrggbb(aa)"). `size` 0 means not given.
  struct Value {
    int size = 0;
    glm::vec4 v{0.0f};

    bool IsSet() const { return size != 0; }
    static Value Number(float x) { return {1, {x, x, x, x}}; }
    static Value Vector(const glm::vec3& x) { return {3, {x, 1.0f}}; }
    static Value Of(const engine::Color& c) { return {4, c.ToVec4()}; }
  };

  static void Describe(TypeDescription<Tween>& d);

  // Authored.
  std::string id;
  TweenKind kind = TweenKind::LocalMove;
  Value from;
  Value to;
  bool relative = false;
  float duration = 1.0f;
  float delay = 0.0f;
  int loops = 1;
  TweenLoop loopType = TweenLoop::Restart;
  Ease ease = Ease::Linear;
  bool autoPlay = true;
  bool autoKill = true;
  bool realTime = false;
  SceneEvent onComplete;

  void Play();
  void Pause();
  void Rewind();
  void Restart();
  void Complete();
  // Discards the tween at once, where it is.
  void Kill();

  bool IsPlaying() const { return playing; }
  bool IsComplete() const { return complete; }
  bool IsKilled() const { return killed; }
  // Seconds counted since the start, delay included.
  double Elapsed() const { return elapsed; }
  int CompletedLoops() const;
  bool Fits(const Value& value) const;

protected:
  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;

private:
  bool Endless() const { return loops < 0; }
  // Whether it ever ends: endless loops of no duration end at once.
  bool Finite() const { return loops >= 0 || duration <= 0.0f; }
  int LoopCount() const { return loops <= 0 ? 1 : loops; }
  double TotalDuration() const;
  double FinalShare() const;
  void ResolveValues();
  glm::vec4 CurrentValue() const;
  glm::vec4 Interpret(const Value& value, const glm::vec4& current) const;
  // The share of the way from start to end at `seconds` since the start (eased).
  double ShareAt(double seconds) const;
  void Apply(double share);
  ColorTarget& Target();
  void Finish();

  bool resolved = false;
  glm::vec4 startValue{0.0f};
  glm::vec4 endValue{0.0f};
  Ref<Component> colorTarget;
  double elapsed = 0.0;
  bool playing = false;
  bool complete = false;
  bool killed = false;
  bool everStarted = false;
  std::uint64_t heldUntilFrame = 0; // no advance in the frame it was (re)started
};

template <> struct FieldCodec<TweenKind> { static void Read(const Json& value, TweenKind& out, LoadContext& context); };
template <> struct FieldCodec<TweenLoop> { static void Read(const Json& value, TweenLoop& out, LoadContext& context); };
template <> struct FieldCodec<Tween::Value> {
  static void Read(const Json& value, Tween::Value& out, LoadContext& context);
};

} // namespace engine
