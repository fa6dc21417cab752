/*
 * Makes the level controller available to data files by name.
 */
#include "run/register.h"
#include "platform/describe.h"
#include "run/GameController.h"

namespace brio {

void registerRunTypes(Registry& r) { r.add<GameController>("GameController"); }

}  // namespace brio
