/*
 * Makes the developer-tool behaviours known to the registry under the names that data files use.
 */
#include "devtools/register.h"

#include "devtools/FPSCounter.h"
#include "devtools/takeScreenShot.h"
#include "platform/describe.h"

namespace brio {

void registerDevtoolsTypes(Registry& r) {
  r.add<takeScreenShot>("takeScreenShot");
  r.add<FPSCounter>("FPSCounter");
}

}  // namespace brio
