/*
 * Ties the Light component to scene data: its fields and the SetIntensity operation are described
 * by name, and light types are read from text through a table.
 */
#include "platform/engine/render/Light.h"

#include "platform/engine/TypeDescription.h"
#include "platform/engine/render/EnumByName.h"

namespace engine {
namespace {
// These spellings are what scene files write, so renaming one breaks the scenes using it; "spot"
// gives LightType::Spot.
constexpr std::pair<std::string_view, LightType> kTypes[] = {
    {"directional", LightType::Directional},
    {"point", LightType::Point},
    {"spot", LightType::Spot},
};
} // namespace

void FieldCodec<LightType>::Read(const Json& value, LightType& out, LoadContext& context) {
  ReadEnumByName(value, out, context, kTypes);
}

void Light::Describe(TypeDescription<Light>& d) {
  d.Field("lightType", &Light::lightType);
  d.Field("color", &Light::color);
  d.Field("intensity", &Light::intensity);
  d.Field("range", &Light::range);
  d.Field("spotAngle", &Light::spotAngle);
  d.Field("shadows", &Light::shadows);
  d.Operation("SetIntensity", &Light::SetIntensity);
}
REGISTER_COMPONENT(Light);

} // namespace engine
