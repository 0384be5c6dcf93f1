// Input events queued together between two frames apply in the order given: an event
// that must wait for the next frame (a release of a key pressed in this batch) holds
// back only the later events of the same key, finger or button, never the others.
#include "TouchFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace touchtest {
namespace {

// What one frame shows: key "c", finger 0 and the virtual buttons "RT" and "Jump".
struct Seen {
  // cHeld is a level that lasts while the key is down; cDown and cUp are edges that show for one
  // frame.
  bool cHeld = false, cDown = false, cUp = false;
  bool finger = false; // finger 0 is on the screen
  // Has a meaning only while finger is true. Without a finger it keeps this default on both sides
  // of the comparison, so it cannot cause a mismatch.
  engine::TouchPhase phase = engine::TouchPhase::Began;
  bool rtDown = false, rtUp = false;
  bool jumpHeld = false;
  std::string typed;
  // Compares every field, so a case also checks what it does not mention: a stray RT press fails a
  // case about key c.
  bool operator==(const Seen&) const = default;
};

// GoogleTest prints both sides with this when a frame differs. The phase is shown as a number.
std::ostream& operator<<(std::ostream& os, const Seen& f) {
  return os << "{c held " << f.cHeld << " down " << f.cDown << " up " << f.cUp << ", finger " << f.finger << " phase "
            << static_cast<int>(f.phase) << ", RT down " << f.rtDown << " up " << f.rtUp << ", Jump held " << f.jumpHeld
            << ", typed '" << f.typed << "'}";
}

// Starts a frame with only finger 0 on the screen; KeyC and Typed can then lay their own fields
// over it.
Seen Finger(engine::TouchPhase phase) {
  Seen f;
  f.finger = true;
  f.phase = phase;
  return f;
}

struct OrderCase {
  const char* what;
  std::function<void(engine::Input&, touch::TouchInput&)> batch; // queued before frame 1
  // The first entry is the frame right after the batch. An empty Seen at the end shows that
  // nothing is left in the queue.
  std::vector<Seen> frames;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
  *os << c.what;
}

// Uses WithParamInterface because TouchFixture already derives from ::testing::Test; TestWithParam
// would bring in that base a second time.
class InputOrder : public TouchFixture, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(InputOrder, EventsApplyInTheOrderGivenAndOnlyTheirOwnKeyWaits) {
  const OrderCase& c = GetParam();
  // The whole batch is queued before the first frame and nothing is added later, so whatever shows
  // in a later frame was held back by the queue.
  c.batch(input, layer);
  for (std::size_t i = 0; i < c.frames.size(); ++i) {
    Frame();
    Seen seen;
    seen.cHeld = input.GetKey("c");
    seen.cDown = input.GetKeyDown("c");
    seen.cUp = input.GetKeyUp("c");
    // A lifted finger is still found for one frame, with phase Ended. In the frame after that the
    // lookup gives null and both finger fields keep their defaults.
    if (const engine::Touch* t = input.FindTouch(0)) {
      seen.finger = true;
      seen.phase = t->phase;
    }
    seen.rtDown = layer.GetButtonDown("RT");
    seen.rtUp = layer.GetButtonUp("RT");
    seen.jumpHeld = layer.GetButton("Jump");
    seen.typed = input.TypedText();
    EXPECT_EQ(seen, c.frames[i]) << c.what << ", frame " << i + 1;
  }
}

const glm::vec2 kAt{100.0f, 100.0f};

// Takes the frame to add to, so calls nest: KeyC(true, true, false, Finger(Began)) describes the
// key and the finger coming down together.
Seen KeyC(bool held, bool down, bool up, Seen f = {}) {
  f.cHeld = held;
  f.cDown = down;
  f.cUp = up;
  return f;
}

Seen Typed(std::string text, Seen f = {}) {
  f.typed = std::move(text);
  return f;
}

INSTANTIATE_TEST_SUITE_P(
    Batch, InputOrder,
    ::testing::Values(OrderCase{"a finger pressed after a key's press and release comes down with the key",
                                [](engine::Input& i, touch::TouchInput&) {
                                  // The release waits for frame 2 because c was pressed in this
                                  // same batch. The finger does not depend on c, so it begins in
                                  // frame 1 although it was queued last.
                                  i.PressKey("c");
                                  i.ReleaseKey("c");
                                  i.PressPointer(0, kAt);
                                },
                                {KeyC(true, true, false, Finger(engine::TouchPhase::Began)),
                                 KeyC(false, false, true, Finger(engine::TouchPhase::Stationary))}},
                      OrderCase{"a tap (press and release of a finger) after key changes ends a frame after it began",
                                [](engine::Input& i, touch::TouchInput&) {
                                  // Key c goes down in frame 1, up in 2, down again in 3 and is
                                  // simply held in 4. The finger keeps its own pace beside it:
                                  // Began in 1, Ended in 2, gone in 3.
                                  i.PressKey("c");
                                  i.ReleaseKey("c");
                                  i.PressKey("c");
                                  i.PressPointer(0, kAt);
                                  i.ReleasePointer(0, kAt);
                                },
                                {KeyC(true, true, false, Finger(engine::TouchPhase::Began)),
                                 KeyC(false, false, true, Finger(engine::TouchPhase::Ended)), KeyC(true, true, false),
                                 KeyC(true, false, false)}},
                      OrderCase{"a key's own events keep their order over three frames",
                                [](engine::Input& i, touch::TouchInput&) {
                                  // Each event has to wait for the one before it, so one is
                                  // applied per frame: down, up, down, up. The fifth frame shows
                                  // that the queue has run dry.
                                  i.PressKey("c");
                                  i.ReleaseKey("c");
                                  i.PressKey("c");
                                  i.ReleaseKey("c");
                                },
                                {KeyC(true, true, false), KeyC(false, false, true), KeyC(true, true, false),
                                 KeyC(false, false, true), Seen{}}},
                      OrderCase{"text typed after a key that waits waits with it, so typing keeps its order",
                                [](engine::Input& i, touch::TouchInput&) {
                                  // Text belongs to no single key, so it keeps its place behind an
                                  // event that waits. The a is queued before the release and shows
                                  // in frame 1, the b after it and shows in frame 2; otherwise
                                  // both would be typed in frame 1.
                                  i.TypeText("a");
                                  i.PressKey("c");
                                  i.ReleaseKey("c");
                                  i.TypeText("b");
                                },
                                {Typed("a", KeyC(true, true, false)), Typed("b", KeyC(false, false, true)), Seen{}}},
                      OrderCase{"a button tap after another button's press and release is seen at once",
                                [](engine::Input&, touch::TouchInput& t) {
                                  // Jump is held in frame 1 because its release waits, while the
                                  // tap of RT shows its down and up in that same frame. Frame 2 is
                                  // expected to be empty since Seen does not record Jump's own up.
                                  t.SetButtonDown("Jump");
                                  t.SetButtonUp("Jump");
                                  t.TapButton("RT");
                                },
                                {[] {
                                   Seen f;
                                   f.jumpHeld = true;
                                   f.rtDown = true;
                                   f.rtUp = true;
                                   return f;
                                 }(),
                                 Seen{}}},
                      OrderCase{"a button press after another's release waits only for its own",
                                [](engine::Input&, touch::TouchInput& t) {
                                  // Both releases wait for their own press and both arrive in
                                  // frame 2. RT's shows there as an up, Jump's only as no longer
                                  // being held.
                                  t.SetButtonDown("Jump");
                                  t.SetButtonUp("Jump");
                                  t.SetButtonDown("RT");
                                  t.SetButtonUp("RT");
                                },
                                {[] {
                                   Seen f;
                                   f.jumpHeld = true;
                                   f.rtDown = true;
                                   return f;
                                 }(),
                                 [] {
                                   Seen f;
                                   f.rtUp = true;
                                   return f;
                                 }(),
                                 Seen{}}}));

} // namespace
} // namespace touchtest
