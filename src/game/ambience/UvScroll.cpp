/*
 * Slides the texture by setting the whole offset anew each frame through the renderer cached at
 * start.
 */
#include "game/ambience/UvScroll.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/render/Material.h"

namespace game {

void UvScroll::Describe(engine::TypeDescription<UvScroll>& d) {
  d.Field("scrollSpeed_u", &UvScroll::scrollSpeed_u);
  d.Field("scrollSpeed_v", &UvScroll::scrollSpeed_v);
}
REGISTER_COMPONENT(UvScroll);

void UvScroll::OnStart() {
  rend = Owner().GetComponent<engine::MeshRenderer>();
}

void UvScroll::OnUpdate() {
  // The product stays in double and is narrowed last; at speed 0.5 and time 3 the offset is -1.5.
  const double t = engine::Time::GameTime();
  rend->GetMaterial().SetMainTextureOffset(
      {static_cast<float>(-t * scrollSpeed_u), static_cast<float>(-t * scrollSpeed_v)});
}

} // namespace game
