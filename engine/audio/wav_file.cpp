/*
 * Builds the whole RIFF wave image in memory, a 44-byte header and then the samples lowest byte
 * first, and writes it to disk in one call.
 */
#include "engine/audio/wav_file.h"

#include <fstream>

#include "platform/bytes.h"

namespace brio::audio {

bool writeWav(const std::string& path, const Pcm& samples, int rate) {
  const auto data = static_cast<uint32_t>(samples.size() * 2);
  ByteWriter w;
  w.bytes() = "RIFF";
  // The RIFF size leaves out its own first 8 bytes, so it is 36 more than the samples take.
  w.fixed(36 + data, 4);
  w.bytes() += "WAVEfmt ";
  w.fixed(16, 4);
  w.fixed(1, 2);  // PCM
  w.fixed(1, 2);  // mono
  w.fixed(static_cast<uint32_t>(rate), 4);
  w.fixed(static_cast<uint32_t>(rate) * 2, 4);
  w.fixed(2, 2);
  w.fixed(16, 2);
  w.bytes() += "data";
  w.fixed(data, 4);
  for (int16_t s : samples) w.fixed(static_cast<uint16_t>(s), 2);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(w.bytes().data(), static_cast<std::streamsize>(w.bytes().size()));
  return static_cast<bool>(out);
}

}  // namespace brio::audio
