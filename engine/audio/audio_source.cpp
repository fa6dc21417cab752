/*
 * Passes playback and volume requests to the world's Audio service, and stays silent or gives
 * default answers when there is none. A source gets its service id and its loaded clip in
 * onCreate; playing needs both, so activation, which may start the clip at once, has to come after
 * it. The setters store volume, pitch and loop before forwarding them, so the values are kept
 * while no service is attached. Destruction gives the id back and forgets the clip.
 */
#include <algorithm>

#include "platform/audio.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "engine/runtime/engine_world.h"

namespace brio {

void setListenerVolume(World& world, float volume) {
  if (Audio* audio = EngineWorld::of(world).service<Audio>()) audio->setListenerVolume(std::clamp(volume, 0.0f, 1.0f));
}

float listenerVolume(World& world) {
  Audio* audio = EngineWorld::of(world).service<Audio>();
  return audio ? audio->listenerVolume() : 1.0f;
}

bool loadClip(World& world, const AssetRef& clip) {
  Audio* audio = EngineWorld::of(world).service<Audio>();
  // Without a service a silent run counts as success; false means that a service is there and
  // could not supply the clip.
  if (!audio || audio->load(clip)) return true;
  log::error("audio: no audio clip \"" + clip.kind + "/" + clip.name + "\"");
  return false;
}

void AudioSource::describe(Describe<AudioSource>& d) {
  d.field("clip", &AudioSource::clip_)
      .field("volume", &AudioSource::volume_)
      .field("pitch", &AudioSource::pitch_)
      .field("loop", &AudioSource::loop_)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .method("Play", &AudioSource::play)
      .method("Stop", &AudioSource::stop);
}

// The service is looked up on every call: the app may detach it before the scene goes.
Audio* AudioSource::audio() const { return EngineWorld::of(world()).service<Audio>(); }

const AudioClip* AudioSource::loadOrSay(Audio& audio, const AssetRef& clip) const {
  const AudioClip* loaded = audio.load(clip);
  if (!loaded) {
    log::error("audio source on \"" + name() + "\": no audio clip \"" + clip.kind + "/" + clip.name +
               "\"; it plays nothing");
  }
  return loaded;
}

void AudioSource::onCreate() {
  // The described fields are bound directly and bypass the setters, so the ranges are enforced
  // here: a volume of 1.5 becomes 1.
  volume_ = std::clamp(volume_, 0.0f, 1.0f);
  pitch_ = std::clamp(pitch_, Audio::kMinPitch, Audio::kMaxPitch);
  Audio* a = audio();
  if (!a) return;
  id_ = a->createSource(volume_, pitch_, loop_);
  if (!clip_.empty()) loaded_ = loadOrSay(*a, clip_);
}

void AudioSource::onActivate() {
  if (Audio* a = audio(); a && id_) a->setEnabled(id_, true);
  if (playOnAwake) play();
}

void AudioSource::onDeactivate() {
  if (Audio* a = audio(); a && id_) a->setEnabled(id_, false);
}

void AudioSource::onDestroy() {
  if (Audio* a = audio(); a && id_) a->destroySource(id_);
  id_ = 0;
  loaded_ = nullptr;
}

void AudioSource::setClip(const AssetRef& clip) {
  clip_ = clip;
  // Dropped first, so that a failed or skipped load leaves play() with nothing to start instead of
  // the previous clip.
  loaded_ = nullptr;
  Audio* a = audio();
  if (a && id_ && !clip_.empty()) loaded_ = loadOrSay(*a, clip_);
}

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (Audio* a = audio(); a && id_) a->setVolume(id_, volume_);
}

void AudioSource::setPitch(float pitch) {
  pitch_ = std::clamp(pitch, Audio::kMinPitch, Audio::kMaxPitch);
  if (Audio* a = audio(); a && id_) a->setPitch(id_, pitch_);
}

void AudioSource::setLoop(bool loop) {
  loop_ = loop;
  if (Audio* a = audio(); a && id_) a->setLoop(id_, loop_);
}

void AudioSource::play() {
  // id_ needs no check here: loaded_ is set in onCreate, after createSource, and in setClip, which
  // requires an id.
  if (!isActiveAndEnabled() || !loaded_) return;
  if (Audio* a = audio()) a->play(id_, *loaded_);
}

void AudioSource::playOneShot(const AssetRef& clip, float scale) {
  if (!isActiveAndEnabled() || clip.empty()) return;
  Audio* a = audio();
  if (!a || !id_) return;
  if (const AudioClip* loaded = loadOrSay(*a, clip)) a->playOneShot(id_, *loaded, std::clamp(scale, 0.0f, 1.0f));
}

void AudioSource::stop() {
  if (Audio* a = audio(); a && id_) a->stop(id_);
}

bool AudioSource::isPlaying() const {
  Audio* a = audio();
  return a && id_ && a->isPlaying(id_);
}

}  // namespace brio
