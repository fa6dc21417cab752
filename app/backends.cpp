#include "app/backends.h"

#include "engine/ads/house_ads.h"
#include "engine/audio/audio_recorder.h"
#include "engine/audio/openal_audio.h"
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
  if (options.headless) {
    audio_ = std::make_unique<AudioRecorder>(world_.time());
  } else {
    audio_ = openOpenAlAudio();
  }
  world_.setService<Audio>(audio_.get());
}

Backends::~Backends() {
  for (auto& s : systems_) world_.removeSystem(s.get());
  world_.setService<Ui>(nullptr);
  world_.setService<Ads>(nullptr);
  world_.setService<Audio>(nullptr);
}

}  // namespace brio
