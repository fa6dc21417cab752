/*
 * Enters the three advert components in the registry, each under its class name, so that data can
 * name them.
 */
#include "ads/AdsController.h"
#include "ads/WatchVideoToGetCoins.h"
#include "ads/register.h"
#include "ads/videoUnlockLevel.h"
#include "platform/describe.h"

namespace brio {

void registerAdsTypes(Registry& r) {
  r.add<AdsController>("AdsController");
  r.add<WatchVideoToGetCoins>("WatchVideoToGetCoins");
  r.add<videoUnlockLevel>("videoUnlockLevel");
}

}  // namespace brio
