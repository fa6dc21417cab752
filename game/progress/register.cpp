/*
 * Adds a fixed list of component types to the registry it is given, each under a string equal to
 * its class name.
 */
#include "progress/register.h"
#include "platform/describe.h"
#include "progress/AllLevelsUnlock.h"
#include "progress/CoinPackOffer.h"
#include "progress/CoinManager.h"
#include "progress/GarageManager.h"
#include "progress/InAppDesigner.h"
#include "progress/LevelStars.h"
#include "progress/LevelTargets.h"
#include "progress/LevelUnLocker.h"
#include "progress/PlayerSelectionMenu.h"
#include "progress/StoreMenuScript.h"
#include "progress/StoreUpgradeHandler.h"
#include "progress/TotalCurrency.h"
#include "progress/UnlockLevel.h"

namespace brio {

void registerProgressTypes(Registry& r) {
  // Data refers to a type by this string, not by the C++ class, so renaming the class is harmless
  // to existing data only while the string stays the same.
  r.add<TotalCurrency>("TotalCurrency");
  r.add<CoinManager>("CoinManager");
  r.add<PlayerSelectionMenu>("PlayerSelectionMenu");
  r.add<GarageManager>("GarageManager");
  r.add<LevelUnLocker>("LevelUnLocker");
  r.add<UnlockLevel>("UnlockLevel");
  r.add<AllLevelsUnlock>("AllLevelsUnlock");
  r.add<LevelStars>("LevelStars");
  r.add<LevelTargets>("LevelTargets");
  r.add<StoreUpgradeHandler>("StoreUpgradeHandler");
  r.add<StoreMenuScript>("StoreMenuScript");
  r.add<InAppDesigner>("InAppDesigner");
  r.add<CoinPackOffer>("CoinPackOffer");
}

}  // namespace brio
