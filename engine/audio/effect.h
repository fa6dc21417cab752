#pragma once
// One-shot effects, written as a score of notes, drum hits and noise bursts at given times, and
// the bike's engine, a loop of exhaust firings.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/synth.h"
#include "engine/audio/synthesis.h"

namespace brio::audio {

struct ScoreEntry {
  enum class Kind { Notes, Drum, Noise };
  Kind kind = Kind::Notes;
  double at = 0;  // seconds from the start
  float gain = 1;
  uint32_t seed = 1;
  // Notes: struck together, or one after another `every` seconds apart.
  std::vector<float> hz;
  double every = 0;
  float hold = 0.1f;
  synth::Instrument instrument;
  // Drum
  synth::Drum drum = synth::Drum::Kick;
  float tune = 1;
  // Noise: white noise through a resonant low-pass, falling by e every `decay` seconds.
  float seconds = 0.1f;
  float cutoff = 1000;
  float resonance = 0.1f;
  float decay = 0.1f;
};

struct Effect {
  double seconds = 0.5;
  float peak = 0.8f;
  std::vector<ScoreEntry> score;  // added in order

  size_t frames() const { return synth::toFrames(seconds); }
};

// A single-cylinder engine: one firing a cycle, each an exhaust pop ringing in the pipe, a
// little louder or softer than the last, through a muffler; a valve tick sits between firings.
struct EngineLoop {
  struct Ring {
    float hz = 180;
    float gain = 1;
    float decay = 0.005f;
  };
  double firingHz = 60;
  size_t cycles = 120;
  uint32_t seed = 1;
  float strength = 0.8f;           // of the softest firing
  float strengthVariation = 0.2f;  // added at random to each
  size_t popCycles = 2;            // how long a pop sounds
  std::vector<Ring> pipe;
  float popNoise = 0.5f;
  float popNoiseDecay = 0.0015f;
  float valveAt = 0.5f;  // share of the cycle
  double valveSeconds = 0.003;
  float valveGain = 0.06f;
  float valveDecay = 0.0008f;
  float mufflerCutoff = 1100;
  float mufflerResonance = 0.35f;
  float drive = 1.6f;
  float peak = 0.6f;

  size_t period() const { return static_cast<size_t>(kSampleRate / firingHz); }
  size_t frames() const { return period() * cycles; }
};

// Both are short: each is made in one step.
std::unique_ptr<Synthesis> synthesise(Effect effect);
std::unique_ptr<Synthesis> synthesise(EngineLoop engine);

}  // namespace brio::audio
