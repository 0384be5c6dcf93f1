#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"

namespace engine {

// directional: sunlight along the object's forward axis, everywhere
// point: from the object's position, out to `range` metres
// spot: a cone of `spotAngle` degrees along the forward axis, out to `range`
enum class LightType { Directional, Point, Spot };

template <> struct FieldCodec<LightType> { static void Read(const Json& value, LightType& out, LoadContext& context); };

// A light of the scene. The quality setting decides how many of the point and spot
// lights the window lights per pixel; the others it lights per vertex.
class Light : public Component {
public:
  static void Describe(TypeDescription<Light>& d);

  LightType lightType = LightType::Directional; // "type" names the component in scene data
  Color color = Color::White();
  float intensity = 1.0f;
  float range = 10.0f;
  float spotAngle = 30.0f;
  bool shadows = false;

  void SetIntensity(float value) { intensity = value; }
};

} // namespace engine
