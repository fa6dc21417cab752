/*
 * Passes one registry through the engine's registration function and then through those of the
 * eleven game folders, so that a single call makes all their types known; a new folder's types
 * join them once its function is called here too.
 */
#include "app/register.h"

#include "ads/register.h"
#include "audio/register.h"
#include "core/register.h"
#include "devtools/register.h"
#include "engine/register.h"
#include "hazards/register.h"
#include "hud/register.h"
#include "menus/register.h"
#include "progress/register.h"
#include "replay/register.h"
#include "riding/register.h"
#include "run/register.h"

namespace brio {

void registerAllTypes(Registry& registry) {
  registerEngineTypes(registry);
  registerCoreTypes(registry);
  registerRidingTypes(registry);
  registerReplayTypes(registry);
  registerRunTypes(registry);
  registerHudTypes(registry);
  registerAudioTypes(registry);
  registerProgressTypes(registry);
  registerAdsTypes(registry);
  registerMenusTypes(registry);
  registerHazardsTypes(registry);
  registerDevtoolsTypes(registry);
}

}  // namespace brio
