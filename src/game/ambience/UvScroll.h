#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"
#include "platform/engine/render/MeshRenderer.h"

namespace game {

// Scrolls the main texture of its object's renderer (water, clouds, smoke strips) at
// a steady speed in texture widths a second of game time. The offset is worked out
// from the game time every frame, never added up, so a slow frame does not shift the
// pattern and a paused game holds it still. The renderer is the MeshRenderer on the
// same object, found at start; it scrolls its own copy of its material.
class UvScroll : public engine::Component {
public:
  static void Describe(engine::TypeDescription<UvScroll>& d);

  float scrollSpeed_u = 0.5f;
  float scrollSpeed_v = 0.5f;
  engine::Ref<engine::MeshRenderer> rend;

protected:
  void OnStart() override;
  void OnUpdate() override;
};

} // namespace game
