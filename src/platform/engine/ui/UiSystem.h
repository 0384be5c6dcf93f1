#pragma once

#include "platform/engine/FrameSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/PointerHandler.h"
#include "platform/engine/ui/ScreenRect.h"

#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace engine {

class Graphic;
class InputField;

// Turns the fingers of each frame into events on UI controls (frame stage 1, after the
// raw input), keeps the keyboard focus of input fields, and answers where controls are
// and what a press would land on.
//
// A press lands on the topmost object under the finger that catches presses: one with an
// active graphic that accepts hits, or an active control (button, slider, input field).
// Canvases draw by sort order and, within one, in hierarchy order, later ones on top. The
// events go to the pointer handlers (and the built-in controls) of the object that was
// hit, or of its nearest parent that has any:
//   down       when the finger comes down on it
//   enter/exit when the finger comes onto or leaves it or a parent with handlers (a
//              finger comes down onto it and leaves everything as it lifts)
//   begin drag once the finger has moved `dragThreshold` pixels from where it came down;
//   drag       on each later movement, with the movement in pixels since the last drag
//              event (the first counts from where it came down, so the drag events add
//              up to the whole movement); then end drag when it lifts
//   up         when the finger lifts, wherever it is
//   click      when it lifts over the same object it came down on
// Drag, up and click go to the object the finger came down on. Inactive objects
// and disabled components get nothing. A fault in a handler is logged and ends that
// call only.
class UiSystem : public FrameSystem {
public:
  static UiSystem& Current();

  struct Hit {
    GameObject* target = nullptr;   // the object that catches the press
    GameObject* receiver = nullptr; // the object whose handlers get its events
  };
  // What a press at this screen position would land on now.
  Hit HitTest(glm::vec2 position) const;
  // The screen rectangle of a UI object (inactive ones too); empty when not on a canvas.
  static std::optional<ScreenRect> RectOf(const GameObject& object);
  // The object, or nearest parent within its canvas, with active pointer handlers.
  static GameObject* ReceiverOf(GameObject& object);
  // The object catches presses: an active graphic that accepts hits, or a control.
  static bool CatchesPresses(const GameObject& object);

  // What the window draws, back to front.
  struct DrawItem {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
    ScreenRect rect;
    glm::vec2 unit{1.0f}; // pixels per canvas unit there (font sizes, borders)
  };
  std::vector<DrawItem> DrawList() const;

  // The input field that takes typing, if any. SetFocus moves it without events (the
  // fields report their own edits).
  InputField* Focused() const;
  void SetFocus(InputField* field);

  // Whether a finger that is down came down on the UI, and the object whose handlers
  // it is pressing.
  bool IsOverUi(int pointerId) const;
  GameObject* PressedBy(int pointerId) const;

  float dragThreshold = 5.0f;

  void OnInput() override;
  void OnSceneChanged() override;

private:
  struct Pointer {
    int id = 0;
    PointerDevice device = PointerDevice::Finger;
    Ref<GameObject> pressed;
    std::vector<Ref<GameObject>> entered; // deepest first
    glm::vec2 pressPosition{0.0f};
    glm::vec2 position{0.0f};
    glm::vec2 lastDrag{0.0f};
    bool dragging = false;
    bool overUi = false;
  };
  using EventHook = void (PointerHandler::*)(const PointerEvent&);

  void Press(const Touch& touch);
  void Move(Pointer& pointer, glm::vec2 position);
  void Release(Pointer& pointer, glm::vec2 position, bool click);
  void Hover(Pointer& pointer, GameObject* target);
  void ExitAll(Pointer& pointer);
  PointerEvent EventOf(const Pointer& pointer, glm::vec2 delta) const;
  void Deliver(GameObject* object, EventHook hook, const PointerEvent& event, const char* what);
  void TakeTyping();
  Pointer* FindPointer(int id);
  const Pointer* FindPointer(int id) const;

  std::vector<Pointer> pointers;
  Ref<InputField> focused;
};

} // namespace engine
