#include "engine/audio/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>
// OpenAL Soft's extensions; the browser's OpenAL has no loopback device.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#define BRIO_AL_LOOPBACK 1
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/sound_bank.h"
#include "engine/audio/wav_file.h"
#include "engine/runtime/engine_world.h"
#include "platform/log.h"

namespace brio {

namespace {

// Voices shared by the one-shots of every source; when all sound, the oldest is taken over.
constexpr size_t kOneShotVoices = 32;
// Time each frame may spend making a song a source waits for: about a third of a 60 Hz frame,
// so that a song starts within a second or so of its request without the frame rate dropping.
constexpr double kSynthesisSlice = 0.006;

#ifdef BRIO_AL_LOOPBACK
// On the loopback device the same work is counted in steps a second of the game's clock: about
// what the slice makes on an idle machine at 60 frames a second.
constexpr double kLoopbackStepsPerSecond = 2000;

// The loopback device's output: each frame end mixes that frame's length of the game's real
// clock, so what is heard follows the frames, not the wall clock.
class Loopback {
 public:
  Loopback(const Time& time, std::string path, LPALCRENDERSAMPLESSOFT render)
      : time_(time), path_(std::move(path)), render_(render) {}
  ~Loopback() {
    if (!path_.empty() && !audio::writeWav(path_, pcm_)) log::error("audio: cannot write the sound to " + path_);
  }

  // The synthesis steps owed since the last frame.
  int steps() {
    stepsOwed_ += (time_.realTime() - stepsAt_) * kLoopbackStepsPerSecond;
    stepsAt_ = time_.realTime();
    const int n = static_cast<int>(stepsOwed_);
    stepsOwed_ -= n;
    return n;
  }

  void mix(ALCdevice* device) {
    const auto due = static_cast<size_t>(std::llround(time_.realTime() * audio::kSampleRate));
    if (due <= pcm_.size()) return;
    // Mixed as floats, which OpenAL Soft does not dither, then rounded to 16 bits.
    mixed_.resize(due - pcm_.size());
    render_(device, mixed_.data(), static_cast<ALCsizei>(mixed_.size()));
    for (float s : mixed_) pcm_.push_back(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
  }

 private:
  const Time& time_;
  std::string path_;
  LPALCRENDERSAMPLESSOFT render_;
  audio::Pcm pcm_;
  std::vector<float> mixed_;
  double stepsOwed_ = 0, stepsAt_ = 0;
};

#else
// The browser's OpenAL has no loopback device: none is ever made there.
class Loopback {
 public:
  int steps() { return 0; }
  void mix(ALCdevice*) {}
};
#endif

// Our sounds are not placed in space: every source sits on the listener and never fades.
void makeFlat(ALuint source) {
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0, 0, 0);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0);
}

bool sounding(ALuint source) {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

// Also a world system: at the end of each frame it goes on making the songs that sources wait
// for, and starts each source once its song is made.
class OpenAlAudio : public Audio, public WorldSystem {
 public:
  OpenAlAudio(ALCdevice* device, ALCcontext* context, audio::SoundBank& bank, std::unique_ptr<Loopback> loopback)
      : device_(device), context_(context), bank_(bank), loopback_(std::move(loopback)) {
    voices_.resize(kOneShotVoices);
    for (Voice& v : voices_) {
      alGenSources(1, &v.al);
      makeFlat(v.al);
    }
  }

  ~OpenAlAudio() override {
    // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
    // source.
    for (auto& [id, s] : sources_) alDeleteSources(1, &s.al);
    for (Voice& v : voices_) alDeleteSources(1, &v.al);
    for (const Loaded& l : loaded_) alDeleteBuffers(1, &l.buffer);
    // A context has to stop being current before it is destroyed, and the device is closed last.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  // Short sounds are made at the ends of the frames that follow (at once when played before),
  // so that a scene's first frame does not wait for every sound it may play; a song only when it
  // is first played.
  const AudioClip* load(const AssetRef& ref) override {
    if (ref.kind != audio::kAssetKind) return nullptr;
    if (auto known = byName_.find(ref.name); known != byName_.end()) return known->second;
    const audio::Recipe* recipe = bank_.find(ref);
    if (!recipe) return nullptr;
    const uint32_t slot = static_cast<uint32_t>(loaded_.size());
    clips_.push_back({recipe->name, recipe->seconds(), slot});
    loaded_.push_back({recipe});
    byName_[recipe->name] = &clips_.back();
    if (recipe->kind != audio::Recipe::Kind::Song) unmade_.push_back(slot);
    return &clips_.back();
  }

  SourceId createSource(float volume, float pitch, bool loop) override {
    Source s;
    s.volume = volume;
    s.pitch = pitch;
    // Clears any older error, so that the check below speaks only of alGenSources.
    alGetError();
    alGenSources(1, &s.al);
    if (alGetError() != AL_NO_ERROR) {
      log::error("audio: OpenAL has no more sources; this audio source stays silent");
      // The source still gets an id: al 0 makes the other methods skip its own sound, while its
      // one-shots still go through the shared voices.
      s.al = 0;
    } else {
      makeFlat(s.al);
      alSourcef(s.al, AL_GAIN, volume);
      alSourcef(s.al, AL_PITCH, pitch);
      alSourcei(s.al, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
    SourceId id = nextId_++;
    sources_.emplace(id, s);
    return id;
  }

  void destroySource(SourceId id) override {
    Source* s = find(id);
    if (!s) return;
    // Must come before the erase, or the voices would keep sounding under an id that no longer
    // exists.
    silenceOneShots(id, *s);
    if (s->al) alDeleteSources(1, &s->al);
    sources_.erase(id);
  }

  void play(SourceId id, const AudioClip& clip) override {
    Source* s = find(id);
    if (!s || !s->al) return;
    alSourceStop(s->al);
    s->waitsFor.reset();
    if (loaded_[clip.slot].ready) {
      start(*s, clip.slot);
    } else if (loaded_[clip.slot].recipe->kind != audio::Recipe::Kind::Song) {
      upload(clip.slot);
      start(*s, clip.slot);
    } else {
      bank_.request(*loaded_[clip.slot].recipe);
      s->waitsFor = clip.slot;
    }
  }

  // Uses a shared voice, so it overlaps the source's own clip instead of replacing it. A song not
  // yet made is synthesised in full within this call, since one-shots have no waiting state.
  void playOneShot(SourceId id, const AudioClip& clip, float scale) override {
    Source* s = find(id);
    if (!s) return;
    if (!loaded_[clip.slot].ready) upload(clip.slot);
    const size_t index = freeVoice();
    Voice& v = voices_[index];
    // A voice taken over may still sound and must stop before its buffer can change. Owner 0 means
    // never used or already stopped.
    if (v.owner) alSourceStop(v.al);
    v.owner = id;
    v.scale = scale;
    // A running count, not a time: the lowest number marks the oldest one-shot for freeVoice().
    v.started = ++starts_;
    alSourcei(v.al, AL_BUFFER, static_cast<ALint>(loaded_[clip.slot].buffer));
    alSourcef(v.al, AL_GAIN, s->volume * scale);
    alSourcef(v.al, AL_PITCH, s->pitch);
    alSourcePlay(v.al);
    // Removing the index first keeps it in the list once when the source gets the same voice
    // again, so the list cannot outgrow the pool.
    s->voices.erase(std::remove(s->voices.begin(), s->voices.end(), index), s->voices.end());
    s->voices.push_back(index);
  }

  void stop(SourceId id) override {
    Source* s = find(id);
    if (!s) return;
    if (s->al) alSourceStop(s->al);
    s->waitsFor.reset();
    silenceOneShots(id, *s);
  }

  bool isPlaying(SourceId id) override {
    Source* s = find(id);
    if (!s) return false;
    if (s->waitsFor || (s->al && sounding(s->al))) return true;
    for (size_t index : s->voices) {
      // A voice that has played to its end keeps its owner, so the state must be asked as well.
      if (voices_[index].owner == id && sounding(voices_[index].al)) return true;
    }
    return false;
  }

  void setVolume(SourceId id, float volume) override {
    Source* s = find(id);
    if (!s) return;
    s->volume = volume;
    if (s->al) alSourcef(s->al, AL_GAIN, volume);
    for (size_t index : s->voices) {
      // The one-shot's scale is stored so that it survives a volume change: volume 0.5 with scale
      // 0.8 gives a gain of 0.4.
      if (voices_[index].owner == id) alSourcef(voices_[index].al, AL_GAIN, volume * voices_[index].scale);
    }
  }

  void setPitch(SourceId id, float pitch) override {
    Source* s = find(id);
    if (!s) return;
    s->pitch = pitch;
    if (s->al) alSourcef(s->al, AL_PITCH, pitch);
    for (size_t index : s->voices) {
      if (voices_[index].owner == id) alSourcef(voices_[index].al, AL_PITCH, pitch);
    }
  }

  // Reaches the source's own clip only; looping is not set on the voices, so one-shots end by
  // themselves.
  void setLoop(SourceId id, bool loop) override {
    Source* s = find(id);
    if (s && s->al) alSourcei(s->al, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  }

  void setEnabled(SourceId id, bool enabled) override {
    if (!enabled) stop(id);
  }

  void setListenerVolume(float volume) override {
    listener_ = volume;
    alListenerf(AL_GAIN, volume);
  }
  float listenerVolume() const override { return listener_; }

  // The device stops sounding in the background (a browser suspends its audio context).
  void applicationPaused(bool paused) override {
    if (!alcIsExtensionPresent(device_, "ALC_SOFT_pause_device")) return;
    using DeviceCall = void (*)(ALCdevice*);
    auto call = reinterpret_cast<DeviceCall>(
        alcGetProcAddress(device_, paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT"));
    if (call) call(device_);
  }

  void endFrame() override {
    if (!makeWaitedForSongs()) makeShortSounds();
    if (loopback_) loopback_->mix(device_);
  }

 private:
  struct Loaded {
    const audio::Recipe* recipe = nullptr;
    ALuint buffer = 0;  // 0 until made, and when OpenAL refused the samples
    bool ready = false;
  };
  struct Source {
    ALuint al = 0;
    std::optional<uint32_t> waitsFor;  // the clip it starts once its song is made
    float volume = 1;
    float pitch = 1;
    std::vector<size_t> voices;  // one-shot voices it started; a voice taken over since is skipped
  };
  struct Voice {
    ALuint al = 0;
    // 0 means free, which is why source ids start at 1.
    SourceId owner = 0;
    float scale = 1;
    uint64_t started = 0;
  };

  // False when no source waits for a song.
  bool makeWaitedForSongs() {
    const int steps = loopback_ ? loopback_->steps() : 0;
    bool waiting = false;
    for (auto& [id, s] : sources_) waiting = waiting || s.waitsFor;
    if (!waiting) return false;
    if (loopback_) {
      bank_.workSteps(steps);
    } else {
      bank_.work(kSynthesisSlice);
    }
    for (auto& [id, s] : sources_) {
      if (!s.waitsFor || !bank_.made(*loaded_[*s.waitsFor].recipe)) continue;
      const uint32_t slot = *s.waitsFor;
      s.waitsFor.reset();
      if (!loaded_[slot].ready) upload(slot);
      start(s, slot);
    }
    return true;
  }

  // The loaded short sounds not made yet, for about a slice of the frame (at least one).
  void makeShortSounds() {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kSynthesisSlice));
    while (!unmade_.empty()) {
      const uint32_t slot = unmade_.front();
      unmade_.pop_front();
      if (loaded_[slot].ready) continue;
      upload(slot);
      if (Clock::now() >= end) break;
    }
  }

  Source* find(SourceId id) {
    auto it = sources_.find(id);
    return it == sources_.end() ? nullptr : &it->second;
  }

  // Makes the clip's sound if it is not made yet and hands it to OpenAL.
  void upload(uint32_t slot) {
    Loaded& l = loaded_[slot];
    const audio::Pcm pcm = bank_.take(*l.recipe);
    alGetError();
    alGenBuffers(1, &l.buffer);
    alBufferData(l.buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 audio::kSampleRate);
    if (alGetError() != AL_NO_ERROR) {
      log::error("audio: OpenAL could not take the clip \"" + l.recipe->name + "\"; it stays silent");
      alDeleteBuffers(1, &l.buffer);
      l.buffer = 0;
    }
    l.ready = true;
  }

  void start(Source& s, uint32_t slot) {
    alSourcei(s.al, AL_BUFFER, static_cast<ALint>(loaded_[slot].buffer));
    alSourcePlay(s.al);
  }

  // Searches from just after the last free voice handed out, wrapping round: with cursor_ at 30 it
  // tries 30, 31, 0, 1 and so on. When all 32 sound it returns the one with the lowest start
  // number, which the caller must stop.
  size_t freeVoice() {
    size_t oldest = 0;
    for (size_t i = 0; i < voices_.size(); ++i) {
      size_t index = (cursor_ + i) % voices_.size();
      if (!voices_[index].owner || !sounding(voices_[index].al)) {
        cursor_ = index + 1;
        return index;
      }
      if (voices_[index].started < voices_[oldest].started) oldest = index;
    }
    return oldest;
  }

  void silenceOneShots(SourceId id, Source& s) {
    for (size_t index : s.voices) {
      // The list may still name voices that other sources have taken over; those are left
      // sounding.
      if (voices_[index].owner != id) continue;
      alSourceStop(voices_[index].al);
      voices_[index].owner = 0;
    }
    s.voices.clear();
  }

  ALCdevice* device_;
  ALCcontext* context_;
  std::deque<AudioClip> clips_;
  audio::SoundBank& bank_;
  std::vector<Loaded> loaded_;  // by clip slot
  std::deque<uint32_t> unmade_;  // short sounds loaded and not made yet, in the order loaded
  std::unordered_map<std::string, const AudioClip*> byName_;
  std::unordered_map<SourceId, Source> sources_;
  std::vector<Voice> voices_;
  std::unique_ptr<Loopback> loopback_;  // null on a real device
  size_t cursor_ = 0;
  uint64_t starts_ = 0;
  SourceId nextId_ = 1;
  float listener_ = 1;
};

}  // namespace

namespace {
// A context of `device` made current; or, when it cannot be, none, the device closed and the
// reason logged.
ALCcontext* currentContext(ALCdevice* device, const ALCint* attributes, const std::string& which) {
  ALCcontext* context = alcCreateContext(device, attributes);
  if (context && alcMakeContextCurrent(context)) return context;
  log::info("audio: " + which + " gave no OpenAL context; the game runs silently");
  if (context) alcDestroyContext(context);
  alcCloseDevice(device);
  return nullptr;
}
}  // namespace

std::unique_ptr<Audio> openOpenAlAudio(audio::SoundBank& bank) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    log::info("audio: no sound device could be opened; the game runs silently");
    return nullptr;
  }
  ALCcontext* context = currentContext(device, nullptr, "the sound device");
  if (!context) return nullptr;
  return std::make_unique<OpenAlAudio>(device, context, bank, nullptr);
}

std::unique_ptr<Audio> openOpenAlLoopback(const Time& time, const std::string& wavPath, audio::SoundBank& bank) {
#ifdef BRIO_AL_LOOPBACK
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto supported =
      reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") || !open || !supported || !render) {
    log::info("audio: OpenAL has no loopback device; the game runs silently");
    return nullptr;
  }
  ALCdevice* device = open(nullptr);
  if (!device || !supported(device, audio::kSampleRate, ALC_MONO_SOFT, ALC_FLOAT_SOFT)) {
    log::info("audio: the loopback device takes no mono float output; the game runs silently");
    if (device) alcCloseDevice(device);
    return nullptr;
  }
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, audio::kSampleRate, 0};
  ALCcontext* context = currentContext(device, attributes, "the loopback device");
  if (!context) return nullptr;
  return std::make_unique<OpenAlAudio>(device, context, bank, std::make_unique<Loopback>(time, wavPath, render));
#else
  (void)time;
  (void)wavPath;
  (void)bank;
  log::info("audio: this build has no loopback device; the game runs silently");
  return nullptr;
#endif
}

}  // namespace brio
