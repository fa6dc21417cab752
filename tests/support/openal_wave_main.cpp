// openal_wave CLIP SECONDS [PITCH [LISTENER]]: plays one of our clips in a loop through the real
// OpenAL backend for SECONDS of wall time, ending a frame every 10 ms as the game would (a song
// is made in slices at frame ends), then closes the device. Tests point ALSOFT_CONF at a
// configuration whose output is a wave file. Exits 3 when no device opens.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/audio/openal_audio.h"
#include "engine/runtime/engine_world.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: openal_wave CLIP SECONDS [PITCH [LISTENER]]\n");
    return 2;
  }
  const float pitch = argc > 3 ? std::strtof(argv[3], nullptr) : 1.0f;
  const float listener = argc > 4 ? std::strtof(argv[4], nullptr) : 1.0f;
  std::unique_ptr<brio::Audio> audio = brio::openOpenAlAudio();
  if (!audio) return 3;
  const brio::AudioClip* clip = audio->load({"audio", argv[1]});
  if (!clip) {
    std::fprintf(stderr, "openal_wave: no clip \"%s\"\n", argv[1]);
    return 1;
  }
  audio->setListenerVolume(listener);
  brio::Audio::SourceId source = audio->createSource(1.0f, pitch, true);
  audio->play(source, *clip);
  brio::WorldSystem* frames = dynamic_cast<brio::WorldSystem*>(audio.get());
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(std::strtod(argv[2], nullptr)));
  while (Clock::now() < end) {
    if (frames) frames->endFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const bool playing = audio->isPlaying(source);
  audio->destroySource(source);
  std::printf("%s\n", playing ? "playing" : "silent");
  return 0;
}
