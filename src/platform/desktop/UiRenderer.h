#pragma once

#include "platform/engine/FrameSystem.h"

#include <string>

struct ImFont;
struct ImDrawList;

namespace desktop {

class TextureCache;
class Window;

// Draws the UI canvases over the scene (images, raw images, filled images, texts,
// the caret of the focused input field) and the minimap, with Dear ImGui's draw
// lists and a DejaVu font atlas.
class UiRenderer : public engine::FrameSystem {
public:
  UiRenderer(Window& window, TextureCache& textures);
  ~UiRenderer() override;
  bool Ready(std::string& error) const;
  void OnRender() override;

private:
  // Draws the UI from its topmost full-screen panel up (all of it when there is none)
  // and says whether such a panel covers the screen.
  bool DrawUi(ImDrawList& list, float screenHeight);
  void DrawMinimap(ImDrawList& list, float screenHeight);

  Window& window;
  TextureCache& textures;
  ImFont* font = nullptr;
  ImFont* boldFont = nullptr;
  bool ready = false;
  std::string error;
};

} // namespace desktop
