#pragma once
// Mono 16-bit PCM as a RIFF wave file: what the loopback output and the sound tools write.
#include <string>

#include "engine/audio/synthesis.h"

namespace brio::audio {

// False when the file cannot be written.
bool writeWav(const std::string& path, const Pcm& samples, int rate = kSampleRate);

}  // namespace brio::audio
