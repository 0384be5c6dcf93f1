#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace engine {
class Text;
} // namespace engine

namespace game {

// The subtitle box drawn as the player set it: each time the box comes up, its line
// takes the font size of the stored size step and the box the height of that step, and
// the box's background keeps its colour at the stored opacity.
class SubtitleBoxStyle : public engine::Component {
public:
  static void Describe(engine::TypeDescription<SubtitleBoxStyle>& d);

  // The box's line.
  engine::Ref<engine::Text> line;
  // Small, medium, large.
  std::vector<int> fontSizes{18, 23, 30};
  std::vector<float> boxHeights{68.0f, 86.0f, 112.0f};

  // Reads the store and restyles the box.
  void Apply();

protected:
  void OnEnable() override;
};

} // namespace game
