// The script commands that work the UI the way a player's finger and keyboard would.
#include "ScriptCommands.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiControl.h"
#include "platform/engine/ui/UiSystem.h"

#include <algorithm>
#include <glm/glm.hpp>
#include <optional>
#include <string>

namespace app {
namespace {

// Press, move and release all pass this same index, so that they belong to one pointer.
constexpr int kFinger = 0;
// A drag is spread over this many frames, so that the game sees the finger travel instead of jump.
constexpr int kDragFrames = 10;

// Reports the failure itself, so a caller that gets false only has to return false.
bool Frames(ScriptContext& context, const ScriptCommand& c, std::uint64_t frames) {
  return context.RunFrames(frames) || context.Fail(c, "the run reached its frame limit");
}

// The centre of the control at `path` when a finger put there would reach it; otherwise
// the reason it would not.
std::optional<glm::vec2> Reach(const std::string& path, std::string& why) {
  // The checks run from the object itself out to what lies over it, and the first that fails gives
  // the reason. Later ones rely on earlier ones: the centre needs a rectangle, and the hit test
  // needs a centre on the screen.
  engine::GameObject* object = FindNamedObject(path);
  if (object == nullptr) {
    why = "there is no object " + path;
    return std::nullopt;
  }
  const std::string shown = object->Path();
  if (!object->ActiveInHierarchy()) {
    why = shown + " is hidden (it is not active in its scene)";
    return std::nullopt;
  }
  const auto rect = engine::UiSystem::RectOf(*object);
  if (!rect) {
    why = shown + " is not on a canvas";
    return std::nullopt;
  }
  const glm::vec2 centre = rect->Center();
  const engine::ScreenRect screen{0.0f, 0.0f, static_cast<float>(engine::Screen::Width()),
                                  static_cast<float>(engine::Screen::Height())};
  if (!screen.Contains(centre)) {
    why = shown + " is off the screen";
    return std::nullopt;
  }
  engine::GameObject* receiver = engine::UiSystem::ReceiverOf(*object);
  if (receiver == nullptr) {
    why = shown + " does not react to presses";
    return std::nullopt;
  }
  for (engine::UiControl* control : receiver->GetComponents<engine::UiControl>()) {
    // Disabled controls are passed over, but one enabled control that is not interactable is
    // enough to refuse the press.
    if (control->IsActiveAndEnabled() && !control->IsInteractable()) {
      why = shown + " is not interactable";
      return std::nullopt;
    }
  }
  const engine::UiSystem::Hit hit = engine::UiSystem::Current().HitTest(centre);
  // Receivers are compared, not the objects hit, so a hit on some other object still counts when
  // it leads to the same receiver. Without a target nothing was hit at the centre; with one, its
  // path tells the script's writer what is in the way.
  if (hit.receiver != receiver) {
    why = hit.target != nullptr ? shown + " is covered by " + hit.target->Path()
                                : shown + " does not catch presses at its centre";
    return std::nullopt;
  }
  return centre;
}

bool Tap(ScriptContext& context, const ScriptCommand& c) {
  if (c.words.size() != 2) {
    return context.Fail(c, "tap takes the path or name of a control");
  }
  std::string why;
  const auto at = Reach(c.words[1], why);
  if (!at) {
    return context.Fail(c, why);
  }
  engine::Input& input = engine::Input::Current();
  // The press gets a frame of its own before the release, so that the game sees the finger down.
  // The frame after the release lets the game handle it before the next command runs.
  input.PressPointer(kFinger, *at);
  if (!Frames(context, c, 1)) {
    return false;
  }
  input.ReleasePointer(kFinger, *at);
  return Frames(context, c, 1);
}

bool Hold(ScriptContext& context, const ScriptCommand& c) {
  double seconds = 0;
  if (c.words.size() != 3 || !ParseNumber(c.words[2], seconds) || seconds < 0 || seconds > kMaxScriptSeconds) {
    // The division gives 86400 as a whole number, which to_string prints without the decimals it
    // would add to kMaxScriptSeconds.
    return context.Fail(c, "hold takes the path or name of a control and a number of seconds from 0 to " +
                               std::to_string(kMaxScriptFrames / 60));
  }
  std::string why;
  const auto at = Reach(c.words[1], why);
  if (!at) {
    return context.Fail(c, why);
  }
  engine::Input& input = engine::Input::Current();
  input.PressPointer(kFinger, *at);
  // With frames of 1/60 s, a hold of 0.5 s leaves about 0.483 s for RunFor after this frame. A
  // hold shorter than one frame leaves 0, as max keeps the rest from going negative, so the finger
  // is down for at least this frame.
  if (!Frames(context, c, 1)) {
    return false;
  }
  // The press frame counts towards the hold.
  if (!context.RunFor(std::max(0.0, seconds - context.FrameDuration()))) {
    return context.Fail(c, "the run reached its frame limit");
  }
  input.ReleasePointer(kFinger, *at);
  return Frames(context, c, 1);
}

bool Drag(ScriptContext& context, const ScriptCommand& c) {
  const bool fromControl = c.words.size() == 4;
  double dx = 0, dy = 0;
  // The two distances are counted from the end, so they are found the same way with and without a
  // path: words 1 and 2 of "drag 30 0", words 2 and 3 of "drag PATH 30 0". The size is tested
  // first because with a single word the index size() - 2 would wrap around.
  if ((c.words.size() != 3 && !fromControl) || !ParseNumber(c.words[c.words.size() - 2], dx) ||
      !ParseNumber(c.words[c.words.size() - 1], dy)) {
    return context.Fail(c, "drag takes the pixels to move right and up, after the path of a control or alone");
  }
  // A drag without a path starts here without going through Reach, so it is not refused for what
  // lies at the middle of the screen.
  glm::vec2 from(static_cast<float>(engine::Screen::Width()) * 0.5f,
                 static_cast<float>(engine::Screen::Height()) * 0.5f);
  if (fromControl) {
    std::string why;
    const auto at = Reach(c.words[1], why);
    if (!at) {
      return context.Fail(c, why);
    }
    from = *at;
  }
  const glm::vec2 by(static_cast<float>(dx), static_cast<float>(dy));
  engine::Input& input = engine::Input::Current();
  input.PressPointer(kFinger, from);
  if (!Frames(context, c, 1)) {
    return false;
  }
  for (int step = 1; step <= kDragFrames; ++step) {
    // Each place is worked out from the start, so rounding does not add up: a drag of 200 pixels
    // goes to 20, 40 and so on to 200. The cast matters, since whole-number division would give 0
    // until the last step.
    input.MovePointer(kFinger, from + by * (static_cast<float>(step) / kDragFrames));
    if (!Frames(context, c, 1)) {
      return false;
    }
  }
  // Released where the last step left the finger, so that letting go adds no movement.
  input.ReleasePointer(kFinger, from + by);
  return Frames(context, c, 1);
}

bool Type(ScriptContext& context, const ScriptCommand& c) {
  if (c.words.size() < 2) {
    return context.Fail(c, "type takes the text to type");
  }
  if (engine::UiSystem::Current().Focused() == nullptr) {
    return context.Fail(c, "no input field has the focus (tap one first)");
  }
  // The words are joined again with single spaces, so TEXT types the same with or without quotes
  // unless its spacing matters; then it needs the quotes.
  std::string text = c.words[1];
  for (std::size_t i = 2; i < c.words.size(); ++i) {
    text += " " + c.words[i];
  }
  // The text goes through the input, not straight into the field, and the frame that follows lets
  // the game take it in before the next command looks at it.
  engine::Input::Current().TypeText(text);
  return Frames(context, c, 1);
}

bool ExpectText(ScriptContext& context, const ScriptCommand& c) {
  if (c.words.size() != 3) {
    return context.Fail(c, "expect-text takes the path or name of a label or input field and the text");
  }
  engine::GameObject* object = FindNamedObject(c.words[1]);
  if (object == nullptr) {
    return context.Fail(c, "there is no object " + c.words[1]);
  }
  const std::string* shown = nullptr;
  // The input field is looked for first, so an object with both a field and a label is judged by
  // the field's text.
  if (const auto* field = object->GetComponent<engine::InputField>()) {
    shown = &field->text;
  } else if (const auto* label = object->GetComponent<engine::Text>()) {
    shown = &label->text;
  } else {
    return context.Fail(c, object->Path() + " has no text label or input field");
  }
  // The whole text must match, capitals and spaces included. As the command takes exactly three
  // words, a text with spaces has to be quoted. The failure message shows the text found, to
  // compare with the script.
  if (*shown != c.words[2]) {
    return context.Fail(c, object->Path() + " reads \"" + *shown + "\"");
  }
  return true;
}

} // namespace

// The handlers above are local to this source file and are reached through this table; its order
// is the order in which they join ScriptCommands().
REGISTER_SCRIPT_COMMANDS(Ui, {
                                 {"tap", "tap PATH", "press and release the UI control at PATH or with that name", Tap},
                                 {"hold", "hold PATH SECONDS", "press the UI control at PATH for SECONDS, then release",
                                  Hold},
                                 {"drag", "drag [PATH] DX DY",
                                  "drag a finger DX pixels right and DY up from the control at PATH (or from the "
                                  "middle of the screen)",
                                  Drag},
                                 {"type", "type TEXT", "type TEXT into the input field that has the focus", Type},
                                 {"expect-text", "expect-text PATH TEXT",
                                  "the label or input field at PATH or with that name shows TEXT", ExpectText},
                             });

} // namespace app
