/*
 * Carries authored fog and ambient values into the global render settings when the component is
 * created, or again when Apply is called.
 */
#include "platform/engine/render/SceneRenderSettings.h"

#include "platform/engine/TypeDescription.h"
#include "platform/engine/render/RenderSettings.h"

namespace engine {

void SceneRenderSettings::Describe(TypeDescription<SceneRenderSettings>& d) {
  d.Field("fog", &SceneRenderSettings::fog);
  d.Field("fogColor", &SceneRenderSettings::fogColor);
  d.Field("fogDensity", &SceneRenderSettings::fogDensity);
  d.Field("ambientColor", &SceneRenderSettings::ambientColor);
  d.Operation("Apply", &SceneRenderSettings::Apply);
  d.Operation("SetFog", &SceneRenderSettings::SetFog);
}
REGISTER_COMPONENT(SceneRenderSettings);

void SceneRenderSettings::OnCreate() {
  Apply();
}

void SceneRenderSettings::Apply() {
  // The values are matched by position, so their order must follow the members of State.
  RenderSettings::Apply(RenderSettings::State{fog, fogColor, fogDensity, ambientColor});
}

void SceneRenderSettings::SetFog(bool on) {
  // Changes the live setting but not the `fog` field, so a later Apply brings the authored value
  // back.
  RenderSettings::SetFog(on);
}

} // namespace engine
