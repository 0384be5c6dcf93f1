#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

// The subtitle box drawn as the player set it: each time the box comes up, its line
// takes the font size of the stored size step and the box the height of that step, and
// the box's background keeps its colour at the stored opacity. On a background fainter
// than `shadowBelow` percent the line casts a drop shadow, so that it still reads on
// the scene behind it; otherwise it has the shadow it was authored with. The box's accent
// fades with the background below its usual 80%, and a box that sits above another
// (the captions over the subtitles) can move with the step too.
class SubtitleBoxStyle : public engine::Component {
public:
  static void Describe(engine::TypeDescription<SubtitleBoxStyle>& d);

  // The box's line.
  engine::Ref<engine::Text> line;
  // Small, medium, large.
  std::vector<int> fontSizes{18, 23, 30};
  std::vector<float> boxHeights{68.0f, 86.0f, 112.0f};
  // The box's anchored height for each step; empty leaves it where it was authored.
  std::vector<float> boxPositions;
  // A stripe drawn with the box, if any: at its authored opacity from an 80% background
  // up, fainter below, gone at 0%.
  engine::Ref<engine::Image> accent;
  int shadowBelow = 50;
  glm::vec2 shadowOffset{2.0f, 2.0f};
  // Lines the box holds now (captions stack): its height is the step's height for each.
  int lines = 1;

  // Reads the store and restyles the box.
  void Apply();

protected:
  void OnEnable() override;

private:
  // The line's shadow and the accent's opacity as authored, taken at the first restyling.
  std::optional<glm::vec2> authoredShadow;
  float authoredAccent = 1.0f;
};

} // namespace game
