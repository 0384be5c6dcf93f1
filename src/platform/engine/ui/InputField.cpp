/*
 * Edits a line of UTF-8 text and keeps its label and placeholder in step. Typing, deleting and
 * SetText all end in Changed, which refreshes the display and then reports. The focus itself is
 * held by UiSystem, not by the field, so IsFocused asks there.
 */
#include "platform/engine/ui/InputField.h"

#include "platform/engine/Engine.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/ui/UiSystem.h"

namespace engine {
namespace {

// Bytes of the form 10xxxxxx continue a UTF-8 character; any other byte starts one.
bool ContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t CharacterCount(std::string_view s) {
  std::size_t count = 0;
  for (char c : s) {
    count += ContinuationByte(c) ? 0 : 1;
  }
  return count;
}

// The first `limit` characters of `s` (all of it when limit is 0).
std::string FirstCharacters(std::string s, int limit) {
  if (limit <= 0) {
    return s;
  }
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // The count is compared before it is incremented, so the cut falls where the character after
    // the limit starts. With limit 2, "aéb" has starts at bytes 0, 1 and 3 and is cut to 3 bytes,
    // "aé".
    if (!ContinuationByte(s[i]) && count++ == static_cast<std::size_t>(limit)) {
      s.resize(i);
      break;
    }
  }
  return s;
}

} // namespace

void InputField::Describe(TypeDescription<InputField>& d) {
  d.Base<UiControl>();
  d.Field("text", &InputField::text);
  d.Field("characterLimit", &InputField::characterLimit);
  d.Field("textComponent", &InputField::textComponent);
  d.Field("placeholder", &InputField::placeholder);
  d.Field("onValueChanged", &InputField::onValueChanged);
  d.Field("onEndEdit", &InputField::onEndEdit);
  d.Operation("SetText", &InputField::SetText);
  d.Operation("Focus", &InputField::Focus);
}
REGISTER_COMPONENT(InputField);

// Authored text is cut to the limit and shown without a report.
void InputField::OnCreate() {
  text = FirstCharacters(std::move(text), characterLimit);
  ShowText();
}

void InputField::SetText(std::string value) {
  value = FirstCharacters(std::move(value), characterLimit);
  if (value == text) {
    return;
  }
  text = std::move(value);
  Changed();
}

void InputField::SetTextWithoutNotify(std::string value) {
  text = FirstCharacters(std::move(value), characterLimit);
  ShowText();
}

void InputField::Type(std::string_view typed) {
  std::string kept;
  for (char c : typed) {
    // The cast matters where char is signed: bytes of 0x80 and above would be negative there, and
    // every non-ASCII character would be dropped.
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
      kept += c;
    }
  }
  if (kept.empty()) {
    return;
  }
  const std::string before = text;
  std::string after = text + kept;
  if (characterLimit > 0 && CharacterCount(after) > static_cast<std::size_t>(characterLimit)) {
    after = FirstCharacters(std::move(after), characterLimit);
  }
  if (after != before) {
    text = std::move(after);
    Changed();
  }
}

void InputField::DeleteLast() {
  if (text.empty()) {
    return;
  }
  // Steps back to the start of the last character so that no partial sequence stays behind: "aé"
  // is 3 bytes, end moves from 2 to 1, and "a" remains.
  std::size_t end = text.size() - 1;
  while (end > 0 && ContinuationByte(text[end])) {
    --end;
  }
  text.resize(end);
  Changed();
}

bool InputField::IsFocused() const {
  Engine* engine = FindEngine();
  return engine != nullptr && engine->Service<UiSystem>().Focused() == this;
}

void InputField::Focus() {
  if (!IsActiveAndEnabled() || !IsInteractable()) {
    return;
  }
  UiSystem& ui = GetEngine().Service<UiSystem>();
  InputField* current = ui.Focused();
  if (current == this) {
    return;
  }
  // EndEdit does nothing for a field that has already lost the focus, so it must run before
  // SetFocus or the old field would not report its end.
  if (current != nullptr) {
    current->EndEdit();
  }
  ui.SetFocus(this);
}

void InputField::EndEdit() {
  if (!IsFocused()) {
    return;
  }
  // The focus is cleared before the handlers run, so one that focuses another field keeps that
  // focus, and one that calls EndEdit again does not cause a second report.
  GetEngine().Service<UiSystem>().SetFocus(nullptr);
  onEndEdit.Invoke(ArgValue(text));
}

void InputField::OnPointerDown(const PointerEvent& event) {
  UiControl::OnPointerDown(event);
  Focus();
}

// Disabling a focused field drops the focus without invoking onEndEdit.
void InputField::OnDisable() {
  UiControl::OnDisable();
  if (IsFocused()) {
    GetEngine().Service<UiSystem>().SetFocus(nullptr);
  }
}

void InputField::Changed() {
  ShowText();
  onValueChanged.Invoke(ArgValue(text));
}

void InputField::ShowText() {
  if (Text* label = textComponent.Get()) {
    label->text = text;
  }
  if (GameObject* shown = placeholder.Get()) {
    shown->SetActive(text.empty());
  }
}

} // namespace engine
