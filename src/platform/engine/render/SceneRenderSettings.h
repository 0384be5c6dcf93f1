#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"

namespace engine {

// A scene's own fog and ambient light, authored on any one object of the scene:
//   { "type": "SceneRenderSettings", "fog": true, "fogColor": "#8899aa", "fogDensity": 0.02 }
// Its values become the scene's render settings when it is created; a scene without
// one starts with the defaults of RenderSettings.
class SceneRenderSettings : public Component {
public:
  static void Describe(TypeDescription<SceneRenderSettings>& d);

  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogDensity = 0.01f;
  Color ambientColor{0.21f, 0.23f, 0.26f, 1.0f};

  // Makes these values the scene's render settings.
  void Apply();
  // For scene data (buttons, trigger areas): switches the scene's fog.
  void SetFog(bool on);

protected:
  void OnCreate() override;
};

} // namespace engine
