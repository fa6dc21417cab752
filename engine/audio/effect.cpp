/*
 * Turns the data of an effect or an engine loop into finished 16-bit samples, deferred until the
 * returned Synthesis is stepped. Each synthesise overload packs its description into a OneStep,
 * whose single step runs the matching render and converts the floats to PCM for take to hand over.
 * An effect is drawn entry by entry into one track, while the engine is built as raw pulses first
 * and then filtered into a second track.
 */
#include "engine/audio/effect.h"

#include <cmath>
#include <functional>

namespace brio::audio {

namespace {

using synth::Track;

// Makes its samples in its first step.
class OneStep final : public Synthesis {
 public:
  explicit OneStep(std::function<std::vector<float>()> make) : make_(std::move(make)) {}
  bool step() override {
    std::vector<float> samples = make_();
    synth::ToPcm pcm(samples);
    pcm.run(samples.size());
    pcm_ = pcm.take();
    return true;
  }
  // Moves the samples out, so it gives them once and only after step has run.
  Pcm take() override { return std::move(pcm_); }

 private:
  std::function<std::vector<float>()> make_;
  Pcm pcm_;
};

void play(Track& t, const ScoreEntry& e) {
  const float rate = static_cast<float>(kSampleRate);
  switch (e.kind) {
    case ScoreEntry::Kind::Notes:
      for (size_t i = 0; i < e.hz.size(); ++i) {
        // With at 0.5 and every 0.12 the third note starts at 0.74 s; with every at 0 they all
        // start together as a chord.
        synth::addNote(t, synth::toFrames(e.at + e.every * static_cast<double>(i)), e.hold, e.hz[i], e.gain,
                       e.instrument, e.seed);
      }
      break;
    case ScoreEntry::Kind::Drum: synth::addDrum(t, synth::toFrames(e.at), e.drum, e.gain, e.tune, e.seed); break;
    case ScoreEntry::Kind::Noise: {
      // Generator and filter are new for each entry, so a burst depends on its own seed and
      // settings, not on what was drawn before it.
      synth::Noise noise(e.seed);
      synth::Filter filter = synth::Filter::lowPass(e.cutoff, e.resonance);
      const size_t start = synth::toFrames(e.at);
      for (size_t i = 0; i < synth::toFrames(e.seconds); ++i) {
        const float s = static_cast<float>(i) / rate;
        t.add(start + i, e.gain * filter.process(noise.next()) * std::exp(-s / e.decay));
      }
      break;
    }
  }
}

std::vector<float> render(const Effect& effect) {
  const size_t frames = effect.frames();
  Track t(frames, false);
  for (const ScoreEntry& e : effect.score) play(t, e);
  // The last 10 ms fade out, so a tail cut by the clip's end does not click.
  const size_t fade = std::min<size_t>(frames, synth::toFrames(0.01));
  // The last sample is multiplied by 0 and earlier ones by steadily more; an empty clip gives a
  // fade of 0 and skips the division.
  for (size_t i = 0; i < fade; ++i) t[frames - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  return synth::master(t, effect.peak, 0.9f);
}

std::vector<float> render(const EngineLoop& e) {
  const float rate = static_cast<float>(kSampleRate);
  // A whole number of frames, so every firing starts exactly one period after the last and the
  // loop holds complete cycles.
  const size_t period = e.period();
  const size_t frames = e.frames();
  Track pulses(frames, true);
  // One generator feeds strengths, pops and valve ticks in turn, so changing the length of any of
  // them alters all the later noise.
  synth::Noise noise(e.seed);
  for (size_t c = 0; c < e.cycles; ++c) {
    // A draw of 0 gives the middle strength: 0.8 + 0.2 * 0.5 = 0.9 with the defaults.
    const float strength = e.strength + e.strengthVariation * (noise.next() * 0.5f + 0.5f);
    const size_t start = c * period;
    // With popCycles at 2 a pop rings on under the next firing, and the last one adds at indices
    // beyond frames.
    for (size_t i = 0; i < period * e.popCycles; ++i) {
      const float s = static_cast<float>(i) / rate;
      float pop = 0;
      for (const EngineLoop::Ring& ring : e.pipe) {
        pop += ring.gain * std::sin(2 * synth::kPi * ring.hz * s) * std::exp(-s / ring.decay);
      }
      pop += e.popNoise * noise.next() * std::exp(-s / e.popNoiseDecay);
      pulses.add(start + i, strength * pop);
    }
    const size_t valve = static_cast<size_t>(static_cast<float>(period) * e.valveAt);
    for (size_t i = 0; i < synth::toFrames(e.valveSeconds); ++i) {
      const float s = static_cast<float>(i) / rate;
      pulses.add(start + valve + i, e.valveGain * noise.next() * std::exp(-s / e.valveDecay));
    }
  }
  // Two laps through the filters, keeping the second, so that the loop point has settled.
  synth::Filter muffler = synth::Filter::lowPass(e.mufflerCutoff, e.mufflerResonance);
  // Kept apart from pulses because the second lap must read the same unfiltered input as the
  // first.
  Track out(frames, true);
  for (size_t lap = 0; lap < 2; ++lap) {
    for (size_t i = 0; i < frames; ++i) {
      float v = muffler.process(pulses[i]);
      if (lap == 1) out[i] = synth::softClip(e.drive * v);
    }
  }
  return synth::master(out, e.peak, 1.0f);
}

}  // namespace

std::unique_ptr<Synthesis> synthesise(Effect effect) {
  // The closure owns the effect, so the caller need not keep it alive until the step.
  return std::make_unique<OneStep>([effect = std::move(effect)] { return render(effect); });
}

std::unique_ptr<Synthesis> synthesise(EngineLoop engine) {
  return std::make_unique<OneStep>([engine = std::move(engine)] { return render(engine); });
}

}  // namespace brio::audio
