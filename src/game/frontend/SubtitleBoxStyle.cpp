/*
 * Fits the subtitle box to the player's subtitle settings each time it is enabled, or when Apply
 * is called. The size setting picks the font size, height and optional position; the background
 * setting drives the opacity, the accent and the choice of shadow. The authored shadow and accent
 * are kept from the first run.
 */
#include "game/frontend/SubtitleBoxStyle.h"

#include "game/frontend/SubtitleSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Require.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiRect.h"

#include <algorithm>
#include <stdexcept>

namespace game {
namespace {

// The background opacity, in percent, at which the accent has its authored opacity.
constexpr float kUsualBackground = 80.0f;

} // namespace

void SubtitleBoxStyle::Describe(engine::TypeDescription<SubtitleBoxStyle>& d) {
  d.Field("line", &SubtitleBoxStyle::line);
  d.Field("fontSizes", &SubtitleBoxStyle::fontSizes);
  d.Field("boxHeights", &SubtitleBoxStyle::boxHeights);
  d.Field("boxPositions", &SubtitleBoxStyle::boxPositions);
  d.Field("accent", &SubtitleBoxStyle::accent);
  d.Field("shadowBelow", &SubtitleBoxStyle::shadowBelow);
  d.Field("shadowOffset", &SubtitleBoxStyle::shadowOffset);
  d.Operation("Apply", &SubtitleBoxStyle::Apply);
}
REGISTER_COMPONENT(SubtitleBoxStyle);

void SubtitleBoxStyle::OnEnable() {
  Apply();
}

void SubtitleBoxStyle::Apply() {
  // Checked before anything is changed, since the size step indexes these lists without a bounds
  // check.
  if (fontSizes.size() != 3 || boxHeights.size() != 3 || (!boxPositions.empty() && boxPositions.size() != 3)) {
    throw std::invalid_argument("the subtitle box " + Owner().Path() +
                                " needs three font sizes, three heights and no positions or three");
  }
  const SubtitleSettings settings = SubtitleSettings::Read(engine::Prefs());
  const auto step = static_cast<std::size_t>(settings.size);
  engine::Text& text = line.Require();
  // Captured once, before the first overwrite. Reading them again would take styled values for
  // authored ones: at background 40 an accent of 1.0 becomes 0.5, then 0.25 on the next call.
  if (!authoredShadow) {
    authoredShadow = text.shadowOffset;
    authoredAccent = accent ? accent->color.a : 1.0f;
  }
  text.fontSize = fontSizes[step];
  text.shadowOffset = settings.background < shadowBelow ? shadowOffset : *authoredShadow;
  engine::UiRect& box = engine::Require<engine::UiRect>(Owner(), "rect");
  // The height is per line: 40 with three lines gives 120, and a count of 0 still leaves room for
  // one.
  box.size.y = boxHeights[step] * static_cast<float>(std::max(1, lines));
  if (!boxPositions.empty()) {
    box.anchoredPosition.y = boxPositions[step];
  }
  engine::Image& background = engine::Require<engine::Image>(Owner(), "background");
  background.color.a = static_cast<float>(settings.background) / 100.0f;
  if (accent) {
    // Below 80 percent the accent fades in proportion, 40 giving half its authored opacity; from
    // 80 up it stays at the authored value.
    accent->color.a = authoredAccent * std::min(1.0f, static_cast<float>(settings.background) / kUsualBackground);
  }
}

} // namespace game
