#pragma once
// The headless audio service: plays nothing, keeps a log of every request with the real time it
// came at, and follows each source's voices through time so that is-playing is answered as a
// sound card would (clip length over pitch, loops until stopped).
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/sound_bank.h"
#include "platform/audio.h"
#include "platform/time.h"

namespace brio {

class AudioRecorder : public Audio {
 public:
  enum class Kind { Play, OneShot, Stop, Volume, Pitch, Loop, Enabled, Listener };
  struct Entry {
    double time = 0;  // the world's real time
    Kind kind = Kind::Play;
    SourceId source = 0;  // 0 for the listener
    std::string clip;     // Play and OneShot
    float value = 0;      // volume, pitch, one-shot scale; 1 or 0 for Loop and Enabled
  };

  // Reads the time of each request from `clock`, which must outlive the recorder, and the
  // clips' lengths from `bank`; nothing is rendered.
  explicit AudioRecorder(const Time& clock, audio::SoundBank& bank = audio::SoundBank::shared())
      : clock_(clock), bank_(bank) {}

  // The most recent requests: at most kKept, and at least the last kKept / 2 once older ones were
  // dropped, so that a run of hours stays small while tests see everything of a short run.
  static constexpr size_t kKept = 1 << 16;
  const std::vector<Entry>& entries() const { return entries_; }
  // How many of the oldest entries were dropped to keep the log bounded.
  size_t dropped() const { return dropped_; }
  // The entries of one kind, optionally of one source, in order.
  std::vector<Entry> entries(Kind kind, SourceId source = 0) const;
  void clear() {
    entries_.clear();
    dropped_ = 0;
  }
  // Seconds into the clip the source's own voice has reached; negative when it is silent.
  double playhead(SourceId source);

  const AudioClip* load(const AssetRef& clip) override;
  SourceId createSource(float volume, float pitch, bool loop) override;
  void destroySource(SourceId source) override;
  void play(SourceId source, const AudioClip& clip) override;
  void playOneShot(SourceId source, const AudioClip& clip, float scale) override;
  void stop(SourceId source) override;
  bool isPlaying(SourceId source) override;
  void setVolume(SourceId source, float volume) override;
  void setPitch(SourceId source, float pitch) override;
  void setLoop(SourceId source, bool loop) override;
  void setEnabled(SourceId source, bool enabled) override;
  void setListenerVolume(float volume) override;
  float listenerVolume() const override { return listener_; }

 private:
  struct Voice {
    const AudioClip* clip = nullptr;
    double position = 0;  // seconds into the clip
  };
  struct Source {
    float pitch = 1;
    bool loop = false;
    Voice own;
    std::vector<Voice> oneShots;
    double updated = 0;
  };

  Source* find(SourceId source);
  // Moves the source's voices on to the clock's time and drops those that have ended.
  void advance(Source& source);
  void note(Kind kind, SourceId source, float value, std::string clip = {});

  const Time& clock_;
  audio::SoundBank& bank_;
  std::deque<AudioClip> clips_;
  std::unordered_map<std::string, const AudioClip*> byName_;
  std::unordered_map<SourceId, Source> sources_;
  SourceId nextId_ = 1;
  float listener_ = 1;
  std::vector<Entry> entries_;
  size_t dropped_ = 0;
};

}  // namespace brio
