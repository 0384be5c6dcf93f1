/*
 * Gives static access to the one State held by the current RenderWorld. Each call looks that world
 * up anew and nothing is stored here, so the values last until they are set again or the world
 * resets them.
 */
#include "platform/engine/render/RenderSettings.h"

#include "platform/engine/render/RenderWorld.h"

#include <algorithm>

namespace engine {
namespace {
RenderSettings::State& Settings() {
  return RenderWorld::Current().settings;
}
} // namespace

bool RenderSettings::Fog() {
  return Settings().fog;
}
void RenderSettings::SetFog(bool on) {
  Settings().fog = on;
}
Color RenderSettings::FogColor() {
  return Settings().fogColor;
}
void RenderSettings::SetFogColor(const Color& color) {
  Settings().fogColor = color;
}
float RenderSettings::FogDensity() {
  return Settings().fogDensity;
}
void RenderSettings::SetFogDensity(float density) {
  Settings().fogDensity = std::max(0.0f, density);
}
Color RenderSettings::AmbientColor() {
  return Settings().ambientColor;
}
void RenderSettings::SetAmbientColor(const Color& color) {
  Settings().ambientColor = color;
}
// The reference is to the live state, so later changes show through it.
const RenderSettings::State& RenderSettings::Current() {
  return Settings();
}
void RenderSettings::Apply(const State& state) {
  Settings() = state;
  // The plain copy skips the clamp, so the density is set again through its setter: -0.5 ends up
  // as 0.
  SetFogDensity(state.fogDensity);
}

} // namespace engine
