// openal_wave [--wav FILE] CLIP SECONDS [PITCH [LISTENER]]: plays one of our clips in a loop
// through the real OpenAL backend for SECONDS, ending a frame every 10 ms as the game would (a
// song is made in slices at frame ends), then closes the device. With --wav it plays on OpenAL
// Soft's loopback device into FILE, on a clock this program drives, so no wall clock is involved;
// without, on the default device. Exits 3 when no device opens.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/openal_audio.h"
#include "engine/runtime/engine_world.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string wav;
  if (args.size() >= 2 && args[0] == "--wav") {
    wav = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: openal_wave [--wav FILE] CLIP SECONDS [PITCH [LISTENER]]\n");
    return 2;
  }
  const float pitch = args.size() > 2 ? std::strtof(args[2].c_str(), nullptr) : 1.0f;
  const float listener = args.size() > 3 ? std::strtof(args[3].c_str(), nullptr) : 1.0f;
  brio::Time time;
  std::unique_ptr<brio::Audio> audio = wav.empty() ? brio::openOpenAlAudio() : brio::openOpenAlLoopback(time, wav);
  if (!audio) return 3;
  const brio::AudioClip* clip = audio->load({"audio", args[0]});
  if (!clip) {
    std::fprintf(stderr, "openal_wave: no clip \"%s\"\n", args[0].c_str());
    return 1;
  }
  audio->setListenerVolume(listener);
  brio::Audio::SourceId source = audio->createSource(1.0f, pitch, true);
  audio->play(source, *clip);
  brio::WorldSystem* frames = dynamic_cast<brio::WorldSystem*>(audio.get());
  const int count = static_cast<int>(std::strtod(args[1].c_str(), nullptr) * 100 + 0.5);
  for (int i = 0; i < count; ++i) {
    time.beginFrame(0.01f);
    if (frames) frames->endFrame();
  }
  const bool playing = audio->isPlaying(source);
  audio->destroySource(source);
  std::printf("%s\n", playing ? "playing" : "silent");
  return 0;
}
