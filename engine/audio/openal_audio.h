#pragma once
// The audio service on OpenAL Soft: the default output device, one OpenAL source per audio
// source for its own clip and a fixed set of voices shared by every source's one-shots.
#include <memory>
#include <string>

#include "engine/audio/sound_bank.h"
#include "platform/audio.h"
#include "platform/time.h"

namespace brio {

// Opens the default output device. Without one it logs one line and gives null: the game then
// runs without an audio service, silently.
//
// Clips come from `bank`. Short sounds are made at frame ends after they are loaded, a slice of
// each frame's time while no song is awaited, or at once when one is played first; a song is
// made only when a source first plays it, a slice at the end of each frame: the service is also a
// WorldSystem (the app adds it to the world's systems), and the source sounds, and counts as
// playing, from the request on. Without frames a song never starts.
std::unique_ptr<Audio> openOpenAlAudio(audio::SoundBank& bank = audio::SoundBank::shared());

// The same on OpenAL Soft's loopback device (ALC_SOFT_loopback), for tests: nothing sounds out
// loud; each frame end mixes the frame's length of `time`'s real clock, mono 16-bit, and a song a
// source waits for is made a fixed number of steps a second of that clock, so what is heard
// follows the frames and never the wall clock. The sound is written to `wavPath` as a wave file
// when the service closes (kept nowhere when it is empty).
std::unique_ptr<Audio> openOpenAlLoopback(const Time& time, const std::string& wavPath,
                                          audio::SoundBank& bank = audio::SoundBank::shared());

}  // namespace brio
