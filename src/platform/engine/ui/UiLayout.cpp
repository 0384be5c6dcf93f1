/*
 * Turns the object tree into screen rectangles from the top down: the root canvas gives the first
 * rectangle and unit, and PlaceChild derives the next level from them. Place does this for one
 * object, Visit in the header for a whole canvas; both use PlaceChild, so they agree on where an
 * object is.
 */
#include "platform/engine/ui/UiLayout.h"

#include "platform/engine/Engine.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UiRect.h"

#include <algorithm>

namespace engine {
namespace {

Canvas* EnabledCanvasOn(const GameObject& object) {
  for (Canvas* c : object.GetComponents<Canvas>()) {
    if (c->IsEnabled()) {
      return c;
    }
  }
  return nullptr;
}

UiRect* RectOn(const GameObject& object) {
  for (UiRect* r : object.GetComponents<UiRect>()) {
    if (r->IsEnabled()) {
      return r;
    }
  }
  return nullptr;
}

} // namespace

Canvas* UiLayout::RootCanvas(const GameObject& object) {
  Canvas* root = nullptr;
  for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
    if (Canvas* c = EnabledCanvasOn(*o)) {
      // Climbs on after a match, so the outermost canvas wins over nested ones.
      root = c;
    }
  }
  return root;
}

UiLayout::Placement UiLayout::CanvasPlacement(const Canvas& canvas) {
  const float scale = canvas.ScaleFactor();
  return {canvas.Area(), glm::vec2(scale)};
}

UiLayout::Placement UiLayout::PlaceChild(const GameObject& child, const Placement& parent) {
  const UiRect* rect = RectOn(child);
  if (rect == nullptr) {
    return parent;
  }
  Placement placed;
  placed.unit = parent.unit;
  // Place reads `unit` as the parent's and leaves the children's in it.
  placed.rect = rect->Place(parent.rect, placed.unit);
  return placed;
}

std::optional<UiLayout::Placement> UiLayout::Place(const GameObject& object) {
  Canvas* root = RootCanvas(object);
  if (root == nullptr) {
    return std::nullopt;
  }
  std::vector<const GameObject*> chain;
  // The canvas object stays out of the chain: it has the canvas area, and a UiRect on it is not
  // applied.
  for (const GameObject* o = &object; o != &root->Owner(); o = o->Parent()) {
    chain.push_back(o);
  }
  Placement placement = CanvasPlacement(*root);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    placement = PlaceChild(**it, placement);
  }
  return placement;
}

std::vector<Canvas*> UiLayout::CanvasesInDrawingOrder() {
  std::vector<Canvas*> canvases;
  Engine::Current().VisitObjects(
      [&](GameObject& o) {
        Canvas* c = EnabledCanvasOn(o);
        // Nested canvases are left out, since the walk of their root already visits them.
        if (c != nullptr && RootCanvas(o) == c) {
          canvases.push_back(c);
        }
      },
      Search::ActiveOnly);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return canvases;
}

} // namespace engine
