#include "app/backends.h"

#include "engine/audio/audio_recorder.h"
#include "engine/audio/openal_audio.h"

namespace brio {

Backends::Backends(World& world, const Options& options) : world_(world) {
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
  world_.setService<Audio>(nullptr);
}

}  // namespace brio
