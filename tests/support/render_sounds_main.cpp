// render_sounds OUTDIR [NAME...]: writes each of our sounds (or the named ones) to OUTDIR/NAME.wav,
// 16-bit mono, for listening and for measuring with sox; prints one line per sound with what its
// recipe says it is.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/sound_bank.h"
#include "engine/audio/wav_file.h"


int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: render_sounds OUTDIR [NAME...]\n");
    return 2;
  }
  const std::string dir = argv[1];
  std::vector<std::string> names(argv + 2, argv + argc);
  brio::audio::SoundBank& bank = brio::audio::SoundBank::shared();
  if (names.empty()) {
    for (const auto& r : bank.recipes()) names.push_back(r.name);
  }
  for (const std::string& name : names) {
    const brio::audio::Recipe* recipe = bank.find(name);
    if (!recipe) {
      std::fprintf(stderr, "render_sounds: no sound named \"%s\"\n", name.c_str());
      return 1;
    }
    const std::string path = dir + "/" + name + ".wav";
    if (!brio::audio::writeWav(path, bank.samples(*recipe))) {
      std::fprintf(stderr, "render_sounds: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s %.3f s%s (%s)\n", path.c_str(), recipe->seconds(), recipe->loops ? " loop" : "",
                recipe->summary.c_str());
  }
  return 0;
}
