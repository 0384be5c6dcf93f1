#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"

#include <string>

namespace engine {
class Image;
}

namespace game {

// A red glow at the edges of the screen when the soldier (the active object tagged
// `soldierTag`) is hurt: `image` (a picture clear in the middle) flares up with each
// blow, the harder the blow the stronger, and fades over `fadeTime` game seconds; at
// low health (a quarter or less) a faint glow stays. It never passes `peakAlpha`, so
// that the world always shows through it. The damage marker on the reticle says where
// the blow came from.
class DamageVignette : public engine::Component {
public:
  static void Describe(engine::TypeDescription<DamageVignette>& d);

  engine::Ref<engine::Image> image;
  std::string soldierTag = "Player";
  float fadeTime = 0.8f;
  float peakAlpha = 0.55f;
  float lowHealthAlpha = 0.18f;

  // Blows seen so far, and the glow's alpha as last drawn.
  int Flashes() const { return flashes; }
  float Alpha() const { return alpha; }

protected:
  void OnLateUpdate() override;

private:
  engine::Ref<engine::GameObject> soldier;
  float lastHealth = -1.0f;
  float flare = 0.0f; // the glow of the last blow, fading
  float alpha = 0.0f;
  int flashes = 0;
};

} // namespace game
