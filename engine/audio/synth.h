#pragma once
// The building blocks our sounds are made of: tracks to mix into, band-limited oscillators with
// envelopes and a resonant filter, drums, an echo and the final level.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace brio::audio::synth {

constexpr float kPi = 3.14159265358979f;

// Samples to mix into. A looping track wraps what is written past its end onto its start, so
// the tails of the last notes sound under the first ones and the loop point has no seam.
class Track {
 public:
  Track(size_t frames, bool loops) : samples_(frames, 0.0f), loops_(loops) {}
  size_t size() const { return samples_.size(); }
  bool loops() const { return loops_; }
  void add(size_t at, float value) {
    if (at >= samples_.size()) {
      if (!loops_) return;
      at %= samples_.size();
    }
    samples_[at] += value;
  }
  float operator[](size_t at) const { return samples_[at]; }
  float& operator[](size_t at) { return samples_[at]; }
  void mix(const Track& other, float gain);
  std::vector<float>& samples() { return samples_; }

 private:
  std::vector<float> samples_;
  bool loops_;
};

// Seeded white noise in [-1, 1).
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
  }

 private:
  uint32_t state_;
};

// A rounded clip shaped like tanh (within 2 %), without its cost: it runs on every sample.
inline float softClip(float x) {
  if (x <= -3.0f) return -1.0f;
  if (x >= 3.0f) return 1.0f;
  const float x2 = x * x;
  return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

float midiToHz(float midi);
size_t toFrames(double seconds);

// Attack and release are linear and exponential ramps; decay falls towards the sustain level.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.15f;
  float sustain = 0.7f;
  float release = 0.08f;
};

enum class Wave { Sine, Triangle, Saw, Square, Pulse };

struct Instrument {
  Wave wave = Wave::Saw;
  float pulseWidth = 0.25f;   // Pulse only
  float detuneCents = 0;      // a second oscillator this far above the first (0: one oscillator)
  float subLevel = 0;         // a sine an octave below
  float noiseLevel = 0;       // breath or grit through the same filter
  Envelope amp;
  float cutoff = 18000;       // low-pass, Hz
  float cutoffEnv = 0;        // extra cutoff at the note start, Hz
  float cutoffDecay = 0.2f;   // seconds for that extra to fall by e
  float resonance = 0.1f;     // 0 to 0.95
  float fmRatio = 0;          // a sine modulating the phase at this ratio of the note (0: none)
  float fmIndex = 0;          // its depth at the note start, as a modulation index (radians)
  float fmDecay = 0.5f;
  float vibratoCents = 0;
  float vibratoRate = 5.5f;
  float vibratoDelay = 0.15f;
  float slideFrom = 0;        // semitones the note starts away from its pitch, sliding in
  float slideTime = 0.05f;
  float drive = 0;            // soft saturation before the envelope
};

// Adds one note held for `held` seconds (then released) at frame `start`.
void addNote(Track& track, size_t start, float held, float hz, float velocity, const Instrument& instrument,
             uint32_t seed = 1);

enum class Drum { Kick, Snare, ClosedHat, OpenHat, Clap, Tom, Rim, Shaker, Crash };

// `tune` scales the drum's pitch (toms, kicks, rims).
void addDrum(Track& track, size_t start, Drum drum, float gain, float tune, uint32_t seed);

// The trapezoidal state-variable filter, one state for sounds made outside addNote too (sweeps,
// engine). Its low-pass output takes a resonance (0 to 0.95), its band-pass output a Q; the
// coefficients are worked out when the cutoff changes, not per sample.
class Filter {
 public:
  static Filter lowPass(float hz, float resonance = 0.1f);
  static Filter bandPass(float hz, float q);
  // Keeps the mode and the state.
  void setCutoff(float hz, float resonanceOrQ);
  float process(float in);

 private:
  enum class Pass { Low, Band };
  explicit Filter(Pass pass) : pass_(pass) {}
  Pass pass_;
  float k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

// Adds the echoes of `send` to `out`: each repeat `delay` frames after the last, `feedback`
// times as loud. On a looping track the echoes run around the loop.
void addEcho(const Track& send, Track& out, size_t delay, float feedback, float tone = 5000);

// The same a slice at a time: each run() goes through at most `frames` frames. Both tracks must
// outlive it.
class Echo {
 public:
  Echo(const Track& send, Track& out, size_t delay, float feedback, float tone = 5000);
  // True once the echoes are in `out`.
  bool run(size_t frames);

 private:
  const Track& send_;
  Track& out_;
  size_t delay_;
  float feedback_;
  Filter damp_;
  std::vector<float> wet_;
  size_t done_ = 0;   // frames of the laps through `send`, then of the adding to `out`
  size_t total_ = 0;  // frames of the laps
  bool idle_ = false;
};

// Scales to `peak`, rounding off the loudest peaks first so that drums do not set the level; a
// looping track loses its offset first.
std::vector<float> master(Track& track, float peak = 0.89f, float saturation = 1.2f);

// The same in place, a slice at a time: each run() goes through at most `frames` samples.
class Master {
 public:
  Master(Track& track, float peak, float saturation);
  // True once the track is mastered.
  bool run(size_t frames);

 private:
  enum class Stage { Sum, Centre, Peak, Scale, Done };
  std::vector<float>& s_;
  float peak_, saturation_;
  Stage stage_;
  size_t at_ = 0;
  double sum_ = 0;
  float mean_ = 0, loudest_ = 0;
};

// Rounds samples within [-1, 1] to 16 bits, a slice at a time.
class ToPcm {
 public:
  explicit ToPcm(const std::vector<float>& samples) : samples_(samples), pcm_(samples.size()) {}
  bool run(size_t frames);
  std::vector<int16_t> take() { return std::move(pcm_); }

 private:
  const std::vector<float>& samples_;
  std::vector<int16_t> pcm_;
  size_t at_ = 0;
};

}  // namespace brio::audio::synth
