/*
 * Turns the UI system's draw items and the minimap into Dear ImGui draw list commands once a frame
 * and submits them through the OpenGL 3 backend. OnRender opens the ImGui frame, DrawUi, the focus
 * highlight and DrawMinimap append to one shared list, and what is appended later lies on top.
 * DrawUi's result steers the rest of the frame: under a covering panel the 3D picture is cleared
 * away and the minimap left out. Game rectangles count y upward, so each drawing method flips them
 * with the screen height. An OpenGL context must be current from construction to destruction.
 */
#include "platform/desktop/UiRenderer.h"

#include "platform/desktop/FocusHighlight.h"
#include "platform/desktop/TextureCache.h"
#include "platform/desktop/Window.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSystem.h"
#include "platform/fx/MapMarker.h"
#include "platform/fx/Minimap.h"

#include <backends/imgui_impl_opengl3.h>
#include <cmath>
#include <epoxy/gl.h>
#include <filesystem>
#include <glm/gtc/constants.hpp>
#include <imgui.h>

namespace desktop {
namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// The pixel height both fonts are loaded at. Text passes its own size when drawn, so a 16 pixel
// label uses the glyphs at half scale.
constexpr float kAtlasSize = 32.0f;

ImU32 ToImColor(const engine::Color& c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

// The letters of Western European languages and the general punctuation (dashes,
// curly quotes, the ellipsis of "press a key…").
const ImWchar kGlyphs[] = {0x0020, 0x00FF, 0x2010, 0x205E, 0};

// The integer is widened to pointer size before the cast; the OpenGL backend turns the value back
// into a texture name when it draws.
ImTextureID TextureId(unsigned id) {
  return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(id));
}

} // namespace

UiRenderer::UiRenderer(Window& window, TextureCache& textures) : window(window), textures(textures) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // Null names keep ImGui from writing its settings and log files into the working directory.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  // Tested first because ImGui by default asserts on a font file it cannot open. The atlas keeps
  // the pointer to kGlyphs, not a copy, so that table has to stay static.
  if (std::filesystem::exists(kFont)) {
    font = io.Fonts->AddFontFromFileTTF(kFont, kAtlasSize, nullptr, kGlyphs);
  }
  if (std::filesystem::exists(kBoldFont)) {
    boldFont = io.Fonts->AddFontFromFileTTF(kBoldFont, kAtlasSize, nullptr, kGlyphs);
  }
  // The regular face is settled before the bold one, which may borrow it. After both checks
  // neither pointer is null, and DrawUi relies on that.
  if (font == nullptr) {
    font = io.Fonts->AddFontDefault();
  }
  if (boldFont == nullptr) {
    boldFont = font;
  }
  // The GLSL version has to suit the context the window made, OpenGL 3.3 core.
  ready = ImGui_ImplOpenGL3_Init("#version 330 core");
  if (!ready) {
    error = "the UI renderer could not start";
  }
}

UiRenderer::~UiRenderer() {
  // The backend keeps its state in the ImGui context, so it goes first.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext();
}

// `why` is overwritten either way and comes back empty when the renderer is ready.
bool UiRenderer::Ready(std::string& why) const {
  why = error;
  return ready;
}

void UiRenderer::OnRender() {
  if (!ready) {
    return;
  }
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(window.Width()), static_cast<float>(window.Height()));
  // ImGui does not accept a zero time step between frames, so two frames on the same clock reading
  // still count as 0.1 ms.
  io.DeltaTime = std::max(1e-4f, static_cast<float>(engine::Time::RealDeltaTime()));
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  const float height = io.DisplaySize.y;
  const bool covered = DrawUi(list, height);
  FocusHighlight::Draw(list, height); // added to the list now, drawn over everything
  if (covered) {
    // A full-screen panel covers the world: nothing of the 3D scene shows through it,
    // however translucent the panel, only the camera's background.
    const engine::Camera* camera = engine::Camera::Drawing();
    const engine::Color clear = camera != nullptr ? camera->clearColor : engine::Color(0.05f, 0.05f, 0.07f, 1.0f);
    // The draw list is only recorded so far and reaches OpenGL in RenderDrawData below, so this
    // clear wipes the scene's pixels but none of the UI.
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  } else {
    DrawMinimap(list, height); // part of the play screen, under any panel
  }
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

namespace {

// How far an object is turned about the screen axis, in radians (counter-clockwise),
// with the turns of its parents.
float ScreenTurn(const engine::GameObject& object) {
  // The turn is read from where the object's x axis ends up: a quarter turn sends (1, 0, 0) to (0,
  // 1, 0), and atan2(1, 0) gives pi/2.
  const glm::vec3 x = object.transform.Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
  const float turn = std::atan2(x.y, x.x);
  // Rounding noise is snapped to exactly zero, because DrawUi compares with 0 to choose the plain,
  // unturned rectangle.
  return std::abs(turn) < 1e-4f ? 0.0f : turn;
}

// A panel stands in for the world behind it when it covers the whole screen and is
// mostly opaque (pause, outcome, loading). Lighter overlays (a briefing over the
// base, a hit flash) let the world show.
constexpr float kCoveringAlpha = 0.6f;

bool CoversScreen(const engine::UiSystem::DrawItem& item, const ImVec2& screen) {
  const engine::ScreenRect& r = item.rect;
  return dynamic_cast<const engine::Image*>(item.graphic) != nullptr && item.graphic->DrawColor().a >= kCoveringAlpha &&
         r.x <= 0.5f && r.y <= 0.5f && r.XMax() >= screen.x - 0.5f && r.YMax() >= screen.y - 0.5f;
}

} // namespace

bool UiRenderer::DrawUi(ImDrawList& list, float screenHeight) {
  auto& ui = engine::Engine::Current().Service<engine::UiSystem>();
  const engine::InputField* focused = ui.Focused();
  const std::vector<engine::UiSystem::DrawItem> items = ui.DrawList();
  const ImVec2 screen = ImGui::GetIO().DisplaySize;
  // Searches from the topmost item down. With five items and a covering panel at index 2 the loop
  // stops at first = 3, which the step below turns into 2, so items 0 and 1 are skipped. With no
  // such panel it reaches 0 and everything is drawn.
  std::size_t first = items.size();
  while (first > 0 && !CoversScreen(items[first - 1], screen)) {
    --first;
  }
  const bool covered = first > 0;
  if (covered) {
    --first; // from the covering panel up
  }
  for (std::size_t i = first; i < items.size(); ++i) {
    const auto& item = items[i];
    const engine::ScreenRect& r = item.rect;
    // The game counts from the bottom of the screen, the draw lists from the top.
    ImVec2 min(r.x, screenHeight - r.YMax());
    // The flip swaps the vertical edges: on a screen 720 high, a rectangle from y 100 to 150 gets
    // min.y 570 and max.y 620.
    ImVec2 max(r.XMax(), screenHeight - r.y);
    const ImU32 color = ToImColor(item.graphic->DrawColor());
    if (auto* image = dynamic_cast<engine::Image*>(item.graphic)) {
      float fill = image->imageType == engine::ImageType::Filled ? image->ShownFillAmount() : 1.0f;
      const unsigned texture = textures.Get(image->sprite.Get());
      if (image->imageType == engine::ImageType::Filled && image->fillMethod != engine::FillMethod::Horizontal &&
          image->fillMethod != engine::FillMethod::Vertical) {
        // Radial fills: a pie slice growing clockwise from the top.
        const ImVec2 centre((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
        const float radius = std::min(max.x - min.x, max.y - min.y) * 0.5f;
        // Draw list angles start at the right and grow clockwise because y points down, so -pi/2
        // is the top. A fill of 0.25 ends the slice at angle 0, pointing right.
        const float start = -glm::pi<float>() * 0.5f;
        list.PathLineTo(centre);
        list.PathArcTo(centre, radius, start, start + fill * 2.0f * glm::pi<float>(), 48);
        list.PathFillConvex(color);
        continue;
      }
      ImVec2 uv0(0, 0), uv1(1, 1);
      // Rectangle and texture coordinates are cut by the same share, so the picture is cropped and
      // not squeezed. At 0.25, a horizontal fill 200 wide keeps its left 50 pixels with u from 0
      // to 0.25; a vertical one keeps the bottom quarter, with v from 0.75 to 1.
      if (fill < 1.0f) {
        if (image->fillMethod == engine::FillMethod::Horizontal) {
          max.x = min.x + (max.x - min.x) * fill;
          uv1.x = fill;
        } else {
          min.y = max.y - (max.y - min.y) * fill;
          uv0.y = 1.0f - fill;
        }
      }
      const float turn = ScreenTurn(*item.object);
      if (turn == 0.0f) {
        list.AddImage(TextureId(texture), min, max, uv0, uv1, color);
      } else {
        // Turned about the screen axis, around the centre of its rectangle: counter-
        // clockwise as the game counts, so clockwise in the draw list's downward y.
        const ImVec2 centre((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
        // For a quarter turn c is 0 and s is -1, so a corner 10 pixels right of the centre lands
        // 10 pixels above it on the screen.
        const float c = std::cos(-turn), s = std::sin(-turn);
        auto corner = [&](float x, float y) {
          const float dx = x - centre.x, dy = y - centre.y;
          return ImVec2(centre.x + dx * c - dy * s, centre.y + dx * s + dy * c);
        };
        list.AddImageQuad(TextureId(texture), corner(min.x, min.y), corner(max.x, min.y), corner(max.x, max.y),
                          corner(min.x, max.y), ImVec2(uv0.x, uv0.y), ImVec2(uv1.x, uv0.y), ImVec2(uv1.x, uv1.y),
                          ImVec2(uv0.x, uv1.y), color);
      }
    } else if (auto* raw = dynamic_cast<engine::RawImage*>(item.graphic)) {
      // uvRect holds a corner in x and y and a size in z and w, hence the sums for the far corner.
      const glm::vec4 uv = raw->uvRect;
      list.AddImage(TextureId(textures.Get(raw->texture.Get())), min, max, ImVec2(uv.x, uv.y),
                    ImVec2(uv.x + uv.z, uv.y + uv.w), color);
    } else if (auto* text = dynamic_cast<engine::Text*>(item.graphic)) {
      ImFont* face = text->bold ? boldFont : font;
      const float size = static_cast<float>(text->fontSize) * item.unit.y;
      const float wrap = max.x - min.x;
      const ImVec2 extent = face->CalcTextSizeA(size, FLT_MAX, wrap, text->text.c_str());
      // Alignment values run row by row through a three by three grid: 0 is top left, 4 the
      // middle, 8 bottom right. Column and row then take none, half or all of the spare space, so
      // 5 (column 2, row 1) sits at the right edge, halfway down.
      const int a = static_cast<int>(text->alignment);
      const float column = static_cast<float>(a % 3), row = static_cast<float>(a / 3);
      const ImVec2 at(min.x + (wrap - extent.x) * column * 0.5f, min.y + (max.y - min.y - extent.y) * row * 0.5f);
      const engine::Color drawn = item.graphic->DrawColor();
      // Shadow and outline have colours of their own but take on the label's alpha, so that all
      // three fade together.
      auto faded = [&](engine::Color c) {
        c.a *= drawn.a;
        return ToImColor(c);
      };
      // Shadow first, then outline, then the label, so that the letters end up on top.
      if (text->HasShadow()) {
        const ImVec2 offset(text->shadowOffset.x * item.unit.x, text->shadowOffset.y * item.unit.y);
        list.AddText(face, size, ImVec2(at.x + offset.x, at.y + offset.y), faded(text->shadowColor), text->text.c_str(),
                     nullptr, wrap);
      }
      if (text->HasOutline()) {
        // The label drawn eight times around itself, a ring as wide as the outline.
        const float width = std::max(1.0f, text->outline * item.unit.y);
        const ImU32 ring = faded(text->outlineColor);
        for (int k = 0; k < 8; ++k) {
          // Steps of 45 degrees.
          const float angle = static_cast<float>(k) * glm::pi<float>() * 0.25f;
          list.AddText(face, size, ImVec2(at.x + std::cos(angle) * width, at.y + std::sin(angle) * width), ring,
                       text->text.c_str(), nullptr, wrap);
        }
      }
      list.AddText(face, size, at, color, text->text.c_str(), nullptr, wrap);
      // The caret goes only to the label that belongs to the focused field, and blinks by real
      // time: shown for the first half of each second.
      if (focused != nullptr && focused->textComponent.Get() == text &&
          std::fmod(engine::Time::RealTime(), 1.0) < 0.5) {
        const float x = at.x + extent.x + 1.0f;
        list.AddLine(ImVec2(x, at.y), ImVec2(x, at.y + size), color, std::max(1.0f, size / 16.0f));
      }
    }
  }
  return covered;
}

void UiRenderer::DrawMinimap(ImDrawList& list, float screenHeight) {
  for (fx::Minimap* map : engine::FindObjectsOfType<fx::Minimap>()) {
    if (!map->IsActiveAndEnabled()) {
      continue;
    }
    const glm::vec2 at = map->ScreenCentre();
    const float radius = map->ScreenRadius();
    const ImVec2 centre(at.x, screenHeight - at.y);
    list.AddCircleFilled(centre, radius, IM_COL32(20, 28, 24, 170), 64);
    list.AddCircle(centre, radius, IM_COL32(220, 230, 220, 200), 64, 2.0f);
    for (const auto& point : map->Markers()) {
      const glm::vec2 at = map->ToScreen(point.position);
      // A marker's size is its full width, so half of it reaches from the centre to the edge.
      const float half = point.marker->size * 0.5f;
      const ImVec2 p(at.x, screenHeight - at.y);
      if (point.marker->image) {
        list.AddImage(TextureId(textures.Get(point.marker->image.Get())), ImVec2(p.x - half, p.y - half),
                      ImVec2(p.x + half, p.y + half), ImVec2(0, 0), ImVec2(1, 1), ToImColor(point.marker->color));
      } else {
        list.AddCircleFilled(p, half, ToImColor(point.marker->color), 16);
      }
    }
    // The followed object's arrow at the centre.
    const float turn = glm::radians(map->Heading() - map->MapRotation());
    auto corner = [&](float angle, float length) {
      return ImVec2(centre.x + std::sin(turn + angle) * length, centre.y - std::cos(turn + angle) * length);
    };
    // The corner angles are radians: 2.5 is about 143 degrees, which puts the two shorter corners
    // behind the tip.
    list.AddTriangleFilled(corner(0.0f, 10.0f), corner(2.5f, 8.0f), corner(-2.5f, 8.0f), IM_COL32(255, 220, 80, 255));
  }
}

} // namespace desktop
