#pragma once

#include "platform/engine/ClassWide.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/PointerHandler.h"

#include <glm/glm.hpp>

namespace game {

// The look pad: a screen area whose drags become camera-turn values at the look
// sensitivity of the settings (a finer one while aiming), turned upside down when the
// settings invert the look. A mouse drag turns
// kMouseScale times as far as a finger's drag of as many pixels. The kit's camera input polls
// HorizontalValue and VerticalValue every frame; each drag is handed out once, so a
// frame without a new drag reads 0. A gamepad's right stick (the touch layer's axes
// "Look Horizontal" and "Look Vertical") drags the pad too, at a speed set by how far
// it is pushed and by the stick's own look speed.
class Touch_Pad : public engine::Component, public engine::PointerHandler {
public:
  static void Describe(engine::TypeDescription<Touch_Pad>& d);

  // The scene's look pad.
  static inline engine::ClassWide<engine::Ref<Touch_Pad>> dragPad;

  float _sensitivity = 0.0f;
  float _scopeSensitivity = 0.0f;
  bool _isPressed = false;
  float _horizontalValue = 0.0f;
  float _verticalValue = 0.0f;
  float _currentSensitivity = 0.0f;
  // The stick's speed against a finger's ("StickLook" / 50) and the inverted look.
  float _stickScale = 1.0f;
  bool _invertLook = false;
  float _previousHorizontalValue = 0.0f;
  float _previousVerticalValue = 0.0f;

  // Re-reads the sensitivities and the inverted look from the settings and goes back to
  // the normal sensitivity.
  void ApplySettings();
  void OnPlayerAimActivated();
  void OnPlayerAimDeactivated();

  // The latest drag values, each handed out once; 0 until the next drag.
  float HorizontalValue();
  float VerticalValue();
  bool IsPressed() const { return _isPressed; }

  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;
  void OnDrag(const engine::PointerEvent& event) override;

  // The stick's virtual axes, and the finger speed, in pixels a second, of a stick
  // pushed all the way.
  static constexpr const char* kStickHorizontalAxis = "Look Horizontal";
  static constexpr const char* kStickVerticalAxis = "Look Vertical";
  static constexpr float kStickPixelsPerSecond = 900.0f;
  // A finger crosses a phone's screen in a short swipe; on a desk the mouse drags across
  // a window. At the first-run look sensitivity (35) a finger turns the camera 0.2135
  // degrees a pixel (with the camera's one degree a unit), so a full turn takes 1686
  // pixels, more than the look pad (the right half of a 1280-wide window) is wide. The
  // mouse turns 360 degrees in 512 pixels, two fifths of such a window: one drag across
  // the pad turns it all the way round, and a small move of the hand still aims finely
  // (0.7 degrees a pixel; 0.4 while aiming). The look settings scale it as they do a
  // finger's drag.
  static constexpr float kMouseScale = 360.0f / (512.0f * 0.2135f);

protected:
  void OnCreate() override;
  void OnUpdate() override;

private:
  // The turn values of a finger moving by `pixels`, fresh for the readers.
  void Drag(glm::vec2 pixels);

  // A drag has set the value and no reader has taken it yet.
  bool horizontalFresh = false;
  bool verticalFresh = false;
};

} // namespace game
