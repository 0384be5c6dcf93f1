#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ui/PointerHandler.h"

#include <glm/glm.hpp>
#include <string>

namespace touch {

// An on-screen stick: where the finger came down is the centre, and dragging away
// from it pushes the two virtual axes, reaching -1 or 1 at `movementRange` pixels.
// The knob stays within that circle. Lifting the finger lets both axes go (0).
class TouchJoystick : public engine::Component, public engine::PointerHandler {
public:
  static void Describe(engine::TypeDescription<TouchJoystick>& d);

  // Authored.
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  float movementRange = 100.0f; // pixels from the centre to full deflection
  bool useHorizontal = true;
  bool useVertical = true;

  // For drawing: the finger is on the stick, where its centre is, and how far the
  // knob sits from it (pixels, within movementRange).
  bool IsPressed() const { return pressed; }
  glm::vec2 Centre() const { return centre; }
  glm::vec2 KnobOffset() const { return knob; }
  // The deflection, each part -1..1.
  glm::vec2 Value() const;

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;
  void OnEndDrag(const engine::PointerEvent& e) override;

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  void MoveTo(glm::vec2 position);
  void Release();
  void Push(glm::vec2 value) const;

  bool pressed = false;
  int pointerId = 0;
  glm::vec2 centre{0.0f};
  glm::vec2 knob{0.0f};
};

} // namespace touch
