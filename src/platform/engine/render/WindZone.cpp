/*
 * Registers the wind component and exposes its four settings to scene data by name, with no range
 * set on them here.
 */
#include "platform/engine/render/WindZone.h"

#include "platform/engine/TypeDescription.h"

namespace engine {

void WindZone::Describe(TypeDescription<WindZone>& d) {
  d.Field("windMain", &WindZone::windMain);
  d.Field("windTurbulence", &WindZone::windTurbulence);
  d.Field("windPulseMagnitude", &WindZone::windPulseMagnitude);
  d.Field("windPulseFrequency", &WindZone::windPulseFrequency);
}
REGISTER_COMPONENT(WindZone);

} // namespace engine
