#pragma once
// The menu's background music: one of five looping tracks of the sound controller, chosen at
// random when the scene starts; scene controls change the track (at most once every 20 seconds
// unless the music was stopped) or stop it. It only raises the bus's loop requests, and says on
// the menu what each control did: the track now playing, that the music is off, or how long
// until the track may change.
#include <string>

#include "core/Brio.h"
#include "platform/ui.h"

namespace brio {

class BgMusicHandler : public Brio {
 public:
  static constexpr int kTracks = 5;
  static constexpr float kChangeWait = 20.0f;

  // Process-wide: the scene time of the last change, and whether the music was stopped.
  static inline float lastTime = 0;
  static inline bool noBg = false;

  Ref<Text> nowPlaying;

  // "BG_Music" and the track number, 1 to kTracks.
  static std::string trackName(int number);

  void PlayOneBg();
  void StopAllBG();

  static void describe(Describe<BgMusicHandler>& d);

 protected:
  void onStart() override;

 private:
  void stopTracks();
  void playRandomTrack();
  void say(std::string line);
};

}  // namespace brio
