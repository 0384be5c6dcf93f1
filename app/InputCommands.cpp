// The script commands that press keys and the virtual buttons and axes of the
// touch controls.
#include "ScriptCommands.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/touch/KeyCodes.h"
#include "platform/touch/TouchInput.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace app {
namespace {

// What a NAME of the key command stands for: the back key, a virtual button the
// touch layer knows, or a keyboard key.
struct Pressable {
  bool isButton = false;
  std::string name; // the button's name, or the raw input's key name
};

std::optional<Pressable> Resolve(engine::Engine& engine, const std::string& name) {
  if (touch::KeyCodes::IsBackKey(name)) {
    return Pressable{false, std::string(touch::KeyCodes::kBackKey)};
  }
  if (engine.Service<touch::TouchInput>().HasButton(name)) {
    return Pressable{true, name};
  }
  if (const auto* key = touch::KeyCodes::Find(name)) {
    return Pressable{false, key->inputName};
  }
  // A gamepad's button under its own name, as the window presses it ("Pad a").
  const auto& pad = touch::ActionBindings::PadButtonNames();
  if (name.starts_with("Pad ") && std::find(pad.begin(), pad.end(), name.substr(4)) != pad.end()) {
    return Pressable{false, name};
  }
  return std::nullopt;
}

void Press(engine::Engine& engine, const Pressable& p) {
  if (p.isButton) {
    engine.Service<touch::TouchInput>().SetButtonDown(p.name);
  } else {
    engine.Service<engine::Input>().PressKey(p.name);
  }
}

void Release(engine::Engine& engine, const Pressable& p) {
  if (p.isButton) {
    engine.Service<touch::TouchInput>().SetButtonUp(p.name);
  } else {
    engine.Service<engine::Input>().ReleaseKey(p.name);
  }
}

bool Key(ScriptContext& context, const ScriptCommand& c) {
  if (c.words.size() != 2 && c.words.size() != 3) {
    return context.Fail(c, "key takes a key or button name, and optionally down or up");
  }
  engine::Engine& engine = context.GetEngine();
  const auto target = Resolve(engine, c.words[1]);
  if (!target) {
    return context.Fail(c, "there is no key or virtual button named '" + c.words[1] + "'");
  }
  if (c.words.size() == 3) {
    if (c.words[2] == "down") {
      Press(engine, *target);
    } else if (c.words[2] == "up") {
      Release(engine, *target);
    } else {
      return context.Fail(c, "key " + c.words[1] + " takes down or up, not '" + c.words[2] + "'");
    }
    return true;
  }
  // Pressed on the next frame, released on the one after.
  Press(engine, *target);
  Release(engine, *target);
  return context.RunFrames(2) || context.Fail(c, "the run reached its frame limit");
}

bool Axis(ScriptContext& context, const ScriptCommand& c) {
  double value = 0;
  if (c.words.size() != 3 || !ParseNumber(c.words[2], value)) {
    return context.Fail(c, "axis takes an axis name and a value from -1 to 1");
  }
  if (value < -1.0 || value > 1.0) {
    return context.Fail(c, "an axis value is from -1 to 1, not " + c.words[2]);
  }
  auto& layer = context.GetEngine().Service<touch::TouchInput>();
  if (!layer.HasAxis(c.words[1])) {
    return context.Fail(c, "there is no axis named '" + c.words[1] + "'");
  }
  layer.SetAxis(c.words[1], static_cast<float>(value));
  return true;
}

// A key of the window's keyboard, pressed on the next frame and let go on the one after,
// as the player's keyboard would: through the window's device mapping and the bindings.
bool DeviceKey(ScriptContext& context, const ScriptCommand& c) {
  if (c.words.size() != 2) {
    return context.Fail(c, "device-key takes the name of a key of the keyboard (\"K\", \"Left Shift\", \"F8\")");
  }
  std::string why;
  if (!context.SendDeviceKey(c.words[1], true, why)) {
    return context.Fail(c, why);
  }
  if (!context.RunFrames(1)) {
    return context.Fail(c, "the run reached its frame limit");
  }
  if (!context.SendDeviceKey(c.words[1], false, why)) {
    return context.Fail(c, why);
  }
  return context.RunFrames(2) || context.Fail(c, "the run reached its frame limit");
}

} // namespace

REGISTER_SCRIPT_COMMANDS(Input,
                         {
                             {"key", "key NAME [down|up]",
                              "press and release a key (\"a\", \"Space\"), the back key (\"back\" or \"Escape\"), "
                              "a gamepad's button (\"Pad a\") or a virtual button (\"RT\") over two frames; with "
                              "down or up, hold it or let go",
                              Key},
                             {"device-key", "device-key NAME",
                              "press and release a key of the window's keyboard (\"K\", \"F8\"), through the "
                              "window's bindings as a player's key (a window run)",
                              DeviceKey},
                             {"axis", "axis NAME VALUE",
                              "push the virtual axis NAME (\"Horizontal\", \"Vertical\") to VALUE, -1..1; 0 lets go",
                              Axis},
                         });

} // namespace app
