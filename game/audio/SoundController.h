#pragma once
// The scene's sound controller: a pool of sources for one-shots, named loops on its children and
// a catalogue of one-shot clips, all asked for by name over the bus. It also switches all audio
// on and off and publishes the source the bike uses as its engine.
#include <string>
#include <vector>

#include "core/BrioEvents.h"
#include "platform/audio.h"
#include "platform/scene.h"

namespace brio {

// One entry of the one-shot catalogue.
struct SoundsAndName {
  std::string name;
  AssetRef clip;
  float volume = 0.5f;

  static void describe(Describe<SoundsAndName>& d);
};

class SoundController : public Behaviour {
 public:
  std::vector<Ref<AudioSource>> audioSources;
  std::vector<Ref<AudioSource>> loopSounds;
  std::vector<SoundsAndName> SingleShotSounds;
  Ref<AudioSource> _engineSound;
  static inline Ref<AudioSource> engineSound;

  void StartMusic(const Sender& obj, const EventArgs& args);
  void StopMusic(const Sender& obj, const EventArgs& args);
  void playSingleShotSoundFromName(const Sender& obj, const EventArgs& args);
  void playLoopSoundFromName(const Sender& obj, const EventArgs& args);
  void stopLoopSoundFromName(const Sender& obj, const EventArgs& args);
  void PlaySingleSoundFromAuidoSourceList(const AssetRef& clip, float volume);
  // The loops playing now take the music volume a slider has just set.
  void setMusicVolume(float volume);
  void SetUpData();

  static void describe(Describe<SoundController>& d);

 protected:
  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;

 private:
  void collectLoopSources();
};

}  // namespace brio
