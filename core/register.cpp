/*
 * Ties core component types to the names that data files use for them, and runs the engine's
 * registration and then those of game folders as one call.
 */
#include "core/register.h"

#include "core/BrioAction.h"
#include "core/BrioResolutionManager.h"
#include "core/QualityManager.h"
#include "platform/describe.h"

namespace brio {

void registerCoreTypes(Registry& r) {
  r.add<BrioAction>("BrioAction");
  r.add<BrioResolutionManager>("BrioResolutionManager");
  r.add<QualityManager>("QualityManager");
}

void registerAllTypes(Registry& registry) {
  registerEngineTypes(registry);
  registerCoreTypes(registry);
  registerRidingTypes(registry);
  registerHudTypes(registry);
  registerAudioTypes(registry);
}

}  // namespace brio
