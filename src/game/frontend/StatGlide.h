#pragma once

#include "platform/engine/ClassWide.h"
#include "platform/engine/Ref.h"

#include <utility>

namespace engine {
class Slider;
}

namespace game::menu {

// One frame of a stats glide: every slider moves the share `t` of the way to its stat,
// then `t` grows by 0.8 of the frame time; when it reaches 1 the glide is over (false)
// and `t` starts again from 0.
bool GlideStats(std::initializer_list<std::pair<const engine::Ref<engine::Slider>*, float>> sliders,
                engine::ClassWide<float>& t);

} // namespace game::menu
