#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/ScreenRect.h"

#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace engine {

class Canvas;

// Where UI objects are on the screen. An object is UI when it is a canvas or lies below
// one; its rectangle follows from its UiRect inside its parent's rectangle, and an object
// without a UiRect takes its parent's rectangle whole.
class UiLayout {
public:
  struct Placement {
    ScreenRect rect;
    glm::vec2 unit{1.0f}; // pixels per canvas unit for its children
  };

  // The outermost enabled canvas at or above `object`, or nullptr when it is not UI.
  static Canvas* RootCanvas(const GameObject& object);
  // The object's rectangle, inactive objects included; empty when it is not UI.
  static std::optional<Placement> Place(const GameObject& object);
  static Placement PlaceChild(const GameObject& child, const Placement& parent);

  // The canvases that draw, in drawing order: by sort order, then hierarchy order.
  static std::vector<Canvas*> CanvasesInDrawingOrder();

  // Visits the active objects of a canvas in drawing order (parents before children,
  // siblings in order) with their placements.
  template <class F> static void Visit(Canvas& canvas, F&& visit);

private:
  template <class F> static void VisitBelow(GameObject& object, const Placement& placement, F& visit) {
    visit(object, placement);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
      GameObject& child = object.Child(i);
      if (!child.IsDestroyed() && child.ActiveInHierarchy()) {
        VisitBelow(child, PlaceChild(child, placement), visit);
      }
    }
  }
  static Placement CanvasPlacement(const Canvas& canvas);
};

} // namespace engine

#include "platform/engine/ui/Canvas.h"

namespace engine {

template <class F> void UiLayout::Visit(Canvas& canvas, F&& visit) {
  GameObject& root = canvas.Owner();
  if (!root.IsDestroyed() && root.ActiveInHierarchy()) {
    VisitBelow(root, CanvasPlacement(canvas), visit);
  }
}

} // namespace engine
