#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/SceneEvent.h"
#include "platform/engine/ui/PointerHandler.h"

namespace engine {

// Finger events on a UI object, bound to operations in scene data: a finger comes down
// on it, lifts, clicks it (lifts over it again), starts dragging from it, drags, stops
// dragging, moves onto it and off it. It does not catch presses by itself: its object (or
// one below it) needs a graphic that accepts hits.
class PointerEvents : public Component, public PointerHandler {
public:
  static void Describe(TypeDescription<PointerEvents>& d);

  SceneEvent onPointerDown;
  SceneEvent onPointerUp;
  SceneEvent onClick;
  SceneEvent onBeginDrag;
  SceneEvent onDrag;
  SceneEvent onEndDrag;
  SceneEvent onPointerEnter;
  SceneEvent onPointerExit;

  void OnPointerDown(const PointerEvent&) override { onPointerDown.Invoke(); }
  void OnPointerUp(const PointerEvent&) override { onPointerUp.Invoke(); }
  void OnPointerClick(const PointerEvent&) override { onClick.Invoke(); }
  void OnBeginDrag(const PointerEvent&) override { onBeginDrag.Invoke(); }
  void OnDrag(const PointerEvent&) override { onDrag.Invoke(); }
  void OnEndDrag(const PointerEvent&) override { onEndDrag.Invoke(); }
  void OnPointerEnter(const PointerEvent&) override { onPointerEnter.Invoke(); }
  void OnPointerExit(const PointerEvent&) override { onPointerExit.Invoke(); }
};

} // namespace engine
