#pragma once

#include "NoticeWatch.h"

#include <deque>
#include <optional>

namespace engine {
class Engine;
class GameObject;
class Text;
} // namespace engine

namespace app {

// The window's plain message box: a notice over everything but the frame overlay, the
// game paused beneath it, with the buttons the notice offers (a part that failed to
// start: carry on, back to the menu, or quit; the rest: OK). Notices that come while one
// is shown wait their turn. Made when first needed and kept across scenes.
class NoticePanel {
public:
  explicit NoticePanel(engine::Engine& engine) : engine(engine) {}

  void Show(Notice notice);
  bool Shown() const { return current.has_value(); }
  // The build index of the menu the "MENU" button goes back to.
  static constexpr int kMenuScene = 3;

private:
  void Make();
  void Present();
  void Close();

  engine::Engine& engine;
  engine::GameObject* root = nullptr;
  engine::Text* title = nullptr;
  engine::Text* body = nullptr;
  engine::GameObject* startUpButtons = nullptr;
  engine::GameObject* okButton = nullptr;
  std::optional<Notice> current;
  std::deque<Notice> waiting;
  // The game's time scale when the first notice paused it.
  double pausedScale = 1.0;
};

} // namespace app
