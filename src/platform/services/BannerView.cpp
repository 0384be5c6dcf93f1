/*
 * Loads a banner through AdThread and puts it on the screen as an instance of the banner template.
 * The shared `state` holds the loaded flag and also serves as owner of the load report, so
 * replacing it cancels what is pending. `shown` refers to the instance on the screen; Show creates
 * it, Place lays it out and Hide removes it.
 */
#include "platform/services/BannerView.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/services/AdThread.h"

#include <exception>

namespace services {
namespace {

engine::AnchorPreset PresetOf(AdPosition position) {
  switch (position) {
  case AdPosition::Top:
    return engine::AnchorPreset::Top;
  case AdPosition::Bottom:
    return engine::AnchorPreset::Bottom;
  case AdPosition::TopLeft:
    return engine::AnchorPreset::TopLeft;
  case AdPosition::TopRight:
    return engine::AnchorPreset::TopRight;
  case AdPosition::BottomLeft:
    return engine::AnchorPreset::BottomLeft;
  case AdPosition::BottomRight:
    return engine::AnchorPreset::BottomRight;
  case AdPosition::Center:
    return engine::AnchorPreset::Center;
  }
  // Reached only by a value outside the enumerators; it falls back to the top, as
  // AdPositionFromCode does.
  return engine::AnchorPreset::Top;
}

} // namespace

BannerView::BannerView(std::string adUnitId, Size size, AdPosition position)
    : unitId(std::move(adUnitId)), size(size), position(position) {}

BannerView::~BannerView() {
  Destroy();
}

void BannerView::LoadAd() {
  // AdThread keeps references to the flag and the two handlers, and a weak hold on `state` that
  // ends when Destroy replaces it.
  AdThread::Current().PostLoad(unitId, state, state->loaded, onAdLoaded, onAdFailedToLoad);
}

void BannerView::Show() {
  // The loaded flag is not cleared by showing, so a banner can be hidden and shown again without
  // another LoadAd.
  if (!state->loaded || shown) {
    return;
  }
  engine::Engine& engine = engine::Engine::Current();
  try {
    const auto source = engine.assets.Load<engine::Template>(AdThread::Current().presentation.bannerTemplate);
    engine::GameObject& root = engine::Instantiate(*source);
    engine::KeepAcrossScenes(root);
    shown = &root;
    // The small print names the ad unit; the headline is the advertisement's own.
    engine::GameObject* caption = root.FindByPath("Strip/Caption");
    if (auto* label = caption != nullptr ? caption->GetComponent<engine::Text>() : nullptr) {
      label->SetText("AD  " + unitId);
    }
  } catch (const std::exception& ex) {
    // A template that cannot be loaded or instantiated is logged and not passed on; `loaded` stays
    // set, so Show can be tried again.
    engine::Log::Error(std::string("ad networks: cannot show a banner: ") + ex.what());
    return;
  }
  Place();
}

void BannerView::Hide() {
  engine::Destroy(shown);
  shown = nullptr;
}

bool BannerView::IsShown() const {
  return static_cast<bool>(shown);
}

void BannerView::SetPosition(AdPosition where) {
  // Kept even when no banner is on the screen; the next Show then places it there.
  position = where;
  Place();
}

// The template's first rect below its canvas is the banner itself.
void BannerView::Place() {
  engine::GameObject* root = shown.Get();
  if (root == nullptr || root->Children().empty()) {
    return;
  }
  engine::GameObject& strip = *root->Children().front();
  if (auto* rect = strip.GetComponent<engine::UiRect>()) {
    rect->SetAnchorPreset(PresetOf(position));
    const bool top = position == AdPosition::Top || position == AdPosition::TopLeft || position == AdPosition::TopRight;
    // Only the three top positions are moved clear of the top bar: an inset of 40 gives a y of
    // -40, which is downwards, while the others stay at 0.
    const float inset = top ? static_cast<float>(AdThread::Current().presentation.bannerTopInset) : 0.0f;
    rect->anchoredPosition = {0.0f, -inset};
    rect->size = size == Size::MediumRectangle ? glm::vec2(300.0f, 250.0f) : glm::vec2(320.0f, 50.0f);
  }
}

// Besides leaving the screen, the banner counts as not loaded afterwards, because the new state
// starts with its flag false.
void BannerView::Destroy() {
  Hide();
  state = std::make_shared<State>();
}

} // namespace services
