/*
 * Runs a tween from its authored fields: the elapsed clock becomes an eased share, and the share
 * becomes a value written to the transform or the colour target. Play, Rewind, Restart and
 * Complete first call ResolveValues, which fixes the two end values that Apply blends. OnUpdate
 * advances the clock and ends through Finish, as Complete does. The flags playing, complete and
 * killed decide which operations still act, and killed is never cleared. The codecs at the end
 * read kinds, loop types and values from JSON.
 */
#include "platform/engine/tween/Tween.h"

#include "platform/engine/ColorTarget.h"
#include "platform/engine/ErrorBoundary.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/MissingReference.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeDescription.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<TweenKind, const char*>, 7> kKindNames = {{
    {TweenKind::Move, "move"},
    {TweenKind::LocalMove, "localMove"},
    {TweenKind::Rotate, "rotate"},
    {TweenKind::LocalRotate, "localRotate"},
    {TweenKind::Scale, "scale"},
    {TweenKind::Fade, "fade"},
    {TweenKind::Color, "color"},
}};

const char* KindName(TweenKind kind) {
  for (const auto& [k, name] : kKindNames) {
    if (k == kind) {
      return name;
    }
  }
  return "?";
}

// Wording for the errors raised at load and at first play. It has to agree with Fits, which
// decides what is accepted.
const char* ShapeWanted(TweenKind kind) {
  switch (kind) {
  case TweenKind::Scale:
    return "one number or a list of 3 numbers";
  case TweenKind::Fade:
    return "one number (the alpha)";
  case TweenKind::Color:
    return "a colour: [r, g, b], [r, g, b, a] or \"#rrggbb(aa)\"";
  default:
    return "a list of 3 numbers";
  }
}

// Sums of frame durations carry rounding: a time within this fraction of a mark
// counts as having reached it.
constexpr double kTolerance = 1e-9;

// The tolerance scales with the mark, so a mark of 0 is reached at once.
bool Reached(double elapsed, double mark) {
  return elapsed >= mark * (1.0 - kTolerance);
}

// Keeps a later floor from losing a cycle: 1.9999999999 becomes 2, while 1.99 stays as it is.
double SnapToWhole(double q) {
  const double whole = std::round(q);
  return std::abs(q - whole) <= kTolerance * std::max(1.0, std::abs(q)) ? whole : q;
}

} // namespace

void Tween::Describe(TypeDescription<Tween>& d) {
  d.Field("id", &Tween::id);
  d.Field("kind", &Tween::kind);
  d.Field("from", &Tween::from);
  d.Field("to", &Tween::to);
  d.Field("relative", &Tween::relative);
  d.Field("duration", &Tween::duration);
  d.Field("delay", &Tween::delay);
  d.Field("loops", &Tween::loops);
  d.Field("loopType", &Tween::loopType);
  d.Field("ease", &Tween::ease);
  d.Field("autoPlay", &Tween::autoPlay);
  d.Field("autoKill", &Tween::autoKill);
  d.Field("realTime", &Tween::realTime);
  d.Field("onComplete", &Tween::onComplete);
  d.Operation("Play", &Tween::Play);
  d.Operation("Pause", &Tween::Pause);
  d.Operation("Rewind", &Tween::Rewind);
  d.Operation("Restart", &Tween::Restart);
  d.Operation("Complete", &Tween::Complete);
  d.Operation("Kill", &Tween::Kill);
}
REGISTER_COMPONENT(Tween);

void Tween::OnEnable() {
  // The first start plays it (below); after that, every re-enable does.
  if (autoPlay && everStarted) {
    Play();
  }
}

void Tween::OnStart() {
  everStarted = true;
  if (autoPlay) {
    Play();
  }
}

void Tween::OnUpdate() {
  // heldUntilFrame is the frame of the last start, so that frame adds no time and the next one
  // does.
  if (!playing || killed || Time::FrameCount() <= heldUntilFrame) {
    return;
  }
  elapsed += realTime ? Time::RealDeltaTime() : Time::DeltaTime();
  // Tested before the normal write, and the clock is set back to the exact total, so a long last
  // frame neither overruns nor wraps into another loop.
  if (Finite() && Reached(elapsed, TotalDuration())) {
    elapsed = TotalDuration();
    Finish();
    return;
  }
  // Held while the value is written: a colour target that went away ends the tween
  // with one logged fault instead of one a frame.
  playing = false;
  Apply(ShareAt(elapsed));
  // An exception from Apply skips this line, which is what leaves the tween stopped.
  playing = true;
}

void Tween::Play() {
  if (killed || complete) {
    return;
  }
  // Comes before the flag changes, so values that cannot be resolved leave the tween not playing.
  ResolveValues();
  // A tween already playing gets no new hold; otherwise calling Play every frame would keep its
  // clock from moving.
  if (!playing) {
    playing = true;
    heldUntilFrame = Time::FrameCount();
  }
  // Shows the start value at once. A tween resumed midway keeps what it shows until its next
  // update.
  if (elapsed == 0.0) {
    Apply(ShareAt(0.0));
  }
}

void Tween::Pause() {
  if (!killed) {
    playing = false;
  }
}

void Tween::Rewind() {
  if (killed) {
    return;
  }
  ResolveValues();
  elapsed = 0.0;
  // Clearing this lets Play run a finished tween again, provided autoKill has not discarded it.
  complete = false;
  playing = false;
  Apply(ShareAt(0.0));
}

void Tween::Restart() {
  if (killed) {
    return;
  }
  ResolveValues();
  elapsed = 0.0;
  complete = false;
  playing = true;
  // Renewed even when the tween was already playing, because the clock starts from 0 again.
  heldUntilFrame = Time::FrameCount();
  Apply(ShareAt(0.0));
}

void Tween::Complete() {
  // An endless tween with a positive duration has no last loop to jump to.
  if (killed || complete || !Finite()) {
    return;
  }
  ResolveValues();
  elapsed = TotalDuration();
  Finish();
}

void Tween::Kill() {
  killed = true;
  playing = false;
}

// The order matters. The final value is written before the handler runs, so the handler sees it,
// and both flags are set before, so a Restart from the handler is not overwritten afterwards.
void Tween::Finish() {
  playing = false;
  complete = true;
  Apply(FinalShare());
  Guarded(this, "onComplete", [this] { onComplete.Invoke(); });
  // The handler may have restarted it; then it is not discarded.
  if (complete && autoKill) {
    killed = true;
  }
}

// Delay 0.5, duration 2 and 3 loops give 6.5. A negative delay counts as 0, and 0 loops count as
// one. For an endless tween with a duration the result covers a single loop, so callers test
// Finite first.
double Tween::TotalDuration() const {
  const double wait = std::max(0.0, static_cast<double>(delay));
  if (duration <= 0.0f) {
    return wait;
  }
  return wait + static_cast<double>(duration) * LoopCount();
}

int Tween::CompletedLoops() const {
  const double t = elapsed - std::max(0.0, static_cast<double>(delay));
  if (complete) {
    return LoopCount();
  }
  if (t <= 0.0 || duration <= 0.0f) {
    return 0;
  }
  // With delay 0.5 and duration 2, an elapsed time of 4.5 gives 4 / 2 = 2 loops.
  const int cycles = static_cast<int>(std::floor(SnapToWhole(t / duration)));
  return Endless() ? cycles : std::min(cycles, LoopCount());
}

// Splits the time after the delay into a whole cycle and a position within it. With delay 0.5,
// duration 2 and yoyo, 3 seconds give q = 1.25, so cycle 1 at 0.25, reversed to 0.75 before
// easing. During the delay the position stays 0.
double Tween::ShareAt(double seconds) const {
  const double t = seconds - std::max(0.0, static_cast<double>(delay));
  int cycle = 0;
  double local = 0.0;
  if (duration > 0.0f && t > 0.0) {
    const double q = SnapToWhole(t / duration);
    cycle = static_cast<int>(std::floor(q));
    local = q - cycle;
    // The exact end would otherwise count as the start of one more cycle; it is pinned to the end
    // of the last loop.
    if (!Endless() && cycle >= LoopCount()) {
      cycle = LoopCount() - 1;
      local = 1.0;
    }
  }
  if (loopType == TweenLoop::Yoyo && cycle % 2 == 1) {
    local = 1.0 - local; // the way back follows the same curve in reverse
  }
  return Easing::Evaluate(ease, local);
}

double Tween::FinalShare() const {
  // An even number of yoyo loops finishes back at the start: 2 loops give share 0, 3 loops give
  // share 1.
  const bool backwards = loopType == TweenLoop::Yoyo && (LoopCount() - 1) % 2 == 1;
  return Easing::Evaluate(ease, backwards ? 0.0 : 1.0);
}

// Size 0 suits every kind because a value left out is filled in by ResolveValues.
bool Tween::Fits(const Value& value) const {
  switch (value.size) {
  case 0:
    return true;
  case 1:
    return kind == TweenKind::Fade || kind == TweenKind::Scale;
  case 3:
    return kind != TweenKind::Fade;
  case 4:
    return kind == TweenKind::Color;
  default:
    return false;
  }
}

// Brings a value of any accepted size into the four-component form that Apply blends. A fade keeps
// its alpha in w and takes the rest from `current`.
glm::vec4 Tween::Interpret(const Value& value, const glm::vec4& current) const {
  switch (kind) {
  case TweenKind::Fade:
    return {current.x, current.y, current.z, value.v.x};
  case TweenKind::Color:
    if (value.size == 3) {
      // An offset of [r, g, b] leaves alpha; a colour of [r, g, b] is opaque.
      return {value.v.x, value.v.y, value.v.z, relative ? 0.0f : 1.0f};
    }
    return value.v;
  case TweenKind::Scale:
    if (value.size == 1) {
      return {value.v.x, value.v.x, value.v.x, 0.0f};
    }
    return {value.v.x, value.v.y, value.v.z, 0.0f};
  default:
    return {value.v.x, value.v.y, value.v.z, 0.0f};
  }
}

void Tween::ResolveValues() {
  // Later edits to `from`, `to` or `relative` have no effect once this has run.
  if (resolved) {
    return;
  }
  // Repeats the load-time check because values assigned from code do not pass through the codec. A
  // throw leaves `resolved` false, so the next operation tries again.
  for (const Value* value : {&from, &to}) {
    if (!Fits(*value)) {
      throw std::invalid_argument(std::string(KindName(kind)) + " tween on " + Owner().Path() + ": " +
                                  (value == &from ? "from" : "to") + " should be " + ShapeWanted(kind));
    }
  }
  // For fade and color this looks up the colour target, so an object without one fails here,
  // before anything is written.
  const glm::vec4 current = CurrentValue();
  startValue = from.IsSet() ? Interpret(from, current) : current;
  if (!to.IsSet()) {
    // With only `from` given, the tween runs from there to the value the object has now. A
    // relative tween without `to` stays at its start.
    endValue = relative ? startValue : current;
  } else if (relative) {
    // Interpreted against zero so that the offset holds nothing of the current colour: a fade from
    // 1 with a relative `to` of -0.25 ends at 0.75.
    glm::vec4 offset = Interpret(to, glm::vec4(0.0f));
    endValue = startValue + offset;
  } else {
    endValue = Interpret(to, current);
  }
  if (kind == TweenKind::Fade) {
    // A fade only moves alpha; the colour stays whatever it is when written.
    startValue = {0.0f, 0.0f, 0.0f, startValue.w};
    endValue = {0.0f, 0.0f, 0.0f, endValue.w};
  }
  resolved = true;
}

ColorTarget& Tween::Target() {
  if (Component* held = colorTarget.Get()) {
    // The cast succeeds because only a component that passed the same cast below is stored in
    // colorTarget.
    return *dynamic_cast<ColorTarget*>(held);
  }
  for (const auto& c : Owner().Components()) {
    // A destroyed component can still be in the list, so it is passed over. The first remaining
    // colour target wins and is kept for later calls.
    if (c->IsDestroyed()) {
      continue;
    }
    if (auto* target = dynamic_cast<ColorTarget*>(c.get())) {
      colorTarget = Ref<Component>(c.get());
      return *target;
    }
  }
  throw MissingReference(std::string(KindName(kind)) + " tween on " + Owner().Path() +
                         ": the object has nothing with a colour (an image, a text or a renderer)");
}

glm::vec4 Tween::CurrentValue() const {
  Transform& t = GetTransform();
  switch (kind) {
  case TweenKind::Move:
    return {t.Position(), 0.0f};
  case TweenKind::LocalMove:
    return {t.LocalPosition(), 0.0f};
  case TweenKind::Rotate:
    return {t.EulerAngles(), 0.0f};
  case TweenKind::LocalRotate:
    return {t.LocalEulerAngles(), 0.0f};
  case TweenKind::Scale:
    return {t.LocalScale(), 0.0f};
  case TweenKind::Fade:
  case TweenKind::Color:
    // Target stores what it finds in colorTarget, hence the cast in this const method.
    return const_cast<Tween*>(this)->Target().GetColor().ToVec4();
  }
  return glm::vec4(0.0f);
}

void Tween::Apply(double share) {
  // The share is not clamped, which lets back and elastic curves pass the ends: from 0 to 10, a
  // share of 1.1 writes 11.
  const glm::vec4 value = startValue + (endValue - startValue) * static_cast<float>(share);
  Transform& t = GetTransform();
  switch (kind) {
  case TweenKind::Move:
    t.SetPosition(glm::vec3(value));
    break;
  case TweenKind::LocalMove:
    t.SetLocalPosition(glm::vec3(value));
    break;
  case TweenKind::Rotate:
    // Angles are blended as plain numbers, so 350 to 10 runs down through 180 and not across 0.
    t.SetEulerAngles(glm::vec3(value));
    break;
  case TweenKind::LocalRotate:
    t.SetLocalEulerAngles(glm::vec3(value));
    break;
  case TweenKind::Scale:
    t.SetLocalScale(glm::vec3(value));
    break;
  case TweenKind::Fade: {
    ColorTarget& target = Target();
    // Read afresh on each write, so changes made to red, green and blue during the fade survive.
    engine::Color c = target.GetColor();
    c.a = value.w;
    target.SetColor(c);
    break;
  }
  case TweenKind::Color:
    Target().SetColor(engine::Color(value.x, value.y, value.z, value.w));
    break;
  }
}

void FieldCodec<TweenKind>::Read(const Json& value, TweenKind& out, LoadContext& context) {
  if (value.is_string()) {
    for (const auto& [kind, name] : kKindNames) {
      if (value.get<std::string>() == name) {
        out = kind;
        return;
      }
    }
  }
  context.Fail("should be one of \"move\", \"localMove\", \"rotate\", \"localRotate\", \"scale\", \"fade\", \"color\"");
}

void FieldCodec<TweenLoop>::Read(const Json& value, TweenLoop& out, LoadContext& context) {
  if (value.is_string() && value.get<std::string>() == "restart") {
    out = TweenLoop::Restart;
  } else if (value.is_string() && value.get<std::string>() == "yoyo") {
    out = TweenLoop::Yoyo;
  } else {
    context.Fail("should be \"restart\" or \"yoyo\"");
  }
}

void FieldCodec<Tween::Value>::Read(const Json& value, Tween::Value& out, LoadContext& context) {
  Tween::Value read;
  if (value.is_number()) {
    read = Tween::Value::Number(value.get<float>());
  } else if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
    read.size = static_cast<int>(value.size());
    read.v = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (!value[i].is_number()) {
        context.Fail("should be a number, a list of 3 or 4 numbers or a colour \"#rrggbb\"");
      }
      read.v[static_cast<glm::length_t>(i)] = value[i].get<float>();
    }
  } else if (value.is_string()) {
    engine::Color c;
    FieldCodec<engine::Color>::Read(value, c, context);
    read = Tween::Value::Of(c);
  } else {
    context.Fail("should be a number, a list of 3 or 4 numbers or a colour \"#rrggbb\"");
  }
  // Assigned before the check below is deferred, since that check reads the value through its
  // address.
  out = read;
  // Whether the value suits the tween's kind is known once all its fields are read.
  Tween::Value* slot = &out;
  // The codec sees only the value, so the deferred check finds the owning tween by comparing
  // addresses, which also tells apart several tweens on one object. The tween must therefore stay
  // at the same address until the check runs.
  context.Defer(".", [slot](GameObject& object, LoadContext& ctx) {
    for (Tween* tween : object.GetComponents<Tween>()) {
      if ((&tween->from == slot || &tween->to == slot) && !tween->Fits(*slot)) {
        ctx.Fail(std::string("a ") + KindName(tween->kind) + " tween takes " + ShapeWanted(tween->kind));
      }
    }
  });
}

} // namespace engine
