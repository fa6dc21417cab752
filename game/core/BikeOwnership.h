#pragma once
// Whether the player owns a bike. The bike-selection menu keeps ownership under
// "Player_Pucharse_status_of_" and the garage under "buy"; a bike bought in either shop is owned
// in both, so a purchase writes both keys and a read accepts either (a store from before, where
// only one shop knew of a purchase, reads as owned too). The first bike is always owned.
#include <cstdint>

#include "platform/settings.h"

namespace brio::BikeOwnership {

bool owned(const Settings& settings, int32_t bike);
void markOwned(Settings& settings, int32_t bike);

}  // namespace brio::BikeOwnership
