#pragma once
// The audio service on OpenAL Soft: the default output device, one OpenAL source per audio
// source for its own clip and a fixed set of voices shared by every source's one-shots.
#include <memory>

#include "platform/audio.h"

namespace brio {

// Opens the default output device. Without one it logs one line and gives null: the game then
// runs without an audio service, silently.
std::unique_ptr<Audio> openOpenAlAudio();

}  // namespace brio
