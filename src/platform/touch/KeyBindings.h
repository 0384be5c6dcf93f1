#pragma once

#include <string>
#include <vector>

namespace touch {

// Which keys of the keyboard stand in for the on-screen controls: keys that push a
// virtual axis one way, and keys that hold a virtual button. Keys are named as the
// engine's raw input names them ("w", "Up", "Left Ctrl"). The touch layer reads this
// table every frame; the desktop window shows it and may replace it.
class KeyBindings {
public:
  struct AxisKey {
    std::string key;
    std::string axis;
    float value; // what the key adds to the axis while held: +1 or -1
  };
  struct ButtonKey {
    std::string key;
    std::string button;
  };

  // W/S and the up/down arrows drive "Vertical", A/D and left/right "Horizontal";
  // Left Ctrl holds the fire button "RT".
  static KeyBindings Default();

  KeyBindings& BindAxis(std::string key, std::string axis, float value);
  KeyBindings& BindButton(std::string key, std::string button);

  const std::vector<AxisKey>& Axes() const { return axes; }
  const std::vector<ButtonKey>& Buttons() const { return buttons; }
  // The distinct axis and button names the table mentions, in table order.
  std::vector<std::string> AxisNames() const;
  std::vector<std::string> ButtonNames() const;

private:
  std::vector<AxisKey> axes;
  std::vector<ButtonKey> buttons;
};

} // namespace touch
