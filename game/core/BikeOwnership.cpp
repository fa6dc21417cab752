/*
 * Keeps bike ownership in two saved entries per bike, tested one after the other.
 */
#include "core/BikeOwnership.h"

#include "core/SaveKeys.h"

namespace brio::BikeOwnership {

bool owned(const Settings& settings, int32_t bike) {
  // Bike 0 short-circuits, so its answer never touches the settings.
  return bike == 0 || SaveKeys::Player_Pucharse_status_of_(bike).read(settings) == 1 ||
         SaveKeys::buy(bike).isMarked(settings);
}

void markOwned(Settings& settings, int32_t bike) {
  SaveKeys::Player_Pucharse_status_of_(bike).write(settings, 1);
  SaveKeys::buy(bike).setMarker(settings);
}

}  // namespace brio::BikeOwnership
