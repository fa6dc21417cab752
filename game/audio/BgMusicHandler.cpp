#include "audio/BgMusicHandler.h"

#include "core/SaveKeys.h"
#include "platform/text.h"
#include "platform/world.h"

namespace brio {

std::string BgMusicHandler::trackName(int number) { return "BG_Music" + text::fromInt(number); }

void BgMusicHandler::describe(Describe<BgMusicHandler>& d) {
  d.base<Brio>().method("PlayOneBg", &BgMusicHandler::PlayOneBg).method("StopAllBG", &BgMusicHandler::StopAllBG);
}

void BgMusicHandler::onStart() {
  // "Music off" holds until "Next track": on the next visit of the menu and after a restart.
  noBg = noBg || SaveKeys::musicOff.read(world().settings()) == 1;
  if (!noBg) playRandomTrack();
  // The scene clock restarts with every scene while lastTime outlives it: a change taken late in
  // an earlier scene would otherwise lock the controls here for as long again. The track that
  // just started is this scene's last change.
  lastTime = static_cast<float>(world().time().sceneTime());
}

void BgMusicHandler::PlayOneBg() {
  const double now = world().time().sceneTime();
  if (now - lastTime < kChangeWait && !noBg) return;
  stopTracks();
  playRandomTrack();
  noBg = false;
  SaveKeys::musicOff.write(world().settings(), 0);
  lastTime = static_cast<float>(now);
}

void BgMusicHandler::StopAllBG() {
  // Every track, the last one included: stopping four of five would leave that one playing.
  stopTracks();
  noBg = true;
  SaveKeys::musicOff.write(world().settings(), 1);
}

void BgMusicHandler::stopTracks() {
  for (int n = 1; n <= kTracks; ++n) {
    if (BrioEvents::StopLoopSound.hasSubscribers()) StopLoopSpound(trackName(n));
  }
}

void BgMusicHandler::playRandomTrack() { PlayLoopSpound(trackName(world().random().range(1, kTracks + 1))); }

}  // namespace brio
