#pragma once
// Sound: audio sources as scene components, the clips they play and the world's listener.
// Sounds are not placed in space: every source is heard at its own volume, times the listener's.
// Volumes run from 0 to 1; pitch is a playback-speed factor (1.2 is 20 % higher and faster).
// Audio plays on real time: pausing the game (time scale 0) does not pause it.
#include <cstdint>
#include <string>

#include "platform/component.h"
#include "platform/describe.h"

namespace brio {

class World;

// A clip the audio service has loaded: made once and kept for as long as the service lives; a
// short one when loaded, a long one (a song) when first played, starting a little after the
// request. Valid only with the service that loaded it.
struct AudioClip {
  std::string name;
  double seconds = 0;
  uint32_t slot = 0;  // the loading service's own index
};

// The audio service of a world (World::service<Audio>()). AudioSource is its user; game code
// talks to sources and to the listener, not to this interface directly.
class Audio {
 public:
  using SourceId = uint32_t;  // 0 is no source
  static constexpr float kMinPitch = 0.05f;
  static constexpr float kMaxPitch = 4.0f;

  virtual ~Audio() = default;

  // Loads the clip named by an {"asset": "audio/NAME"} reference on first use and finds it again
  // after that. Null for a reference of another kind or a name without a clip; the caller says
  // which source asked.
  virtual const AudioClip* load(const AssetRef& clip) = 0;

  virtual SourceId createSource(float volume, float pitch, bool loop) = 0;
  // Silences the source; its id is not given out again.
  virtual void destroySource(SourceId source) = 0;

  // Starts `clip` from its beginning on the source's own voice, replacing what that voice
  // played; one-shots already sounding go on.
  virtual void play(SourceId source, const AudioClip& clip) = 0;
  // Plays `clip` once on a voice of its own at `scale` times the source's volume, over
  // whatever the source already plays.
  virtual void playOneShot(SourceId source, const AudioClip& clip, float scale) = 0;
  // Silences every voice of the source.
  virtual void stop(SourceId source) = 0;
  // True while any clip started on the source still sounds (a loop until it is stopped).
  virtual bool isPlaying(SourceId source) = 0;
  // Volume and pitch apply to every voice of the source at once, one-shots included.
  virtual void setVolume(SourceId source, float volume) = 0;
  virtual void setPitch(SourceId source, float pitch) = 0;
  // Whether the source's own voice starts over at its end.
  virtual void setLoop(SourceId source, bool loop) = 0;
  // Disabling silences the source; the caller starts nothing on a disabled source.
  virtual void setEnabled(SourceId source, bool enabled) = 0;

  // Multiplies every source: 0 silences everything, 1 lets each source sound at its own volume.
  virtual void setListenerVolume(float volume) = 0;
  virtual float listenerVolume() const = 0;
};

// The listener of a world. Without an audio service, setting does nothing and reading gives 1.
void setListenerVolume(World& world, float volume);
float listenerVolume(World& world);

// Makes a clip now, so that starting it later costs no more than starting any other sound: a
// behaviour that plays one-shots by reference calls this for each of them when it is created.
// False, after one log line naming the clip, when there is no such clip (true without a
// service: there is nothing to make).
bool loadClip(World& world, const AssetRef& clip);

// A component that plays clips. A disabled source, or one on an inactive object, is silent:
// disabling stops what it plays, and play and one-shots do nothing until it is enabled again.
// Its clip is loaded when the source is created or given a new clip, never when it starts.
// Without an audio service in the world a source is silent and never playing.
//
// In data: {"type": "AudioSource", "clip": {"asset": "audio/EngineSound"}, "volume": 0.8,
//           "pitch": 1, "loop": true, "playOnAwake": false}
class AudioSource : public Component {
 public:
  // Starts the clip when the source becomes active and enabled.
  bool playOnAwake = false;

  const AssetRef& clip() const { return clip_; }
  // Loads the new clip at once; what already plays goes on until the next play.
  void setClip(const AssetRef& clip);
  float volume() const { return volume_; }
  void setVolume(float volume);  // clamped to [0, 1]
  float pitch() const { return pitch_; }
  void setPitch(float pitch);  // clamped to [Audio::kMinPitch, Audio::kMaxPitch]
  bool loop() const { return loop_; }
  void setLoop(bool loop);

  // Starts the source's clip from the beginning, also when it is already playing.
  void play();
  // Plays `clip` once, overlapping what the source plays, at `scale` times its volume. A clip
  // not made before (loadClip) is made now, on this call.
  void playOneShot(const AssetRef& clip, float scale = 1);
  void stop();
  // True while any clip started on this source still sounds.
  bool isPlaying() const;
  // The service's handle for this source (0 before creation or without a service).
  Audio::SourceId sourceId() const { return id_; }

  static void describe(Describe<AudioSource>& d);

 protected:
  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;
  void onDestroy() override;

 private:
  Audio* audio() const;
  // Logs one line naming this source's object and the clip when there is no such clip.
  const AudioClip* loadOrSay(Audio& audio, const AssetRef& clip) const;

  AssetRef clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  const AudioClip* loaded_ = nullptr;
  Audio::SourceId id_ = 0;
};

}  // namespace brio
