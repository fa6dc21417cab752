#pragma once
// The audio service on OpenAL Soft: the default output device, one OpenAL source per audio
// source for its own clip and a fixed set of voices shared by every source's one-shots.
#include <memory>

#include "engine/audio/sound_bank.h"
#include "platform/audio.h"

namespace brio {

// Opens the default output device. Without one it logs one line and gives null: the game then
// runs without an audio service, silently.
//
// Clips come from `bank`. Short sounds are made when loaded; a song is made only when a source
// first plays it, a slice at the end of each frame: the service is also a WorldSystem (the app
// adds it to the world's systems), and the source sounds, and counts as playing, from the
// request on. Without frames a song never starts.
std::unique_ptr<Audio> openOpenAlAudio(audio::SoundBank& bank = audio::SoundBank::shared());

}  // namespace brio
