#include "app/backends.h"

#include "engine/ads/house_ads.h"
#include "engine/ui/ui_system.h"

namespace brio {

Backends::Backends(World& world, const Options& options) : world_(world) {
  auto ui = std::make_unique<UiSystem>(world);
  world_.setService<Ui>(ui.get());
  systems_.push_back(std::move(ui));
  auto ads = std::make_unique<HouseAds>(HouseAdsConfig{.fill = options.adsFill});
  world_.setService<Ads>(ads.get());
  systems_.push_back(std::move(ads));
  for (auto& s : systems_) world_.addSystem(s.get());
}

Backends::~Backends() {
  for (auto& s : systems_) world_.removeSystem(s.get());
  world_.setService<Ui>(nullptr);
  world_.setService<Ads>(nullptr);
}

}  // namespace brio
