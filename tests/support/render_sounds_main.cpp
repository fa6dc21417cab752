// render_sounds OUTDIR [NAME...]: writes each of our sounds (or the named ones) to OUTDIR/NAME.wav,
// 16-bit mono, for listening and for measuring with sox; prints one line per sound with what its
// recipe says it is.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/sound_bank.h"

namespace {

void put(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

bool writeWav(const std::string& path, const brio::audio::Pcm& pcm) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const uint32_t data = static_cast<uint32_t>(pcm.size() * 2);
  out.write("RIFF", 4);
  put(out, 36 + data, 4);
  out.write("WAVEfmt ", 8);
  put(out, 16, 4);
  put(out, 1, 2);  // PCM
  put(out, 1, 2);  // mono
  put(out, brio::audio::kSampleRate, 4);
  put(out, brio::audio::kSampleRate * 2, 4);
  put(out, 2, 2);
  put(out, 16, 2);
  out.write("data", 4);
  put(out, data, 4);
  for (int16_t s : pcm) put(out, static_cast<uint16_t>(s), 2);
  return static_cast<bool>(out);
}

}  // namespace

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
    if (!writeWav(path, bank.samples(*recipe))) {
      std::fprintf(stderr, "render_sounds: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s %.3f s%s (%s)\n", path.c_str(), recipe->seconds(), recipe->loops ? " loop" : "",
                recipe->summary.c_str());
  }
  return 0;
}
