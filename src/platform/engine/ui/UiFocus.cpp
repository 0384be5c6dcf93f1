/*
 * Moves a keyboard and gamepad focus over the UI controls and presses the focused one. OnInput
 * reads the keys and, only when one went down or the highlighted control can no longer be tapped,
 * collects the candidates and hands them to PressBack, Initial or Move. Candidates come from the
 * layout walk filtered by UiSystem's hit test. `focused` and `shown` are separate state: a pointer
 * press hides the highlight but leaves the focus where it was.
 */
#include "platform/engine/ui/UiFocus.h"

#include "platform/engine/Engine.h"
#include "platform/engine/EngineService.h"
#include "platform/engine/Input.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/UiControl.h"
#include "platform/engine/ui/UiLayout.h"
#include "platform/engine/ui/UiNavigation.h"
#include "platform/engine/ui/UiSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>

namespace engine {

// One place after UiSystem, because OnInput relies on this frame's pointer events and typing
// having been handled there.
REGISTER_ENGINE_SERVICE(UiFocus, service_order::kUi + 1);

namespace {

// The keys of each move, the keyboard's and the gamepad's (the window names the pad's
// buttons "Pad <button>" and the left stick's pushes "Pad stick <way>").
constexpr std::array<std::array<std::string_view, 3>, 4> kMoveKeys = {{
    {"Up", "Pad dpup", "Pad stick up"},
    {"Down", "Pad dpdown", "Pad stick down"},
    {"Left", "Pad dpleft", "Pad stick left"},
    {"Right", "Pad dpright", "Pad stick right"},
}};
constexpr std::array<std::string_view, 4> kPressKeys = {"Return", "Keypad Enter", "Space", "Pad a"};
constexpr std::string_view kBackKey = "Escape";
// A slider moves by this share of its range a press.
constexpr float kSliderStep = 0.05f;

bool Usable(const UiControl* control) {
  return control != nullptr && !control->IsDestroyed() && control->IsActiveAndEnabled() && control->IsInteractable();
}

// A finger at the control's centre would land on it.
bool Uncovered(UiControl& control, const ScreenRect& rect) {
  // Compares the receiver and not the target: a label drawn on top of a button is the target, but
  // the hit test climbs from it to the button that handles the press.
  return UiSystem::Current().HitTest(rect.Center()).receiver == &control.Owner();
}

// The focused control can still be tapped where it is.
std::optional<ScreenRect> TappableRect(UiControl* control) {
  if (!Usable(control)) {
    return std::nullopt;
  }
  const std::optional<ScreenRect> rect = UiSystem::RectOf(control->Owner());
  if (!rect || !Uncovered(*control, *rect)) {
    return std::nullopt;
  }
  return rect;
}

// Screen y grows upwards, so Up is +1.
glm::vec2 Unit(UiFocus::Direction direction) {
  switch (direction) {
  case UiFocus::Direction::Up:
    return {0.0f, 1.0f};
  case UiFocus::Direction::Down:
    return {0.0f, -1.0f};
  case UiFocus::Direction::Left:
    return {-1.0f, 0.0f};
  case UiFocus::Direction::Right:
    break;
  }
  return {1.0f, 0.0f};
}

bool Overlap(float a0, float a1, float b0, float b1) {
  // Strict on both sides, so ranges that only touch do not overlap: 0..10 and 10..20 give false.
  return a0 < b1 && b0 < a1;
}

} // namespace

UiFocus& UiFocus::Current() {
  return Engine::Current().Service<UiFocus>();
}

std::vector<UiFocus::Candidate> UiFocus::Candidates() {
  std::vector<Candidate> candidates;
  for (Canvas* canvas : UiLayout::CanvasesInDrawingOrder()) {
    const auto* navigation = canvas->Owner().GetComponent<UiNavigation>();
    if (navigation == nullptr || !navigation->IsActiveAndEnabled()) {
      continue;
    }
    UiLayout::Visit(*canvas, [&](GameObject& o, const UiLayout::Placement& placement) {
      for (UiControl* control : o.GetComponents<UiControl>()) {
        if (Usable(control) && placement.rect.width > 0.0f && placement.rect.height > 0.0f) {
          candidates.push_back({control, placement.rect});
          // One entry an object, even if it holds several controls: the first usable one stands
          // for it.
          break;
        }
      }
    });
  }
  // A hit test walks the drawing canvases again for each control, which is why OnInput asks for
  // candidates only on frames that need them.
  std::erase_if(candidates, [](const Candidate& c) { return !Uncovered(*c.control, c.rect); });
  return candidates;
}

std::optional<std::size_t> UiFocus::Pick(const ScreenRect& from, Direction direction,
                                         const std::vector<Candidate>& candidates) {
  const glm::vec2 unit = Unit(direction);
  const bool across = direction == Direction::Left || direction == Direction::Right;
  std::optional<std::size_t> best;
  float bestScore = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const ScreenRect& to = candidates[i].rect;
    const glm::vec2 delta = to.Center() - from.Center();
    const float along = glm::dot(delta, unit);
    if (along < 1.0f) {
      continue; // not that way (the focused control itself among them)
    }
    const bool inLine =
        across ? Overlap(from.y, from.YMax(), to.y, to.YMax()) : Overlap(from.x, from.XMax(), to.x, to.XMax());
    const float sideways = inLine ? 0.0f : std::abs(across ? delta.y : delta.x);
    const float score = along + 2.0f * sideways;
    // On a tie the candidate earlier in drawing order stays.
    if (score < bestScore) {
      bestScore = score;
      best = i;
    }
  }
  return best;
}

UiControl* UiFocus::Focused() const {
  return focused.Get();
}

void UiFocus::SetFocus(UiControl* control) {
  focused = Ref<UiControl>(control);
  shown = control != nullptr;
}

std::optional<ScreenRect> UiFocus::Highlight() const {
  if (!shown) {
    return std::nullopt;
  }
  // Tested again at the time of asking, so a control covered or switched off since OnInput gets no
  // highlight.
  return TappableRect(focused.Get());
}

void UiFocus::OnSceneChanged() {
  focused = {};
  editing = {};
  shown = false;
}

std::optional<UiFocus::Direction> UiFocus::DirectionPressed() const {
  const Input& input = Input::Current();
  for (std::size_t d = 0; d < kMoveKeys.size(); ++d) {
    for (std::string_view key : kMoveKeys[d]) {
      if (input.GetKeyDown(key)) {
        // The row number is the direction, so kMoveKeys must list its rows in the order of the
        // enum. With two ways pressed in one frame the earlier row wins: Up before Left.
        return static_cast<Direction>(d);
      }
    }
  }
  return std::nullopt;
}

UiControl* UiFocus::Initial(const std::vector<Candidate>& candidates) {
  for (const Candidate& c : candidates) {
    const auto* navigation = c.control->Owner().GetComponentInParent<UiNavigation>();
    // `firstSelected` counts only while it is itself a candidate. If several canvases have one,
    // the one drawn earliest is taken.
    if (navigation != nullptr && navigation->firstSelected.Get() == c.control) {
      return c.control;
    }
  }
  // The one nearest the top left: the highest row first, then the leftmost in it.
  const auto first = std::min_element(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    // Tops within a pixel of each other count as one row: with tops at 500 and 499.5 the smaller x
    // decides.
    if (std::abs(a.rect.YMax() - b.rect.YMax()) > 1.0f) {
      return a.rect.YMax() > b.rect.YMax();
    }
    return a.rect.x < b.rect.x;
  });
  return first == candidates.end() ? nullptr : first->control;
}

bool UiFocus::PressBack(const std::vector<Candidate>& candidates) {
  std::vector<UiNavigation*> seen;
  for (const Candidate& c : candidates) {
    UiNavigation* navigation = c.control->Owner().GetComponentInParent<UiNavigation>();
    // Many candidates share one navigation; `seen` makes its back buttons be tried once.
    if (navigation == nullptr || std::find(seen.begin(), seen.end(), navigation) != seen.end()) {
      continue;
    }
    seen.push_back(navigation);
    for (const Ref<Button>& back : navigation->backButtons) {
      // Candidates hold no null control, so an empty reference in the list matches nothing and a
      // match can be pressed without a null check.
      const bool tappable = std::any_of(candidates.begin(), candidates.end(),
                                        [&](const Candidate& other) { return other.control == back.Get(); });
      if (tappable) {
        back->Press();
        // Stops at once: the press may have closed the panel these candidates came from.
        return true;
      }
    }
  }
  return false;
}

void UiFocus::Move(Direction direction, const std::vector<Candidate>& candidates, InputField* typing) {
  UiControl* current = focused.Get();
  const bool across = direction == Direction::Left || direction == Direction::Right;
  if (auto* slider = dynamic_cast<Slider*>(current); slider != nullptr && across) {
    // A range of 0..100 gives a step of 5. With whole numbers, 0..4 gives 0.2, which rounds to 0
    // and is raised to 1 so that the slider still moves. Up and Down skip this branch and move the
    // focus off the slider.
    float step = (slider->maxValue - slider->minValue) * kSliderStep;
    if (slider->wholeNumbers) {
      step = std::max(1.0f, std::round(step));
    }
    slider->SetValue(slider->Value() + (direction == Direction::Right ? step : -step));
    return;
  }
  if (typing != nullptr && across) {
    return; // the field's own keys while it takes the typing
  }
  const auto it = std::find_if(candidates.begin(), candidates.end(),
                               [current](const Candidate& c) { return c.control == current; });
  if (it == candidates.end()) {
    return;
  }
  if (const auto next = Pick(it->rect, direction, candidates)) {
    // The edit ends only once there is somewhere to go; with nothing that way the field keeps the
    // typing.
    if (typing != nullptr) {
      typing->EndEdit();
    }
    focused = Ref<UiControl>(candidates[*next].control);
  }
}

void UiFocus::OnInput() {
  const Input& input = Input::Current();
  // Still last frame's field. A Return that ended its edit in UiSystem a moment ago is seen again
  // here, and this keeps it from opening the field anew.
  InputField* typingBefore = editing.Get();
  editing = Ref<InputField>(UiSystem::Current().Focused());
  for (const Touch& touch : input.Touches()) {
    if (touch.phase == TouchPhase::Began) {
      shown = false;
    }
  }
  const std::optional<Direction> direction = DirectionPressed();
  const bool press =
      std::any_of(kPressKeys.begin(), kPressKeys.end(), [&](std::string_view key) { return input.GetKeyDown(key); });
  const bool back = input.GetKeyDown(kBackKey);
  // A hidden focus that goes is not replaced here; that waits for the next move or press key.
  const bool lost = shown && !TappableRect(focused.Get());
  if (!direction && !press && !back && !lost) {
    return;
  }
  const std::vector<Candidate> candidates = Candidates();
  if (back && PressBack(candidates)) {
    return;
  }
  const bool known = std::any_of(candidates.begin(), candidates.end(),
                                 [this](const Candidate& c) { return c.control == focused.Get(); });
  if (!known) {
    // Nothing focused yet, or it went: the first of what is shown, without moving on.
    if (lost || direction || press) {
      focused = Ref<UiControl>(Initial(candidates));
      // With no candidates Initial gives null, and the highlight goes off.
      shown = focused.Get() != nullptr && (shown || direction || press);
    }
    return;
  }
  if (!shown) {
    // Escape that found no back button does not bring up the highlight.
    shown = direction.has_value() || press;
    return; // the first key shows where the focus is
  }
  if (direction) {
    Move(*direction, candidates, editing.Get());
  }
  if (press && typingBefore == nullptr && editing.Get() == nullptr) {
    if (auto* button = dynamic_cast<Button*>(focused.Get())) {
      button->Press();
    } else if (auto* field = dynamic_cast<InputField*>(focused.Get())) {
      field->Focus();
      // Noted now so that the next frame finds it in typingBefore, even if the edit ends in that
      // frame.
      editing = Ref<InputField>(field);
    }
  }
}

} // namespace engine
