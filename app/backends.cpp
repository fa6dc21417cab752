#include "app/backends.h"

#include "engine/ads/house_ads.h"

namespace brio {

Backends::Backends(World& world, const Options& options) : world_(world) {
  auto ads = std::make_unique<HouseAds>(HouseAdsConfig{.fill = options.adsFill});
  world_.setService<Ads>(ads.get());
  systems_.push_back(std::move(ads));
  for (auto& s : systems_) world_.addSystem(s.get());
}

Backends::~Backends() {
  world_.setService<Ads>(nullptr);
  for (auto& s : systems_) world_.removeSystem(s.get());
}

}  // namespace brio
