#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneEvent.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiControl.h"

#include <string>
#include <string_view>

namespace engine {

// A one-line text entry (the player's name). A press on it gives it the focus; while it
// has the focus it takes the text typed on the keyboard and Backspace, one character
// (UTF-8 code point) at a time, up to `characterLimit` characters (0: no limit). Return,
// or a press anywhere else, ends the edit. Each change of the text is reported through
// `onValueChanged` and the end of an edit through `onEndEdit`, both with the text (a
// string, for bound calls with "dynamic": true). `textComponent` shows the text and
// `placeholder` is shown while it is empty, when they are set.
class InputField : public UiControl {
public:
  static void Describe(TypeDescription<InputField>& d);

  std::string text;
  int characterLimit = 0;
  Ref<Text> textComponent;
  Ref<GameObject> placeholder;
  SceneEvent onValueChanged;
  SceneEvent onEndEdit;

  const std::string& GetText() const { return text; }
  // Replaces the text (cut to the limit) and reports the change.
  void SetText(std::string value);
  void SetTextWithoutNotify(std::string value);

  // Typing while focused: appends what fits under the limit (control characters are
  // dropped), or removes the last character.
  void Type(std::string_view typed);
  void DeleteLast();

  bool IsFocused() const;
  // Takes the focus (from any other field, which ends its edit).
  void Focus();
  // Gives up the focus and reports the end of the edit.
  void EndEdit();

  void OnPointerDown(const PointerEvent& event) override;

protected:
  void OnCreate() override;
  void OnDisable() override;

private:
  void Changed();
  void ShowText();
};

} // namespace engine
