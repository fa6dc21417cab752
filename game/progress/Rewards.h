#pragma once
// One scale for everything the game pays, in either wallet. The unit is what one rewarded video
// pays, the same wherever it is offered; a finished level pays about a video's worth of garage
// coins for two stars, and a small speed bonus in coins, so that the cheapest bike (500) is about
// ten runs and the dearest (3000) a few evenings of play.
#include <cstdint>

namespace brio::Rewards {

inline constexpr int32_t kVideoCoins = 50;
// Paid into the CoinManager wallet by a finished level, per star earned.
inline constexpr int32_t kGarageCoinsPerStar = 25;
// Paid into the TotalCurrency wallet by a finished level, per star earned (its "Speed bonus").
inline constexpr int32_t kSpeedBonusPerStar = 10;

// A few videos watched towards one offer pay the videos' worth, no more and no less.
constexpr int32_t forVideos(int32_t videos) { return videos * kVideoCoins; }

}  // namespace brio::Rewards
