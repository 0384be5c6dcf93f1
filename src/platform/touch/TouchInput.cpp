/*
 * Merges presses from controls, code and bound keys into one state per virtual button and per
 * axis. Button requests are queued, and OnInput applies them in order once a frame, adds the bound
 * keys from the raw input and works out the down and up edges against the previous frame. Axis
 * pushes skip the queue and read back at once, while the keys' share of an axis is refreshed in
 * OnInput. Key and finger queries go straight to the engine's raw input.
 */
#include "platform/touch/TouchInput.h"

#include "platform/engine/Engine.h"
#include "platform/touch/KeyCodes.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace touch {

REGISTER_ENGINE_SERVICE(TouchInput, engine::service_order::kTouch);

namespace {
float Clamp(float v) {
  return std::clamp(v, -1.0f, 1.0f);
}
} // namespace

TouchInput::TouchInput() {
  // Going through SetActions fills the key table as well, so the two agree from the start.
  SetActions(ActionBindings());
}

TouchInput& TouchInput::Current() {
  return engine::Engine::Current().Service<TouchInput>();
}

const engine::Input& TouchInput::RawInput() const {
  return engine::Engine::Current().Service<engine::Input>();
}

// The returned reference survives later insertions, since std::map does not move its nodes.
TouchInput::Button& TouchInput::ButtonNamed(std::string_view name) {
  auto it = buttons.find(name);
  if (it == buttons.end()) {
    it = buttons.emplace(std::string(name), Button{}).first;
  }
  return it->second;
}

const TouchInput::Button* TouchInput::FindButton(std::string_view name) const {
  auto it = buttons.find(name);
  return it == buttons.end() ? nullptr : &it->second;
}

// The listener hears of a request when it is made, not when OnInput applies it.
void TouchInput::Tell(engine::InputFeed::Kind kind, std::string_view name, float value) {
  if (listener != nullptr) {
    engine::InputFeed feed;
    feed.kind = kind;
    feed.name = std::string(name);
    feed.value = value;
    listener->Fed(feed);
  }
}

void TouchInput::SetButtonDown(std::string_view name) {
  Tell(engine::InputFeed::ButtonDown, name);
  // Makes the button known at once, so HasButton is true even while the request is still queued.
  ButtonNamed(name);
  requests.push_back({std::string(name), true});
}

void TouchInput::SetButtonUp(std::string_view name) {
  Tell(engine::InputFeed::ButtonUp, name);
  ButtonNamed(name);
  requests.push_back({std::string(name), false});
}

void TouchInput::TapButton(std::string_view name) {
  Tell(engine::InputFeed::ButtonTap, name);
  ButtonNamed(name);
  requests.push_back({std::string(name), false, true});
}

bool TouchInput::GetButton(std::string_view name) const {
  const Button* b = FindButton(name);
  return b != nullptr && b->held;
}

bool TouchInput::GetButtonDown(std::string_view name) const {
  const Button* b = FindButton(name);
  return b != nullptr && b->down;
}

bool TouchInput::GetButtonUp(std::string_view name) const {
  const Button* b = FindButton(name);
  return b != nullptr && b->up;
}

void TouchInput::RegisterButton(std::string_view name) {
  ButtonNamed(name);
}

bool TouchInput::HasButton(std::string_view name) const {
  return FindButton(name) != nullptr;
}

void TouchInput::SetAxis(std::string_view name, float value) {
  auto it = axes.find(name);
  if (it == axes.end()) {
    it = axes.emplace(std::string(name), Axis{}).first;
  }
  // Compares clamped values: pushing 3 after 1 tells the listener nothing, nor does a first push
  // of 0 on a new axis.
  if (it->second.set != Clamp(value)) {
    Tell(engine::InputFeed::Axis, name, Clamp(value)); // a push that changes nothing is no news
  }
  it->second.set = Clamp(value);
}

float TouchInput::GetAxisRaw(std::string_view name) const {
  auto it = axes.find(name);
  // A push of 0.5 with a +1 key held reads as 1; a push of 1 with a -1 key held reads as 0.
  return it == axes.end() ? 0.0f : Clamp(it->second.set + it->second.keys);
}

void TouchInput::RegisterAxis(std::string_view name) {
  if (axes.find(name) == axes.end()) {
    axes.emplace(std::string(name), Axis{});
  }
}

bool TouchInput::HasAxis(std::string_view name) const {
  return axes.find(name) != axes.end();
}

bool TouchInput::GetKey(std::string_view key) const {
  return RawInput().GetKey(KeyCodes::InputName(key));
}

bool TouchInput::GetKeyDown(std::string_view key) const {
  return RawInput().GetKeyDown(KeyCodes::InputName(key));
}

bool TouchInput::GetKeyUp(std::string_view key) const {
  return RawInput().GetKeyUp(KeyCodes::InputName(key));
}

bool TouchInput::GetKey(int code) const {
  const auto name = KeyCodes::InputName(code);
  return name && RawInput().GetKey(*name);
}

bool TouchInput::GetKeyDown(int code) const {
  const auto name = KeyCodes::InputName(code);
  return name && RawInput().GetKeyDown(*name);
}

bool TouchInput::GetKeyUp(int code) const {
  const auto name = KeyCodes::InputName(code);
  return name && RawInput().GetKeyUp(*name);
}

bool TouchInput::IsBackKeyHeld() const {
  return RawInput().GetKey(KeyCodes::kBackKey);
}

const std::vector<engine::Touch>& TouchInput::Touches() const {
  return RawInput().Touches();
}

int TouchInput::TouchCount() const {
  return static_cast<int>(Touches().size());
}

const engine::Touch& TouchInput::GetTouch(int index) const {
  const auto& touches = Touches();
  if (index < 0 || static_cast<std::size_t>(index) >= touches.size()) {
    throw std::out_of_range("there is no touch " + std::to_string(index) + " (" + std::to_string(touches.size()) +
                            " on the screen)");
  }
  return touches[static_cast<std::size_t>(index)];
}

void TouchInput::SetBindings(KeyBindings table) {
  bindings = std::move(table);
  // Registration only adds: names from an earlier table stay known after it is replaced.
  for (const std::string& name : bindings.ButtonNames()) {
    RegisterButton(name);
  }
  for (const std::string& name : bindings.AxisNames()) {
    RegisterAxis(name);
  }
}

void TouchInput::SetActions(ActionBindings table) {
  actions = std::move(table);
  // Replaces the whole key table, including one given directly to SetBindings.
  SetBindings(actions.KeyTable());
}

// Returns true when the request is finished with, and false when it must be kept for the next
// frame. A press or release changes `set` at most once per frame, so that each change can be seen.
bool TouchInput::Apply(const Request& r) {
  Button& b = ButtonNamed(r.button);
  if (r.tap) {
    if (b.changed || b.tapped) {
      return false; // the button is busy this frame: the tap waits for the next
    }
    b.tapped = true;
    return true;
  }
  // Tested before `changed`, so a repeated press in the same frame is dropped rather than kept
  // waiting.
  if (b.set == r.press) {
    return true; // already so: nothing to see
  }
  if (b.changed) {
    return false; // it changed this frame already: the undoing waits for the next
  }
  b.set = r.press;
  b.changed = true;
  return true;
}

void TouchInput::OnInput() {
  const engine::Input& raw = RawInput();
  for (auto& [name, b] : buttons) {
    b.changed = false;
    b.tapped = false;
  }
  // A request that must wait for the next frame holds back only the later requests
  // of its own button; the others apply in this frame, in the order given.
  std::set<std::string, std::less<>> waiting;
  std::vector<Request> later;
  for (Request& r : requests) {
    // The waiting test must come before Apply. With press, release, press queued for one button,
    // the first press applies and the release waits; Apply would then drop the second press as
    // already so, and the release would leave the button up in the end.
    if (waiting.count(r.button) != 0 || !Apply(r)) {
      waiting.insert(r.button);
      later.push_back(std::move(r));
    }
  }
  requests = std::move(later);

  std::map<std::string, bool, std::less<>> keyHeld;
  for (const auto& k : bindings.Buttons()) {
    // Keys sharing a button are joined by OR: with both "f" and "Left Ctrl" bound to "RT", letting
    // go of one while the other is down is no release.
    keyHeld[k.button] = keyHeld[k.button] || raw.GetKey(k.key);
  }
  for (auto& [name, b] : buttons) {
    auto k = keyHeld.find(name);
    const bool now = b.set || (k != keyHeld.end() && k->second);
    // A tap of a button that is not held shows as pressed and let go in this frame.
    const bool tap = b.tapped && !now && !b.held;
    // Here `held` still has last frame's value, so it must be updated after both edges are taken.
    // Passing from a key to a finger without a gap gives neither edge.
    b.down = (now && !b.held) || tap;
    b.up = (!now && b.held) || tap;
    b.held = now;
  }

  for (auto& [name, a] : axes) {
    // The keys' share is rebuilt from zero each frame, or a held key would add up over time. The
    // sum is left unclamped: "w" and "Up" together store 2, which GetAxisRaw cuts to 1, and "w"
    // with "s" cancels to 0.
    a.keys = 0.0f;
  }
  for (const auto& k : bindings.Axes()) {
    if (raw.GetKey(k.key)) {
      auto it = axes.find(k.axis);
      if (it == axes.end()) {
        it = axes.emplace(k.axis, Axis{}).first;
      }
      it->second.keys += k.value;
    }
  }
}

} // namespace touch
