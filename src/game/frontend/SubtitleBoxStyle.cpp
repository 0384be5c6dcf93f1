#include "game/frontend/SubtitleBoxStyle.h"

#include "game/frontend/SubtitleSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Require.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiRect.h"

#include <stdexcept>

namespace game {

void SubtitleBoxStyle::Describe(engine::TypeDescription<SubtitleBoxStyle>& d) {
  d.Field("line", &SubtitleBoxStyle::line);
  d.Field("fontSizes", &SubtitleBoxStyle::fontSizes);
  d.Field("boxHeights", &SubtitleBoxStyle::boxHeights);
  d.Operation("Apply", &SubtitleBoxStyle::Apply);
}
REGISTER_COMPONENT(SubtitleBoxStyle);

void SubtitleBoxStyle::OnEnable() {
  Apply();
}

void SubtitleBoxStyle::Apply() {
  if (fontSizes.size() != 3 || boxHeights.size() != 3) {
    throw std::invalid_argument("the subtitle box " + Owner().Path() + " needs three font sizes and three heights");
  }
  const SubtitleSettings settings = SubtitleSettings::Read(engine::Prefs());
  const auto step = static_cast<std::size_t>(settings.size);
  line.Require().fontSize = fontSizes[step];
  engine::UiRect& box = engine::Require<engine::UiRect>(Owner(), "rect");
  box.size.y = boxHeights[step];
  engine::Image& background = engine::Require<engine::Image>(Owner(), "background");
  background.color.a = static_cast<float>(settings.background) / 100.0f;
}

} // namespace game
