/*
 * Runs a single routine, started at creation, that waits, reads the current base from the prefs,
 * switches off one child's image and then rescales the whole group.
 */
#include "game/mission/hideringmarker.h"

#include "game/data/PrefKeys.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Require.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/ui/Image.h"

#include <array>
#include <cstddef>

namespace game {
namespace {

// The child that stands for base b is entry b - 1.
constexpr std::array<std::size_t, 8> kBaseMarker{0, 3, 6, 8, 9, 10, 13, 15};
constexpr double kDelay = 1.0; // game seconds after creation
constexpr float kMarkerScale = 2.5f;

} // namespace

void hideringmarker::Describe(engine::TypeDescription<hideringmarker>&) {}
REGISTER_COMPONENT(hideringmarker);

void hideringmarker::OnCreate() {
  StartRoutine(HideCurrentBase());
}

engine::Routine hideringmarker::HideCurrentBase() {
  co_await engine::WaitSeconds(kDelay);

  engine::GameObject& group = Owner();
  const int base = GetInt(engine::Prefs(), keys::CurrentBase);
  // A base outside 1 to 8 hides nothing, but the scaling below still runs.
  if (base >= 1 && base <= static_cast<int>(kBaseMarker.size())) {
    // Base 3 reads entry 2 and so picks child 6. Only the image is disabled; the object stays
    // active.
    engine::GameObject& marker = group.Child(kBaseMarker[static_cast<std::size_t>(base - 1)]);
    engine::Require<engine::Image>(marker, "image to hide").SetEnabled(false);
  }
  // The scale is set, not multiplied, and also reaches children the table does not list.
  for (std::size_t i = 0; i < group.ChildCount(); ++i) {
    group.Child(i).transform.SetLocalScale(glm::vec3(kMarkerScale));
  }
}

} // namespace game
