/*
 * Enters AdsController in the given registry under that same name.
 */
#include "ads/AdsController.h"
#include "ads/register.h"
#include "platform/describe.h"

namespace brio {

void registerAdsTypes(Registry& r) { r.add<AdsController>("AdsController"); }

}  // namespace brio
