#include "app/backends.h"

#include "engine/ads/house_ads.h"
#include "engine/audio/audio_recorder.h"
#include "engine/audio/openal_audio.h"
#include "engine/gl/gl_renderer.h"
#include "engine/physics/bullet_physics.h"
#include "engine/render/headless_renderer.h"
#include "engine/ui/ui_system.h"
#include "engine/window/sdl_device.h"
#include "engine/window/sdl_input.h"
#include "engine/window/sdl_window.h"

namespace brio {

Backends::Backends(World& world, const Options& options, const std::string& contentDir, const std::string& dataDir)
    : world_(world) {
  // Physics is real in every run, headless ones too; only a window shows bodies in between steps.
  auto physics = std::make_unique<BulletPhysics>(world_);
  physics->setInterpolation(!options.headless);
  systems_.push_back(std::move(physics));
  auto ui = std::make_unique<UiSystem>(world);
  world_.setService<Ui>(ui.get());
  UiSystem& uiSystem = *ui;
  systems_.push_back(std::move(ui));
  if (options.headless) {
    auto renderer = std::make_unique<HeadlessRenderer>(world);
    world_.setService<Rendering>(renderer.get());
    systems_.push_back(std::move(renderer));
  } else {
    SdlWindow::Config config;
    config.title = world.device().productName();
    // A frame-rate cap of our own replaces vsync.
    config.vsync = options.fps <= 0;
    window_ = SdlWindow::open(config, error_);
    if (window_) {
      input_ = std::make_unique<SdlInput>(world, *window_);
      auto renderer = GlRenderer::create(world, *window_, uiSystem, {contentDir, dataDir}, error_);
      if (renderer) {
        world_.setService<Rendering>(renderer.get());
        systems_.push_back(std::move(renderer));
        systems_.push_back(std::make_unique<SdlDevice>(world));
      }
    }
  }
  auto ads = std::make_unique<HouseAds>(HouseAdsConfig{.fill = options.adsFill}, &world_.input());
  world_.setService<Ads>(ads.get());
  systems_.push_back(std::move(ads));
  for (auto& s : systems_) world_.addSystem(s.get());
  audio::SoundBank& sounds = audio::SoundBank::of(contentDir);
  if (options.headless) {
    audio_ = std::make_unique<AudioRecorder>(world_.time(), sounds);
  } else {
    audio_ = openOpenAlAudio(sounds);
  }
  world_.setService<Audio>(audio_.get());
  // The OpenAL backend makes songs in slices at the end of frames.
  if (auto* system = dynamic_cast<WorldSystem*>(audio_.get())) world_.addSystem(system);
}

Backends::~Backends() {
  for (auto& s : systems_) world_.removeSystem(s.get());
  if (auto* system = dynamic_cast<WorldSystem*>(audio_.get())) world_.removeSystem(system);
  world_.setService<Ui>(nullptr);
  world_.setService<Rendering>(nullptr);
  world_.setService<Ads>(nullptr);
  world_.setService<Audio>(nullptr);
  systems_.clear();
  input_.reset();
  window_.reset();
}

InputSource* Backends::windowInput() const { return input_.get(); }

}  // namespace brio
