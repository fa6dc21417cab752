/*
 * Turns command-line options into a profile, then builds the matching backends and hands them to
 * the world as services and systems. The constructor works in dependency order: the UI comes
 * before the window because the GL renderer is built with it, and the headless renderer steps in
 * when no GL renderer came up. The destructor runs the other way: it unloads the scene, removes
 * the systems, clears services, then frees the systems ahead of the window.
 */
#include "app/backends.h"

#include "engine/ads/house_ads.h"
#include "engine/audio/audio_recorder.h"
#include "engine/audio/openal_audio.h"
#include "engine/files/folder_storage.h"
#include "engine/gl/gl_renderer.h"
#include "engine/physics/bullet_physics.h"
#include "engine/render/headless_renderer.h"
#include "engine/ui/ui_system.h"
#include "engine/window/sdl_device.h"
#include "engine/window/sdl_input.h"
#include "engine/window/sdl_window.h"
#include "platform/scenes.h"

namespace brio {

BackendProfile profileFor(const Options& options, const std::string& contentDir, const std::string& dataDir) {
  BackendProfile p;
  // Fields not assigned here keep the defaults of BackendProfile: physics on and a 1280 by 720
  // window.
  p.window = !options.headless;
  // A frame-rate cap of our own replaces vsync.
  p.vsync = options.fps <= 0;
  p.realAudio = !options.headless;
  p.adsFill = options.adsFill;
  p.contentDir = contentDir;
  p.soundsDir = contentDir + "/sounds";
  p.dataDir = dataDir;
  p.filesDir = dataDir;
  p.showFps = options.showFps;
  p.audioWav = options.audioWav;
  return p;
}

Backends::Backends(EngineWorld& world, const BackendProfile& profile) : world_(world) {
  world_.device().setShowFps(profile.showFps);
  // Physics is real in every run, headless ones too; only a window shows bodies in between steps.
  if (profile.physics) {
    auto physics = std::make_unique<BulletPhysics>(world_);
    physics->setInterpolation(profile.window);
    // The raw pointer stays valid after the move: systems_ takes over the same heap object, and
    // growing the vector moves only the unique_ptr.
    physics_ = physics.get();
    systems_.push_back(std::move(physics));
  }
  auto ui = std::make_unique<UiSystem>(world_);
  ui_ = ui.get();
  world_.setService<Ui>(ui_);
  systems_.push_back(std::move(ui));
  if (profile.window) openWindow(profile);
  // True for a headless profile and also when the window or its renderer failed, so Rendering is
  // set either way; error_ is for the failure.
  if (!glRenderer_) {
    auto renderer = std::make_unique<HeadlessRenderer>(world_);
    headlessRenderer_ = renderer.get();
    world_.setService<Rendering>(headlessRenderer_);
    systems_.push_back(std::move(renderer));
  }
  auto ads = std::make_unique<HouseAds>(HouseAdsConfig{.fill = profile.adsFill}, &world_.input());
  ads_ = ads.get();
  world_.setService<Ads>(ads_);
  systems_.push_back(std::move(ads));
  // Systems are added in the order they were built: physics, UI, renderer, the window's device if
  // there is one, adverts.
  for (auto& s : systems_) world_.addSystem(s.get());
  audio::SoundBank& sounds =
      profile.soundsDir.empty() ? audio::SoundBank::shared() : audio::SoundBank::of(profile.soundsDir);
  // A wave file wins over realAudio, so a headless run can have its sound mixed too.
  if (!profile.audioWav.empty()) {
    audio_ = openOpenAlLoopback(world_.time(), profile.audioWav, sounds);
  } else if (profile.realAudio) {
    audio_ = openOpenAlAudio(sounds);
  }
  // Also reached when the chosen OpenAL opening gave nothing back; recorder_ stays null in the
  // other cases.
  if (!audio_) {
    auto recorder = std::make_unique<AudioRecorder>(world_.time(), sounds);
    recorder_ = recorder.get();
    audio_ = std::move(recorder);
  }
  world_.setService<Audio>(audio_.get());
  if (profile.filesDir.empty()) {
    storage_ = std::make_unique<MemoryStorage>();
  } else {
    storage_ = std::make_unique<FolderStorage>(profile.filesDir);
  }
  world_.setService<Storage>(storage_.get());
  contentFiles_ = std::make_unique<FolderContentFiles>(profile.contentDir);
  world_.setService<ContentFiles>(contentFiles_.get());
  // The OpenAL backend makes songs in slices at the end of frames.
  if (auto* system = dynamic_cast<WorldSystem*>(audio_.get())) world_.addSystem(system);
}

void Backends::openWindow(const BackendProfile& profile) {
  SdlWindow::Config config;
  config.title = world_.device().productName();
  config.width = profile.width;
  config.height = profile.height;
  config.vsync = profile.vsync;
  window_ = SdlWindow::open(config, error_);
  if (!window_) return;
  input_ = std::make_unique<SdlInput>(world_, *window_);
  auto renderer = GlRenderer::create(world_, *window_, *ui_, {profile.contentDir, profile.dataDir}, error_);
  // Leaving here keeps window_ and input_, but no SdlDevice is added.
  if (!renderer) return;
  glRenderer_ = renderer.get();
  world_.setService<Rendering>(glRenderer_);
  systems_.push_back(std::move(renderer));
  systems_.push_back(std::make_unique<SdlDevice>(world_));
}

Backends::~Backends() {
  // The scene goes first, while the services its objects' last hooks use still exist.
  world_.scenes().unloadActive();
  for (auto& s : systems_) world_.removeSystem(s.get());
  // The audio backend is owned by audio_ and not by systems_, so the loop above does not cover it.
  if (auto* system = dynamic_cast<WorldSystem*>(audio_.get())) world_.removeSystem(system);
  world_.setService<Ui>(nullptr);
  world_.setService<Rendering>(nullptr);
  world_.setService<Ads>(nullptr);
  world_.setService<Audio>(nullptr);
  world_.setService<Storage>(nullptr);
  // The renderer and the input were built with a reference to the window, so both are destroyed
  // before it.
  systems_.clear();
  input_.reset();
  window_.reset();
}

InputSource* Backends::windowInput() const { return input_.get(); }

}  // namespace brio
