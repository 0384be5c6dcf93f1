#include "game/player/Touch_Pad.h"

#include "game/data/PrefKeys.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/ui/Image.h"
#include "platform/touch/TouchInput.h"

namespace game {
namespace {

// Turn per pixel of finger travel at sensitivity 1.
constexpr float kPixelToTurn = 0.0061f;
// The settings sliders run 0..100; these bring them to the pad's scale.
constexpr float kLookScale = 0.7f;
constexpr float kAimLookScale = 0.4f;
// The stick's look speed that turns as fast as a finger's drag (0, never chosen, does too).
constexpr float kStickLookEven = 50.0f;

} // namespace

void Touch_Pad::Describe(engine::TypeDescription<Touch_Pad>& d) {
  d.Operation("ApplySettings", &Touch_Pad::ApplySettings);
  d.Operation("OnPlayerAimActivated", &Touch_Pad::OnPlayerAimActivated);
  d.Operation("OnPlayerAimDeactivated", &Touch_Pad::OnPlayerAimDeactivated);
}
REGISTER_COMPONENT(Touch_Pad);

void Touch_Pad::OnCreate() {
  dragPad = this;
  ApplySettings();
  _currentSensitivity = _sensitivity;
  const engine::Image* image = GetComponent<engine::Image>();
  if (image == nullptr || !image->acceptsHits) {
    engine::Log::Error("Touch_Pad on '" + Owner().Path() +
                       "': the look pad's Image must accept hits (acceptsHits), or no finger reaches the pad");
  }
}

void Touch_Pad::ApplySettings() {
  const engine::PrefStore& prefs = engine::Prefs();
  _sensitivity = static_cast<float>(GetInt(prefs, keys::CameraSwipe)) * kLookScale;
  _scopeSensitivity = static_cast<float>(GetInt(prefs, keys::AimSwipe)) * kAimLookScale;
  _currentSensitivity = _sensitivity;
  const int stickLook = GetInt(prefs, keys::StickLook);
  _stickScale = stickLook > 0 ? static_cast<float>(stickLook) / kStickLookEven : 1.0f; // 0: never chosen
  _invertLook = GetInt(prefs, keys::InvertLook) != 0;
}

void Touch_Pad::OnPlayerAimActivated() {
  _currentSensitivity = _scopeSensitivity;
}

void Touch_Pad::OnPlayerAimDeactivated() {
  _currentSensitivity = _sensitivity;
}

void Touch_Pad::OnPointerDown(const engine::PointerEvent&) {
  _isPressed = true;
}

void Touch_Pad::OnPointerUp(const engine::PointerEvent&) {
  _isPressed = false;
  _horizontalValue = 0.0f;
  _verticalValue = 0.0f;
}

void Touch_Pad::OnDrag(const engine::PointerEvent& event) {
  Drag(event.device == engine::PointerDevice::Mouse ? event.delta * kMouseScale : event.delta);
}

void Touch_Pad::OnUpdate() {
  const touch::TouchInput& touch = touch::TouchInput::Current();
  const glm::vec2 stick(touch.GetAxisRaw(kStickHorizontalAxis), touch.GetAxisRaw(kStickVerticalAxis));
  if (stick != glm::vec2(0.0f)) {
    // A stick held over a frame drags like a finger moving that far in the frame.
    Drag(stick * kStickPixelsPerSecond * _stickScale * static_cast<float>(engine::Time::RealDeltaTime()));
  }
}

void Touch_Pad::Drag(glm::vec2 pixels) {
  _horizontalValue = pixels.x * kPixelToTurn * _currentSensitivity;
  _verticalValue = pixels.y * kPixelToTurn * _currentSensitivity * (_invertLook ? -1.0f : 1.0f);
  horizontalFresh = true;
  verticalFresh = true;
}

// A value is handed out once per drag, even when two drags in a row move the finger
// alike (a slow, steady drag gives the same delta frame after frame).
float Touch_Pad::HorizontalValue() {
  if (!horizontalFresh) {
    return 0.0f;
  }
  horizontalFresh = false;
  _previousHorizontalValue = _horizontalValue;
  return _horizontalValue;
}

float Touch_Pad::VerticalValue() {
  if (!verticalFresh) {
    return 0.0f;
  }
  verticalFresh = false;
  _previousVerticalValue = _verticalValue;
  return _verticalValue;
}

} // namespace game
