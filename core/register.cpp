#include "core/register.h"

#include "platform/describe.h"

namespace brio {

void registerCoreTypes(Registry&) {}

void registerAllTypes(Registry& registry) {
  registerEngineTypes(registry);
  registerCoreTypes(registry);
  registerRidingTypes(registry);
  registerHudTypes(registry);
  registerAudioTypes(registry);
  registerProgressTypes(registry);
  registerAdsTypes(registry);
}

}  // namespace brio
