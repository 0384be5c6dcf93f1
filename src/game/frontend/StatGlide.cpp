/*
 * Eases stat sliders towards their values, one step per call; the caller repeats it each frame
 * while it returns true.
 */
#include "game/frontend/StatGlide.h"

#include "platform/engine/Time.h"
#include "platform/engine/ui/Slider.h"

namespace game::menu {
namespace {

// The glide takes 1 / 0.8 = 1.25 s of game time.
constexpr double kGlideRate = 0.8;

} // namespace

bool GlideStats(std::initializer_list<std::pair<const engine::Ref<engine::Slider>*, float>> sliders,
                engine::ClassWide<float>& t) {
  const float share = t;
  for (const auto& [slider, stat] : sliders) {
    engine::Slider& s = slider->Require();
    // The share applies to the remaining gap: at 0.5, a slider at 20 with stat 80 moves to 50.
    s.SetValue(s.Value() + (stat - s.Value()) * share);
  }
  const float next = share + static_cast<float>(engine::Time::DeltaTime() * kGlideRate);
  if (next >= 1.0f) {
    t = 0.0f;
    return false;
  }
  t = next;
  return true;
}

} // namespace game::menu
