#include "audio/BgMusicHandler.h"

#include <cmath>

#include "core/SaveKeys.h"
#include "platform/text.h"
#include "platform/world.h"

namespace brio {

std::string BgMusicHandler::trackName(int number) { return "BG_Music" + text::fromInt(number); }

void BgMusicHandler::describe(Describe<BgMusicHandler>& d) {
  d.base<Brio>()
      .field("nowPlaying", &BgMusicHandler::nowPlaying)
      .method("PlayOneBg", &BgMusicHandler::PlayOneBg)
      .method("StopAllBG", &BgMusicHandler::StopAllBG);
}

void BgMusicHandler::onStart() {
  // "Music off" holds until "Next track": on the next visit of the menu and after a restart.
  noBg = noBg || SaveKeys::musicOff.read(world().settings()) == 1;
  if (noBg) {
    say("Music off");
  } else {
    playRandomTrack();
  }
  // The scene clock restarts with every scene while lastTime outlives it: a change taken late in
  // an earlier scene would otherwise lock the controls here for as long again. The track that
  // just started is this scene's last change.
  lastTime = static_cast<float>(world().time().sceneTime());
}

void BgMusicHandler::PlayOneBg() {
  const double now = world().time().sceneTime();
  if (now - lastTime < kChangeWait && !noBg) {
    const auto wait = static_cast<int64_t>(std::ceil(kChangeWait - (now - lastTime)));
    say("Next track in " + text::fromInt(wait) + " s");
    return;
  }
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
  say("Music off");
}

void BgMusicHandler::stopTracks() {
  for (int n = 1; n <= kTracks; ++n) {
    if (BrioEvents::StopLoopSound.hasSubscribers()) StopLoopSpound(trackName(n));
  }
}

void BgMusicHandler::playRandomTrack() {
  const int number = world().random().range(1, kTracks + 1);
  PlayLoopSpound(trackName(number));
  say("Playing track " + text::fromInt(number) + " of " + text::fromInt(kTracks));
}

void BgMusicHandler::say(std::string line) {
  if (nowPlaying) nowPlaying->text = std::move(line);
}

}  // namespace brio
