#pragma once

#include "platform/engine/FrameSystem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/ScreenRect.h"

#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace engine {

class InputField;
class UiControl;
class UiNavigation;

// The keyboard and gamepad focus of the UI (frame stage 1, after the pointer events).
// Only controls of a canvas whose own object has a UiNavigation take part, and of those
// only the ones a finger could tap now: active, enabled, interactable and not covered at their
// centre by something else.
//
//   Up, Down, Left, Right; the pad's d-pad and left stick    move the focus
//   Return, Keypad Enter, Space; the pad's A                 press it
//   Escape; the pad's B                                      a back button of the canvas
//
// The first of these keys only shows the focus (on `firstSelected`, else the control
// nearest the top left). A move goes to the nearest control whose centre lies that way,
// distance along the direction counting once and sideways distance twice (nothing
// sideways for controls that overlap the focused one across the direction); it stays
// where it is when nothing lies that way. Left and Right change a focused
// slider's value by a twentieth of its range instead; a pressed input field takes the
// typing, and while it does, Return and Space are its own and Left and Right do nothing.
// When the focused control goes (its panel closed, another panel laid over it) the
// focus moves to the first one of what is shown. A press of the pointer hides the highlight until the next key.
class UiFocus final : public FrameSystem {
public:
  static UiFocus& Current();

  enum class Direction { Up, Down, Left, Right };

  struct Candidate {
    UiControl* control = nullptr;
    ScreenRect rect;
  };
  // The controls that take part now, in drawing order.
  static std::vector<Candidate> Candidates();
  // The candidate to move to from `from` in `direction`, if any.
  static std::optional<std::size_t> Pick(const ScreenRect& from, Direction direction,
                                         const std::vector<Candidate>& candidates);

  UiControl* Focused() const;
  // Where to draw the focus highlight, while it is shown.
  std::optional<ScreenRect> Highlight() const;
  void SetFocus(UiControl* control);

  void OnInput() override;
  void OnSceneChanged() override;

private:
  std::optional<Direction> DirectionPressed() const;
  static UiControl* Initial(const std::vector<Candidate>& candidates);
  static bool PressBack(const std::vector<Candidate>& candidates);
  void Move(Direction direction, const std::vector<Candidate>& candidates, InputField* editing);

  Ref<UiControl> focused;
  bool shown = false;
  // The field that was taking the typing when the frame began: its Return and Space.
  Ref<InputField> editing;
};

} // namespace engine
