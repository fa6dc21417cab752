/*
 * Stands in for audio output by logging requests and working out what would be playing. Playback
 * positions are not updated by a frame loop: advance brings a source up to the clock's real time
 * when it is queried or before a change that depends on elapsed time. A source holds one clip of
 * its own plus overlapping one-shots, and requests for an unknown source are ignored.
 */
#include "engine/audio/audio_recorder.h"

#include <algorithm>
#include <cmath>


namespace brio {

std::vector<AudioRecorder::Entry> AudioRecorder::entries(Kind kind, SourceId source) const {
  std::vector<Entry> out;
  for (const Entry& e : entries_) {
    // Source 0 matches every source. Entries already dropped by note are not found.
    if (e.kind == kind && (source == 0 || e.source == source)) out.push_back(e);
  }
  return out;
}

// Gives -1 for an unknown source and once its own clip has ended; one-shots do not count.
double AudioRecorder::playhead(SourceId id) {
  Source* s = find(id);
  if (!s) return -1;
  advance(*s);
  return s->own.clip ? s->own.position : -1;
}

// Only the length of a clip matters here, so nothing is rendered.
const AudioClip* AudioRecorder::load(const AssetRef& clip) {
  if (clip.kind != audio::kAssetKind) return nullptr;
  if (auto known = byName_.find(clip.name); known != byName_.end()) return known->second;
  const audio::Recipe* recipe = bank_.find(clip);
  if (!recipe) return nullptr;
  clips_.push_back({recipe->name, recipe->seconds(), static_cast<uint32_t>(clips_.size())});
  // Voices and byName_ keep addresses into clips_, so its elements must not move as it grows.
  byName_[recipe->name] = &clips_.back();
  return &clips_.back();
}

Audio::SourceId AudioRecorder::createSource(float, float pitch, bool loop) {
  SourceId id = nextId_++;
  Source& s = sources_[id];
  s.pitch = pitch;
  s.loop = loop;
  s.updated = clock_.realTime();
  return id;
}

void AudioRecorder::destroySource(SourceId source) { sources_.erase(source); }

void AudioRecorder::play(SourceId id, const AudioClip& clip) {
  Source* s = find(id);
  if (!s) return;
  // Must come before the new clip is set, or that clip would be charged with time from before it
  // began.
  advance(*s);
  s->own = {&clip, 0};
  note(Kind::Play, id, 1, clip.name);
}

void AudioRecorder::playOneShot(SourceId id, const AudioClip& clip, float scale) {
  Source* s = find(id);
  if (!s) return;
  advance(*s);
  s->oneShots.push_back({&clip, 0});
  note(Kind::OneShot, id, scale, clip.name);
}

void AudioRecorder::stop(SourceId id) {
  Source* s = find(id);
  if (!s) return;
  // No advance is needed, as nothing is left to move and play advances before it starts a clip.
  s->own = {};
  s->oneShots.clear();
  note(Kind::Stop, id, 0);
}

bool AudioRecorder::isPlaying(SourceId id) {
  Source* s = find(id);
  if (!s) return false;
  advance(*s);
  return s->own.clip || !s->oneShots.empty();
}

void AudioRecorder::setVolume(SourceId id, float volume) {
  if (find(id)) note(Kind::Volume, id, volume);
}

void AudioRecorder::setPitch(SourceId id, float pitch) {
  Source* s = find(id);
  if (!s) return;
  advance(*s);  // the time before the change ran at the old speed
  s->pitch = pitch;
  note(Kind::Pitch, id, pitch);
}

void AudioRecorder::setLoop(SourceId id, bool loop) {
  Source* s = find(id);
  if (!s) return;
  // An end passed before this call is settled under the old loop setting.
  advance(*s);
  s->loop = loop;
  note(Kind::Loop, id, loop ? 1.0f : 0.0f);
}

void AudioRecorder::setEnabled(SourceId id, bool enabled) {
  Source* s = find(id);
  if (!s) return;
  // Disabling drops all voices; enabling again does not bring them back.
  if (!enabled) {
    s->own = {};
    s->oneShots.clear();
  }
  note(Kind::Enabled, id, enabled ? 1.0f : 0.0f);
}

void AudioRecorder::setListenerVolume(float volume) {
  listener_ = volume;
  note(Kind::Listener, 0, volume);
}

AudioRecorder::Source* AudioRecorder::find(SourceId id) {
  auto it = sources_.find(id);
  return it == sources_.end() ? nullptr : &it->second;
}

// Moves voices by real time multiplied by pitch: half a second at pitch 2 is 1 second of clip. A
// looping 3-second clip that reaches 3.4 goes on from 0.4. The length test keeps fmod from
// dividing by 0, so an empty clip just ends. One-shots do not loop.
void AudioRecorder::advance(Source& s) {
  const double now = clock_.realTime();
  const double step = (now - s.updated) * s.pitch;
  s.updated = now;
  if (s.own.clip) {
    s.own.position += step;
    if (s.own.position >= s.own.clip->seconds) {
      if (s.loop && s.own.clip->seconds > 0) {
        s.own.position = std::fmod(s.own.position, s.own.clip->seconds);
      } else {
        s.own = {};
      }
    }
  }
  for (Voice& v : s.oneShots) v.position += step;
  s.oneShots.erase(std::remove_if(s.oneShots.begin(), s.oneShots.end(),
                                  [](const Voice& v) { return v.position >= v.clip->seconds; }),
                   s.oneShots.end());
}

void AudioRecorder::note(Kind kind, SourceId source, float value, std::string clip) {
  if (entries_.size() >= kKept) {
    // Half at a time, so the cost of the move is spread over many requests.
    size_t gone = entries_.size() - kKept / 2;
    // With a limit of 100, the next request removes the 50 oldest entries, keeps 50 and adds
    // itself, making 51.
    entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(gone));
    dropped_ += gone;
  }
  entries_.push_back({clock_.realTime(), kind, source, std::move(clip), value});
}

}  // namespace brio
