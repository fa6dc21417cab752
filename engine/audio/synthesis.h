#pragma once
// A sound being made from its recipe, one step at a time, so that a long one (a song takes a
// few hundred milliseconds) can be spread over frames instead of holding one up.
#include <cstdint>
#include <vector>

namespace brio::audio {

constexpr int kSampleRate = 44100;

// Mono 16-bit samples at kSampleRate.
using Pcm = std::vector<int16_t>;

class Synthesis {
 public:
  virtual ~Synthesis() = default;
  // Does the next step, on the order of a millisecond of work; true once the sound is complete.
  virtual bool step() = 0;
  // The complete sound; called once, after step() has said true.
  virtual Pcm take() = 0;
};

}  // namespace brio::audio
