/*
 * Turns sound names raised on the bus into playback on audio sources. Creation completes the loop
 * list and the one-shot pool, loads the clips and leaves the loops disabled; activation then
 * connects the handlers. A loop's enabled state records whether it has been started, and the play,
 * stop and music volume methods all rely on it. Names match by containment, so one request can
 * reach several sounds.
 */
#include "audio/SoundController.h"

#include "platform/log.h"
#include "platform/text.h"
#include "platform/world.h"
#include "core/SaveKeys.h"

namespace brio {

namespace {
constexpr size_t kLoopsBuiltAbove = 4;
constexpr size_t kPoolConfiguredAbove = 5;
constexpr int kPoolSourcesMade = 6;
}  // namespace

void SoundsAndName::describe(Describe<SoundsAndName>& d) {
  d.field("name", &SoundsAndName::name).field("clip", &SoundsAndName::clip).field("volume", &SoundsAndName::volume);
}

void SoundController::describe(Describe<SoundController>& d) {
  d.field("audioSources", &SoundController::audioSources)
      .field("loopSounds", &SoundController::loopSounds)
      .field("SingleShotSounds", &SoundController::SingleShotSounds)
      .field("_engineSound", &SoundController::_engineSound)
      .method("SetUpData", &SoundController::SetUpData);
}

void SoundController::onCreate() {
  // Fewer than four listed loops count as not set up: the list is thrown away and rebuilt from the
  // child objects.
  if (loopSounds.size() < kLoopsBuiltAbove) collectLoopSources();
  // A short pool is added to, not replaced: two listed sources become eight, while five stay five.
  if (audioSources.size() < kPoolConfiguredAbove) {
    for (int i = 0; i < kPoolSourcesMade; ++i) audioSources.emplace_back(object().add<AudioSource>());
  }
  // Clips are made now, so that a request later only starts a sound.
  for (const SoundsAndName& entry : SingleShotSounds) {
    if (!entry.clip.empty()) loadClip(world(), entry.clip);
  }
  for (const Ref<AudioSource>& loop : loopSounds) {
    if (!loop) continue;
    // Disabled means not started. A loop left enabled here would be skipped by
    // playLoopSoundFromName.
    loop->setEnabled(false);
    loop->setLoop(true);
  }
}

void SoundController::collectLoopSources() {
  loopSounds.clear();
  for (AudioSource* source : object().getAllInChildren<AudioSource>(true)) {
    // Pool sources are added to this very object, so the owner tells them apart from the loops on
    // its children.
    if (&source->object() != &object()) loopSounds.emplace_back(source);
  }
}

void SoundController::onActivate() {
  BrioEvents::playSound.subscribe(this, &SoundController::StartMusic);
  BrioEvents::MuteSound.subscribe(this, &SoundController::StopMusic);
  BrioEvents::PlaySingleShotSound.subscribe(this, &SoundController::playSingleShotSoundFromName);
  BrioEvents::PlayLoopSound.subscribe(this, &SoundController::playLoopSoundFromName);
  BrioEvents::StopLoopSound.subscribe(this, &SoundController::stopLoopSoundFromName);
  engineSound = _engineSound;
}

void SoundController::onDeactivate() {
  BrioEvents::playSound.unsubscribe(this, &SoundController::StartMusic);
  BrioEvents::MuteSound.unsubscribe(this, &SoundController::StopMusic);
  BrioEvents::PlaySingleShotSound.unsubscribe(this, &SoundController::playSingleShotSoundFromName);
  BrioEvents::PlayLoopSound.unsubscribe(this, &SoundController::playLoopSoundFromName);
  BrioEvents::StopLoopSound.unsubscribe(this, &SoundController::stopLoopSoundFromName);
}

// Both switch every sound, music or not.
void SoundController::StartMusic(const Sender&, const EventArgs&) { setListenerVolume(world(), 1.0f); }

// No source is stopped or disabled, so the loops keep their state and their own volumes until
// StartMusic.
void SoundController::StopMusic(const Sender&, const EventArgs&) { setListenerVolume(world(), 0.0f); }

void SoundController::playSingleShotSoundFromName(const Sender& obj, const EventArgs&) {
  const std::string name = obj.toText();
  for (const SoundsAndName& entry : SingleShotSounds) {
    // The entry's name must contain the requested text, not the reverse: "Coin" would match an
    // entry called "CoinPickup". The loop does not stop at the first match.
    if (!text::contains(entry.name, name)) continue;
    if (entry.clip.empty()) {
      log::info("Audio clip was not attached to clipNamed : " + name);
      continue;
    }
    if (text::contains(name, "Coin")) {
      // Coins always layer on the last source, at the entry's own volume.
      if (audioSources.empty() || !audioSources.back()) continue;
      AudioSource& last = *audioSources.back();
      last.playOneShot(entry.clip);
      last.setVolume(entry.volume);
    } else {
      PlaySingleSoundFromAuidoSourceList(entry.clip, entry.volume);
    }
  }
}

void SoundController::PlaySingleSoundFromAuidoSourceList(const AssetRef& clip, float volume) {
  for (const Ref<AudioSource>& source : audioSources) {
    if (!source || source->isPlaying()) continue;
    source->setVolume(volume);
    source->playOneShot(clip);
    source->setVolume(SaveKeys::sound.read(world().settings()));
    return;
  }
  // No source was free, so the clip is layered on the first one at the volume it already has; with
  // an empty pool the sound is dropped.
  if (!audioSources.empty() && audioSources.front()) audioSources.front()->playOneShot(clip);
}

void SoundController::playLoopSoundFromName(const Sender& obj, const EventArgs&) {
  const std::string name = obj.toText();
  for (const Ref<AudioSource>& source : loopSounds) {
    // An enabled loop is passed over, so asking again for music that has been started does not
    // restart it.
    if (!source || !text::contains(source->object().name(), name) || source->enabled()) continue;
    source->setEnabled(true);
    source->play();
    // Read at each start, so a setting changed while the loop was off takes effect now.
    source->setVolume(SaveKeys::music.read(world().settings()));
  }
}

// Does not store the volume: loops started later read SaveKeys::music, so the caller has to write
// it there as well.
void SoundController::setMusicVolume(float volume) {
  for (const Ref<AudioSource>& source : loopSounds) {
    if (source && source->enabled()) source->setVolume(volume);
  }
}

void SoundController::stopLoopSoundFromName(const Sender& obj, const EventArgs&) {
  const std::string name = obj.toText();
  for (const Ref<AudioSource>& source : loopSounds) {
    if (!source || !text::contains(source->object().name(), name)) continue;
    source->stop();
    // Needed as well as stop(): a loop left enabled would be ignored by the next play request.
    source->setEnabled(false);
  }
}

// Unlike onCreate, this rebuilds the loop list whatever its size, and the looping flag goes to
// every source found, not just to the collected loops.
void SoundController::SetUpData() {
  object().setName("SoundController");
  collectLoopSources();
  for (AudioSource* source : object().getAllInChildren<AudioSource>(true)) source->setLoop(true);
}

}  // namespace brio
