/*
 * Turns touches into pointer events for UI objects and feeds typed text to the focused input
 * field. OnInput takes the touches through Press, Move and Release, which find the object by
 * HitTest, report enter and exit through Hover and call the handlers through Deliver; TakeTyping
 * comes last. A Pointer stays in `pointers` from its press to its release and remembers the object
 * pressed, which goes on getting the drag and up events after the finger has left it.
 */
#include "platform/engine/ui/UiSystem.h"

#include "platform/engine/Engine.h"
#include "platform/engine/EngineService.h"
#include "platform/engine/ErrorBoundary.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/UiControl.h"
#include "platform/engine/ui/UiLayout.h"

#include <algorithm>
#include <utility>

namespace engine {

REGISTER_ENGINE_SERVICE(UiSystem, service_order::kUi);

namespace {

bool Live(const Component& c) {
  return !c.IsDestroyed() && c.IsActiveAndEnabled();
}

bool HasHandlers(const GameObject& object) {
  for (const auto& c : object.Components()) {
    if (Live(*c) && dynamic_cast<PointerHandler*>(c.get()) != nullptr) {
      return true;
    }
  }
  return false;
}

// The objects from `target` up to its canvas that have handlers, deepest first.
std::vector<GameObject*> HandlerChain(GameObject* target) {
  std::vector<GameObject*> chain;
  if (target == nullptr) {
    return chain;
  }
  Canvas* root = UiLayout::RootCanvas(*target);
  // Without a canvas above, `top` is null and the climb goes on to the top of the tree.
  const GameObject* top = root != nullptr ? &root->Owner() : nullptr;
  for (GameObject* o = target; o != nullptr; o = o->Parent()) {
    if (HasHandlers(*o)) {
      chain.push_back(o);
    }
    // Checked after the object was added, so handlers on the canvas object itself belong to the
    // chain.
    if (o == top) {
      break;
    }
  }
  return chain;
}

bool Holds(const std::vector<Ref<GameObject>>& list, const GameObject* o) {
  return std::any_of(list.begin(), list.end(), [o](const Ref<GameObject>& r) { return r.Get() == o; });
}

} // namespace

UiSystem& UiSystem::Current() {
  return Engine::Current().Service<UiSystem>();
}

// A component that merely handles pointer events does not catch presses. Its object gets them when
// a graphic or control on it or below it is hit.
bool UiSystem::CatchesPresses(const GameObject& object) {
  for (const auto& c : object.Components()) {
    if (!Live(*c)) {
      continue;
    }
    if (const auto* g = dynamic_cast<const Graphic*>(c.get()); g != nullptr && g->acceptsHits) {
      return true;
    }
    if (dynamic_cast<const UiControl*>(c.get()) != nullptr) {
      return true;
    }
  }
  return false;
}

GameObject* UiSystem::ReceiverOf(GameObject& object) {
  const std::vector<GameObject*> chain = HandlerChain(&object);
  return chain.empty() ? nullptr : chain.front();
}

UiSystem::Hit UiSystem::HitTest(glm::vec2 position) const {
  Hit hit;
  for (Canvas* canvas : UiLayout::CanvasesInDrawingOrder()) {
    UiLayout::Visit(*canvas, [&](GameObject& o, const UiLayout::Placement& placement) {
      // Later objects draw over earlier ones: the last one found is on top.
      if (placement.rect.Contains(position) && CatchesPresses(o)) {
        hit.target = &o;
      }
    });
  }
  // A target may have no receiver: a plain graphic with no handler on the way up to its canvas
  // still covers what lies beneath it, and the press goes to nobody.
  if (hit.target != nullptr) {
    hit.receiver = ReceiverOf(*hit.target);
  }
  return hit;
}

std::optional<ScreenRect> UiSystem::RectOf(const GameObject& object) {
  if (auto placement = UiLayout::Place(object)) {
    return placement->rect;
  }
  return std::nullopt;
}

std::vector<UiSystem::DrawItem> UiSystem::DrawList() const {
  std::vector<DrawItem> items;
  for (Canvas* canvas : UiLayout::CanvasesInDrawingOrder()) {
    UiLayout::Visit(*canvas, [&](GameObject& o, const UiLayout::Placement& placement) {
      for (const auto& c : o.Components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g != nullptr && Live(*g)) {
          // Back to front, since the walk is in drawing order; an object with two live graphics
          // gives two items with the same rectangle.
          items.push_back({&o, g, placement.rect, placement.unit});
        }
      }
    });
  }
  return items;
}

InputField* UiSystem::Focused() const {
  return focused.Get();
}

void UiSystem::SetFocus(InputField* field) {
  focused = Ref<InputField>(field);
}

UiSystem::Pointer* UiSystem::FindPointer(int id) {
  for (Pointer& p : pointers) {
    if (p.id == id) {
      return &p;
    }
  }
  return nullptr;
}

const UiSystem::Pointer* UiSystem::FindPointer(int id) const {
  return const_cast<UiSystem*>(this)->FindPointer(id);
}

bool UiSystem::IsOverUi(int pointerId) const {
  const Pointer* p = FindPointer(pointerId);
  // Tells where the press began, not where the finger is now: Press sets overUi and moves leave it
  // alone.
  return p != nullptr && p->overUi;
}

GameObject* UiSystem::PressedBy(int pointerId) const {
  const Pointer* p = FindPointer(pointerId);
  return p != nullptr ? p->pressed.Get() : nullptr;
}

PointerEvent UiSystem::EventOf(const Pointer& pointer, glm::vec2 delta) const {
  PointerEvent e;
  e.pointerId = pointer.id;
  e.position = pointer.position;
  e.pressPosition = pointer.pressPosition;
  e.delta = delta;
  e.pressed = pointer.pressed.Get();
  e.device = pointer.device;
  return e;
}

void UiSystem::Deliver(GameObject* object, EventHook hook, const PointerEvent& event, const char* what) {
  if (object == nullptr || object->IsDestroyed()) {
    return;
  }
  // Collected before any call, because a handler may add or remove components and upset a loop
  // over the object's own list.
  std::vector<std::pair<Component*, PointerHandler*>> handlers;
  for (const auto& c : object->Components()) {
    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h != nullptr && Live(*c)) {
      handlers.emplace_back(c.get(), h);
    }
  }
  for (auto [component, handler] : handlers) {
    // An earlier handler may have switched this one off.
    if (Live(*component)) {
      Guarded(component, what, [&] { (handler->*hook)(event); });
    }
  }
}

// Compares the old chain with the new one. Moving from one button to another in the same panel
// exits the first and enters the second, while the panel, in both chains, hears nothing. Exits go
// from the deepest object outwards, enters from the outermost inwards.
void UiSystem::Hover(Pointer& pointer, GameObject* target) {
  const std::vector<GameObject*> chain = HandlerChain(target);
  const PointerEvent event = EventOf(pointer, glm::vec2(0.0f));
  // The new chain is stored before any handler runs, so `entered` is already up to date during the
  // calls.
  const std::vector<Ref<GameObject>> before = std::move(pointer.entered);
  pointer.entered.clear();
  for (GameObject* o : chain) {
    pointer.entered.emplace_back(o);
  }
  for (const Ref<GameObject>& left : before) {
    GameObject* o = left.Get();
    if (o != nullptr && std::find(chain.begin(), chain.end(), o) == chain.end()) {
      Deliver(o, &PointerHandler::OnPointerExit, event, "OnPointerExit");
    }
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!Holds(before, *it)) {
      Deliver(*it, &PointerHandler::OnPointerEnter, event, "OnPointerEnter");
    }
  }
}

void UiSystem::ExitAll(Pointer& pointer) {
  const PointerEvent event = EventOf(pointer, glm::vec2(0.0f));
  const std::vector<Ref<GameObject>> before = std::move(pointer.entered);
  pointer.entered.clear();
  for (const Ref<GameObject>& left : before) {
    Deliver(left.Get(), &PointerHandler::OnPointerExit, event, "OnPointerExit");
  }
}

void UiSystem::Press(const Touch& touch) {
  Pointer pointer;
  pointer.id = touch.id;
  pointer.device = touch.device;
  pointer.pressPosition = touch.position;
  pointer.position = touch.position;
  pointer.lastDrag = touch.position;
  const Hit hit = HitTest(touch.position);
  pointer.overUi = hit.target != nullptr;
  pointer.pressed = Ref<GameObject>(hit.receiver);

  // A press anywhere but on the field being edited ends its edit.
  if (InputField* field = Focused(); field != nullptr && hit.receiver != &field->Owner()) {
    // Comes before the new press is delivered, so a handler that focuses another field does so
    // after the old edit was told to end.
    Guarded(field, "EndEdit", [field] { field->EndEdit(); });
  }
  Hover(pointer, hit.target);
  Deliver(hit.receiver, &PointerHandler::OnPointerDown, EventOf(pointer, glm::vec2(0.0f)), "OnPointerDown");
  // Added last: while the enter and down handlers run, IsOverUi and PressedBy do not know this
  // press yet.
  pointers.push_back(std::move(pointer));
}

void UiSystem::Move(Pointer& pointer, glm::vec2 position) {
  // A pointer that stays put is not tested again, so UI that slides under it gets no enter or exit
  // until it moves.
  if (position == pointer.position) {
    return;
  }
  pointer.position = position;
  const Hit hit = HitTest(position);
  Hover(pointer, hit.target);
  GameObject* pressed = pointer.pressed.Get();
  if (pressed == nullptr) {
    return;
  }
  // Measured straight from the press point, not along the path. Once set, `dragging` stays on even
  // if the finger comes back.
  if (!pointer.dragging && glm::length(position - pointer.pressPosition) >= dragThreshold) {
    pointer.dragging = true;
    Deliver(pressed, &PointerHandler::OnBeginDrag, EventOf(pointer, glm::vec2(0.0f)), "OnBeginDrag");
  }
  if (pointer.dragging) {
    // lastDrag is still the press point at the first drag, so no movement is lost. With a
    // threshold of 10, a press at x = 100 that moves to 106 and then 112 gives OnBeginDrag and an
    // OnDrag with delta 12.
    const glm::vec2 delta = position - pointer.lastDrag;
    pointer.lastDrag = position;
    Deliver(pressed, &PointerHandler::OnDrag, EventOf(pointer, delta), "OnDrag");
  }
}

void UiSystem::Release(Pointer& pointer, glm::vec2 position, bool click) {
  // Brings hover and drag up to the final position before the up event.
  Move(pointer, position);
  if (GameObject* pressed = pointer.pressed.Get()) {
    const PointerEvent event = EventOf(pointer, glm::vec2(0.0f));
    Deliver(pressed, &PointerHandler::OnPointerUp, event, "OnPointerUp");
    // Tested after OnPointerUp, which may have changed the UI: an object that is no longer on top
    // gets no click. A drag does not rule the click out if the finger lifts on the object it
    // pressed.
    if (click && HitTest(position).receiver == pressed) {
      Deliver(pressed, &PointerHandler::OnPointerClick, event, "OnPointerClick");
    }
    if (pointer.dragging) {
      Deliver(pressed, &PointerHandler::OnEndDrag, event, "OnEndDrag");
    }
  }
  ExitAll(pointer);
}

void UiSystem::OnInput() {
  const std::vector<Touch> touches = Input::Current().Touches();
  for (const Touch& touch : touches) {
    Pointer* pointer = FindPointer(touch.id);
    switch (touch.phase) {
    case TouchPhase::Began:
      if (pointer != nullptr) {
        // The earlier press with this id never ended. It must go first, or two pointers would
        // share the id and FindPointer would keep returning the old one.
        Release(*pointer, pointer->position, false);
        std::erase_if(pointers, [&](const Pointer& p) { return p.id == touch.id; });
      }
      Press(touch);
      break;
    case TouchPhase::Moved:
      if (pointer != nullptr) {
        Move(*pointer, touch.position);
      }
      break;
    case TouchPhase::Stationary:
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      if (pointer != nullptr) {
        Release(*pointer, touch.position, touch.phase == TouchPhase::Ended);
        std::erase_if(pointers, [&](const Pointer& p) { return p.id == touch.id; });
      }
      break;
    }
  }
  // A finger the input no longer knows lifts without a click.
  for (std::size_t i = 0; i < pointers.size();) {
    const int id = pointers[i].id;
    if (std::none_of(touches.begin(), touches.end(), [id](const Touch& t) { return t.id == id; })) {
      Release(pointers[i], pointers[i].position, false);
      // The index stays, as the next pointer has moved into this slot.
      pointers.erase(pointers.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  // After the pointers, so text typed in the frame of a press goes to the field that has the focus
  // after it.
  TakeTyping();
}

void UiSystem::TakeTyping() {
  InputField* field = Focused();
  if (field == nullptr) {
    return;
  }
  if (!field->IsActiveAndEnabled()) {
    focused.Reset();
    return;
  }
  const Input& input = Input::Current();
  const std::string& typed = input.TypedText();
  const bool erase = input.GetKeyDown("Backspace");
  const bool done = input.GetKeyDown("Return") || input.GetKeyDown("Keypad Enter");
  if (typed.empty() && !erase && !done) {
    return;
  }
  Guarded(field, "typing", [&] {
    if (field->IsInteractable()) {
      // Text first, then Backspace, then the end of the edit, whatever order the keys had within
      // the frame.
      field->Type(typed);
      if (erase) {
        field->DeleteLast();
      }
    }
    // Outside the interactable test, so Return also ends the edit of a field that was made
    // non-interactable meanwhile.
    if (done) {
      field->EndEdit();
    }
  });
}

void UiSystem::OnSceneChanged() {
  // Presses in progress are dropped without up or exit events. The typing focus stays if its field
  // still exists.
  pointers.clear();
  if (InputField* field = Focused(); field == nullptr) {
    focused.Reset();
  }
}

} // namespace engine
