// The one-shot sounds and the engine loop, each made from notes, drums and filtered noise.
#include <cmath>

#include "engine/audio/sound_bank.h"
#include "engine/audio/song.h"
#include "engine/audio/synth.h"

namespace brio::audio {

namespace {

using synth::Instrument;
using synth::Track;
using synth::Wave;

float hz(const char* note) { return synth::midiToHz(static_cast<float>(noteNumber(note))); }

Recipe effect(std::string name, double seconds, std::function<void(Track&)> draw, float peak = 0.8f) {
  Recipe r;
  r.name = std::move(name);
  r.frames = synth::toFrames(seconds);
  r.render = [frames = r.frames, draw = std::move(draw), peak] {
    Track t(frames, false);
    draw(t);
    // The last 10 ms fade out, so a tail cut by the clip's end does not click.
    const size_t fade = std::min<size_t>(frames, synth::toFrames(0.01));
    for (size_t i = 0; i < fade; ++i) t[frames - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    return synth::master(t, peak, 0.9f);
  };
  return r;
}

size_t at(double seconds) { return synth::toFrames(seconds); }

// A short wooden tick with a bright top: a button press.
void click(Track& t) {
  Instrument tick{.wave = Wave::Sine, .amp = {0.0005f, 0.02f, 0.0f, 0.01f}};
  synth::addNote(t, 0, 0.02f, 1950.0f, 0.8f, tick);
  Instrument body{.wave = Wave::Triangle, .amp = {0.0005f, 0.03f, 0.0f, 0.015f}, .cutoff = 3000};
  synth::addNote(t, 0, 0.03f, 780.0f, 0.6f, body);
  synth::addDrum(t, 0, synth::Drum::Rim, 0.25f, 1.3f, 7);
}

// Two quick rising square notes with a sparkle: the classic pick-up.
void coin(Track& t) {
  Instrument chip{.wave = Wave::Square, .amp = {0.002f, 0.25f, 0.35f, 0.12f}, .cutoff = 7000};
  synth::addNote(t, 0, 0.07f, hz("B5"), 0.7f, chip);
  synth::addNote(t, at(0.075), 0.28f, hz("E6"), 0.8f, chip);
  Instrument bell{.wave = Wave::Sine, .amp = {0.001f, 0.3f, 0.0f, 0.2f}, .fmRatio = 3.5f, .fmIndex = 1.5f,
                  .fmDecay = 0.15f};
  synth::addNote(t, at(0.075), 0.3f, hz("E7"), 0.25f, bell);
}

// A brass fanfare up a major chord, landing on a held chord with a cymbal.
void gameComplete(Track& t) {
  Instrument brass{.wave = Wave::Saw, .detuneCents = 9, .amp = {0.02f, 0.2f, 0.75f, 0.25f}, .cutoff = 1600,
                   .cutoffEnv = 2600, .cutoffDecay = 0.25f, .resonance = 0.2f, .vibratoCents = 18,
                   .vibratoDelay = 0.3f};
  const char* run[] = {"G4", "C5", "E5", "G5"};
  for (int i = 0; i < 4; ++i) synth::addNote(t, at(0.12 * i), 0.1f, hz(run[i]), 0.7f, brass);
  for (const char* n : {"C5", "E5", "G5", "C6"}) synth::addNote(t, at(0.5), 1.1f, hz(n), 0.55f, brass);
  Instrument bass{.wave = Wave::Triangle, .subLevel = 0.5f, .amp = {0.01f, 0.3f, 0.6f, 0.3f}};
  synth::addNote(t, at(0.5), 1.1f, hz("C3"), 0.8f, bass);
  synth::addDrum(t, 0, synth::Drum::Snare, 0.35f, 1, 3);
  synth::addDrum(t, at(0.12), synth::Drum::Snare, 0.35f, 1, 4);
  synth::addDrum(t, at(0.24), synth::Drum::Snare, 0.45f, 1, 5);
  synth::addDrum(t, at(0.36), synth::Drum::Snare, 0.55f, 1, 6);
  synth::addDrum(t, at(0.5), synth::Drum::Kick, 0.9f, 1, 8);
  synth::addDrum(t, at(0.5), synth::Drum::Crash, 0.22f, 1, 9);
}

// A heavy thud with a metallic clank: the bike hits something.
void obstacleHit(Track& t) {
  synth::addDrum(t, 0, synth::Drum::Kick, 1.0f, 0.8f, 11);
  synth::addDrum(t, 0, synth::Drum::Snare, 0.7f, 0.7f, 12);
  Instrument clank{.wave = Wave::Sine, .amp = {0.0005f, 0.12f, 0.0f, 0.1f}, .fmRatio = 1.41f, .fmIndex = 5.0f,
                   .fmDecay = 0.08f};
  synth::addNote(t, at(0.005), 0.12f, 430.0f, 0.45f, clank);
  synth::addNote(t, at(0.02), 0.1f, 910.0f, 0.25f, clank);
  synth::Noise noise(13);
  synth::LowPass rumble;
  rumble.setCutoff(500, 0.3f);
  for (size_t i = 0; i < at(0.35); ++i) {
    float s = static_cast<float>(i) / static_cast<float>(synth::toFrames(1));
    t.add(i, 0.6f * rumble.process(noise.next()) * std::exp(-s / 0.09f));
  }
}

// A falling, wobbling groan over a low hit: the rider is thrown off.
void playerDeath(Track& t) {
  Instrument groan{.wave = Wave::Saw, .amp = {0.01f, 0.4f, 0.6f, 0.25f}, .cutoff = 900, .cutoffEnv = 1800,
                   .cutoffDecay = 0.5f, .resonance = 0.45f, .vibratoCents = 60, .vibratoRate = 7,
                   .vibratoDelay = 0.05f, .slideFrom = 24, .slideTime = 0.35f, .drive = 0.5f};
  synth::addNote(t, 0, 0.9f, hz("A2"), 0.8f, groan);
  synth::addDrum(t, 0, synth::Drum::Tom, 0.8f, 0.7f, 21);
  synth::addDrum(t, at(0.05), synth::Drum::Kick, 0.6f, 0.7f, 22);
}

// Four sad falling notes, the last one held and shaking.
void gameOver(Track& t) {
  Instrument horn{.wave = Wave::Saw, .detuneCents = 6, .amp = {0.03f, 0.2f, 0.8f, 0.2f}, .cutoff = 1100,
                  .cutoffEnv = 900, .cutoffDecay = 0.2f, .resonance = 0.25f, .vibratoCents = 35,
                  .vibratoRate = 5, .vibratoDelay = 0.2f};
  const char* fall[] = {"G4", "F#4", "F4"};
  for (int i = 0; i < 3; ++i) synth::addNote(t, at(0.45 * i), 0.38f, hz(fall[i]), 0.7f, horn);
  synth::addNote(t, at(1.35), 1.1f, hz("E4"), 0.75f, horn);
  Instrument pad{.wave = Wave::Triangle, .amp = {0.2f, 0.5f, 0.6f, 0.5f}, .cutoff = 1200};
  for (const char* n : {"C3", "G3"}) synth::addNote(t, at(1.35), 1.0f, hz(n), 0.35f, pad);
}

// Bells climbing to the octave with a shimmer: the results screen opens.
void gameEnd(Track& t) {
  Instrument bell{.wave = Wave::Sine, .amp = {0.001f, 0.6f, 0.0f, 0.5f}, .fmRatio = 3.5f, .fmIndex = 3.0f,
                  .fmDecay = 0.4f};
  const char* up[] = {"E5", "G#5", "B5", "E6"};
  for (int i = 0; i < 4; ++i) synth::addNote(t, at(0.14 * i), 0.5f, hz(up[i]), 0.6f, bell);
  Instrument pad{.wave = Wave::Saw, .detuneCents = 12, .amp = {0.15f, 0.5f, 0.5f, 0.5f}, .cutoff = 2200};
  for (const char* n : {"E4", "G#4", "B4"}) synth::addNote(t, at(0.56), 0.7f, hz(n), 0.25f, pad);
  synth::addDrum(t, at(0.56), synth::Drum::Crash, 0.12f, 1, 31);
}

// A single-cylinder four-stroke: one firing a cycle, 60 a second at pitch 1 (a fast idle, a
// working rev at 1.2). Each firing is an exhaust pop ringing in the pipe, a little louder or
// softer than the last, through a muffler; valve ticks sit between firings.
constexpr double kFiringHz = 60;
constexpr size_t kEngineCycles = 120;

std::vector<float> engine() {
  const size_t period = static_cast<size_t>(kSampleRate / kFiringHz);
  const size_t frames = period * kEngineCycles;
  Track pulses(frames, true);
  synth::Noise noise(41);
  for (size_t c = 0; c < kEngineCycles; ++c) {
    const float strength = 0.8f + 0.2f * (noise.next() * 0.5f + 0.5f);
    const size_t start = c * period;
    for (size_t i = 0; i < period * 2; ++i) {
      const float s = static_cast<float>(i) / kSampleRate;
      float pop = std::sin(2 * synth::kPi * 180.0f * s) * std::exp(-s / 0.005f) +
                  0.8f * std::sin(2 * synth::kPi * kFiringHz * s) * std::exp(-s / 0.012f) +
                  0.5f * noise.next() * std::exp(-s / 0.0015f);
      pulses.add(start + i, strength * pop);
    }
    for (size_t i = 0; i < period / 6; ++i) {
      const float s = static_cast<float>(i) / kSampleRate;
      pulses.add(start + period / 2 + i, 0.06f * noise.next() * std::exp(-s / 0.0008f));
    }
  }
  // Two laps through the filters, keeping the second, so that the loop point has settled.
  synth::LowPass muffler;
  muffler.setCutoff(1100, 0.35f);
  Track out(frames, true);
  for (size_t lap = 0; lap < 2; ++lap) {
    for (size_t i = 0; i < frames; ++i) {
      float v = muffler.process(pulses[i]);
      if (lap == 1) out[i] = synth::softClip(1.6f * v);
    }
  }
  return synth::master(out, 0.6f, 1.0f);
}

}  // namespace

std::vector<Recipe> effectRecipes() {
  std::vector<Recipe> r;
  r.push_back(effect("Click", 0.09, click, 0.7f));
  r.push_back(effect("Coin", 0.6, coin, 0.7f));
  r.push_back(effect("GameComplete", 2.1, gameComplete));
  r.push_back(effect("ObstacleHit", 0.55, obstacleHit, 0.85f));
  r.push_back(effect("PlayerDeath", 1.4, playerDeath));
  r.push_back(effect("GameOver", 2.7, gameOver));
  r.push_back(effect("GameEnd", 1.9, gameEnd));
  Recipe e;
  e.name = "EngineSound";
  e.frames = static_cast<size_t>(kSampleRate / kFiringHz) * kEngineCycles;
  e.loops = true;
  e.render = engine;
  r.push_back(std::move(e));
  return r;
}

}  // namespace brio::audio
