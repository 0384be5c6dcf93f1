#pragma once

#include "platform/engine/Color.h"

namespace engine {

// The look of the whole scene: fog and the ambient light. Every scene starts with the
// defaults below, or with the values of its SceneRenderSettings object; game code
// changes them at any time:
//   RenderSettings::SetFog(true);
class RenderSettings {
public:
  struct State {
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f; // exponential fog: visibility falls as exp(-(density x distance)^2)
    Color ambientColor{0.21f, 0.23f, 0.26f, 1.0f};
  };

  static bool Fog();
  static void SetFog(bool on);
  static Color FogColor();
  static void SetFogColor(const Color& color);
  static float FogDensity();
  // Negative densities count as 0.
  static void SetFogDensity(float density);
  static Color AmbientColor();
  static void SetAmbientColor(const Color& color);

  // All values at once (the window reads them for drawing).
  static const State& Current();
  static void Apply(const State& state);
};

} // namespace engine
