#pragma once
// The one place that picks which backend stands behind each service of a world, for the game and
// for the tests alike: a profile says window or headless, and every service gets a backend in
// both (a headless or do-nothing twin where the real one cannot run), so game code never finds
// one missing.
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/runtime/engine_world.h"

namespace brio {

class AudioRecorder;
class BulletPhysics;
class GlRenderer;
class HeadlessRenderer;
class HouseAds;
class InputSource;
class SdlInput;
class SdlWindow;
class UiSystem;
class Audio;
class ContentFiles;
class Storage;

struct BackendProfile {
  // The game always simulates; tests of rules that must not move bodies turn it off.
  bool physics = true;
  // The SDL window with the OpenGL renderer, window input and device; otherwise headless.
  bool window = false;
  int width = 1280, height = 720;
  bool vsync = true;
  // OpenAL Soft's default device; otherwise (and when it has none) the recorder.
  bool realAudio = false;
  // OpenAL Soft's loopback device instead, mixed at each frame end into this wave file.
  std::string audioWav;
  double adsFill = 1;
  std::string contentDir;  // the renderer's textures
  std::string soundsDir;   // the sound recipes; empty: those of the content the game was built with
  std::string dataDir;     // where screenshots go
  std::string filesDir;    // the game's own files (replays); empty: kept in memory
  bool showFps = false;    // the frame-rate overlay, also in large builds
};

// The game's profile for its command line.
BackendProfile profileFor(const Options& options, const std::string& contentDir, const std::string& dataDir);

// Owns the backends of one world; they are detached from the world when this is destroyed.
class Backends {
 public:
  Backends(EngineWorld& world, const BackendProfile& profile);
  ~Backends();
  Backends(const Backends&) = delete;
  Backends& operator=(const Backends&) = delete;

  // Empty when every backend started; otherwise why the window could not open.
  const std::string& error() const { return error_; }
  // The window's events; null in headless runs.
  InputSource* windowInput() const;

  // The backends themselves, for tests and tools; null where the profile has another one.
  BulletPhysics* physics() const { return physics_; }
  UiSystem& ui() const { return *ui_; }
  HouseAds& ads() const { return *ads_; }
  HeadlessRenderer* headlessRenderer() const { return headlessRenderer_; }
  GlRenderer* glRenderer() const { return glRenderer_; }
  SdlWindow* window() const { return window_.get(); }
  AudioRecorder* audioRecorder() const { return recorder_; }

 private:
  void openWindow(const BackendProfile& profile);

  EngineWorld& world_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SdlInput> input_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<Storage> storage_;
  std::unique_ptr<ContentFiles> contentFiles_;
  std::string error_;
  BulletPhysics* physics_ = nullptr;
  UiSystem* ui_ = nullptr;
  HouseAds* ads_ = nullptr;
  HeadlessRenderer* headlessRenderer_ = nullptr;
  GlRenderer* glRenderer_ = nullptr;
  AudioRecorder* recorder_ = nullptr;
};

}  // namespace brio
