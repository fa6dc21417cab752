/*
 * Computes notes and drum hits sample by sample, adds them to a Track, and finishes tracks with
 * echo, level and conversion to 16 bits. Oscillator phases are counted in turns, from 0 up to 1,
 * and envelopes are mostly exponential decays. Echo, Master and ToPcm work in slices: run(frames)
 * spends its budget, keeps its place in members and returns true once finished. addEcho() and
 * master() drive the same classes to the end in one call. ToPcm cuts off what exceeds full scale,
 * so the level has to be set before it runs.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synthesis.h"

namespace brio::audio::synth {

namespace {
constexpr float kRate = static_cast<float>(kSampleRate);
constexpr size_t kBlock = 16;  // frames between updates of pitch, cutoff and modulation depth

// std::floor is a library call on the baseline instruction set; phases are small enough for this.
float fastFloor(float x) {
  // The cast cuts towards zero, so negative fractions need one less: -0.25 becomes 0, then -1. The
  // value must fit an int32.
  const float t = static_cast<float>(static_cast<int32_t>(x));
  return x < t ? t - 1.0f : t;
}

// A close parabolic sine; the music needs millions of them.
float fastSin(float turns) {
  // Takes turns, not radians, and wraps them first. For 0.25, y is 2 - 1 = 1, and the correction
  // on the last line leaves 1 as it is.
  float x = turns - fastFloor(turns + 0.5f);  // [-0.5, 0.5)
  float y = 8.0f * x - 16.0f * x * std::fabs(x);
  return 0.225f * (y * std::fabs(y) - y) + y;
}

// Correction that rounds off a jump at the phase wrap over one frame on either side, to reduce
// aliasing. It is -1 at t = 0, rises to 0 at t = dt, and goes from 0 at 1 - dt to +1 just before
// the wrap. A saw at phase 0 thus gives -1 + 1 = 0, the middle of its jump.
float polyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

float oscillator(Wave wave, float phase, float dt, float pulseWidth) {
  switch (wave) {
    case Wave::Sine: return fastSin(phase);
    case Wave::Triangle: return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
    case Wave::Saw: return 2.0f * phase - 1.0f - polyBlep(phase, dt);
    case Wave::Square: pulseWidth = 0.5f; [[fallthrough]];
    case Wave::Pulse: {
      // Shifts the falling edge at pulseWidth to phase 0, so that polyBlep can round it too. The
      // mean taken off below is -0.5 for a width of 0.25: a quarter at +1, the rest at -1.
      float shifted = phase + 1.0f - pulseWidth;
      shifted -= fastFloor(shifted);
      // Less the wave's mean, so that a narrow pulse carries no offset.
      return (phase < pulseWidth ? 1.0f : -1.0f) + polyBlep(phase, dt) - polyBlep(shifted, dt) -
             (2.0f * pulseWidth - 1.0f);
    }
  }
  return 0.0f;
}

// Soft clipping that keeps a full-scale input at full scale; `norm` is 1 / softClip(1 + drive).
float saturate(float x, float drive, float norm) {
  if (drive <= 0) return x;
  return softClip(x * (1.0f + drive)) * norm;
}

// Works out the norm on each call; addNote() computes it once, as its drive is fixed for the note.
float saturate(float x, float drive) { return saturate(x, drive, 1.0f / softClip(1.0f + drive)); }

float advance(float phase, float dt) {
  phase += dt;
  // Subtracts the floor rather than 1, so a step of more than a whole turn still lands below 1.
  return phase >= 1.0f ? phase - fastFloor(phase) : phase;
}

// Factor that, applied once a frame, brings a level to 1/e (about 0.37) after `seconds`. The lower
// bound keeps a time of zero from dividing by zero.
float decayPerFrame(float seconds) { return std::exp(-1.0f / (std::max(seconds, 1e-4f) * kRate)); }
}  // namespace

void Track::mix(const Track& other, float gain) {
  // Frames of the longer track beyond the shorter one's end are left out.
  size_t n = std::min(size(), other.size());
  for (size_t i = 0; i < n; ++i) samples_[i] += other.samples_[i] * gain;
}

float midiToHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

// Negative times give 0, as casting them to size_t would give a huge count.
size_t toFrames(double seconds) { return seconds <= 0 ? 0 : static_cast<size_t>(std::llround(seconds * kSampleRate)); }

Filter Filter::lowPass(float hz, float resonance) {
  Filter f(Pass::Low);
  f.setCutoff(hz, resonance);
  return f;
}

Filter Filter::bandPass(float hz, float q) {
  Filter f(Pass::Band);
  f.setCutoff(hz, q);
  return f;
}

void Filter::setCutoff(float hz, float resonanceOrQ) {
  // The clamp keeps tan() away from its pole at half the sample rate. Only coefficients change
  // here, not the state in ic1_ and ic2_, so the cutoff can move while a sound runs.
  const float g = std::tan(kPi * std::clamp(hz, 20.0f, 0.45f * kRate) / kRate);
  // k_ is the damping: resonance 0 gives 2, and the limit of 0.95 gives 0.1, so it never reaches
  // zero. For a band pass it is 1/Q.
  k_ = pass_ == Pass::Low ? 2.0f - 2.0f * std::clamp(resonanceOrQ, 0.0f, 0.95f) : 1.0f / std::max(resonanceOrQ, 0.1f);
  a1_ = 1.0f / (1.0f + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

float Filter::process(float in) {
  const float v3 = in - ic2_;
  const float v1 = a1_ * ic1_ + a2_ * v3;
  const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0f * v1 - ic1_;
  ic2_ = 2.0f * v2 - ic2_;
  // v2 is the low-pass output and v1 the band-pass one; multiplying by k_ makes the gain at the
  // band's centre 1 whatever the Q.
  return pass_ == Pass::Low ? v2 : v1 * k_;
}

void addNote(Track& track, size_t start, float held, float hz, float velocity, const Instrument& in, uint32_t seed) {
  const size_t heldFrames = std::max<size_t>(toFrames(held), 1);
  // The release time is a time constant, so seven of them bring a full level down to about 0.0009
  // before the note is cut.
  const size_t total = heldFrames + toFrames(in.amp.release * 7.0f);
  // An attack shorter than one frame becomes a single step to full level.
  const float attackStep = 1.0f / std::max(in.amp.attack * kRate, 1.0f);
  const float decayMul = decayPerFrame(in.amp.decay);
  const float releaseMul = decayPerFrame(in.amp.release);
  // Cutoff and FM depth change once per block, so the per-frame factor is raised to the block
  // length to keep the decay time the same.
  const float blockCutoffMul = std::pow(decayPerFrame(in.cutoffDecay), static_cast<float>(kBlock));
  const float blockFmMul = std::pow(decayPerFrame(in.fmDecay), static_cast<float>(kBlock));
  const float detune = std::exp2(in.detuneCents / 1200.0f);
  const float driveNorm = 1.0f / softClip(1.0f + in.drive);

  Noise noise(seed);
  Filter filter = Filter::lowPass(1000.0f);
  // `excess` is the part of the level above sustain. With sustain 0.6 it starts at 0.4; after one
  // decay time it is about 0.15 and the level 0.75.
  float level = 0, excess = 1.0f - in.amp.sustain;
  bool attacking = true;
  float phase = 0, phase2 = 0.37f, subPhase = 0, modPhase = 0;
  float cutoffExtra = in.cutoffEnv, fmIndex = in.fmIndex;
  float dt = hz / kRate;
  for (size_t n = 0; n < total; ++n) {
    if (n % kBlock == 0) {
      float t = static_cast<float>(n) / kRate;
      // The pitch starts slideFrom semitones off and closes in on the note: from -12 it is at
      // about -4.4 after slideTime.
      float semis = in.slideFrom != 0 ? in.slideFrom * std::exp(-t / std::max(in.slideTime, 1e-3f)) : 0.0f;
      if (in.vibratoCents > 0 && t > in.vibratoDelay) {
        // Vibrato fades in over a quarter of a second after its delay; dividing by 100 turns cents
        // into semitones.
        float depth = std::min(1.0f, (t - in.vibratoDelay) / 0.25f) * in.vibratoCents / 100.0f;
        semis += depth * fastSin(in.vibratoRate * t);
      }
      dt = hz * std::exp2(semis / 12.0f) / kRate;
      filter.setCutoff(in.cutoff + cutoffExtra, in.resonance);
      cutoffExtra *= blockCutoffMul;
      fmIndex *= blockFmMul;
    }
    if (n < heldFrames) {
      if (attacking) {
        level += attackStep;
        if (level >= 1.0f) {
          level = 1.0f;
          attacking = false;
        }
      } else {
        excess *= decayMul;
        level = in.amp.sustain + excess;
      }
    } else {
      // Falls from wherever the level stands, so a note let go during its attack does not jump.
      level *= releaseMul;
      if (level < 1e-4f) break;  // -80 dB: the rest of the tail is not heard
    }

    float fm = 0;
    if (in.fmRatio > 0) {
      fm = fmIndex * (1.0f / (2.0f * kPi)) * fastSin(modPhase);  // the index is in radians, the phase in turns
      modPhase = advance(modPhase, dt * in.fmRatio);
    }
    // FM shifts only the point where the wave is read, while `phase` advances steadily. The sum
    // can leave the range 0 to 1, which polyBlep relies on, so it is wrapped.
    float p = phase + fm;
    p -= fastFloor(p);
    float s = oscillator(in.wave, p, dt, in.pulseWidth);
    if (in.detuneCents != 0) {
      s = 0.5f * (s + oscillator(in.wave, phase2, dt * detune, in.pulseWidth));
      phase2 = advance(phase2, dt * detune);
    }
    if (in.subLevel > 0) {
      s += in.subLevel * fastSin(subPhase);
      subPhase = advance(subPhase, dt * 0.5f);
    }
    if (in.noiseLevel > 0) s += in.noiseLevel * noise.next();
    phase = advance(phase, dt);
    // Drive comes before the filter, so the cutoff also tames the harmonics it adds. The envelope
    // comes last, so the amount of distortion does not change as the note fades.
    float out = filter.process(saturate(s, in.drive, driveNorm));
    track.add(start + n, out * level * velocity);
  }
}

// Length and envelopes are fixed per drum. `tune` scales the pitch of kick, snare, tom and rim;
// the others are filtered noise and ignore it.
void addDrum(Track& track, size_t start, Drum drum, float gain, float tune, uint32_t seed) {
  Noise noise(seed);
  Filter low = Filter::lowPass(1000.0f);
  Filter band = Filter::bandPass(1000.0f, 1.0f);
  float seconds = 0.5f;
  // Filters are set once before the loop, as they carry state from frame to frame.
  switch (drum) {
    case Drum::Kick: seconds = 0.5f; break;
    case Drum::Snare: seconds = 0.35f; band.setCutoff(2400.0f, 0.8f); low.setCutoff(9000.0f, 0.1f); break;
    case Drum::ClosedHat: seconds = 0.12f; low.setCutoff(6500.0f, 0.1f); break;
    case Drum::OpenHat: seconds = 0.7f; low.setCutoff(6500.0f, 0.1f); break;
    case Drum::Clap: seconds = 0.4f; band.setCutoff(1300.0f, 1.4f); break;
    case Drum::Tom: seconds = 0.7f; break;
    case Drum::Rim: seconds = 0.09f; band.setCutoff(2000.0f, 2.0f); break;
    case Drum::Shaker: seconds = 0.14f; band.setCutoff(6500.0f, 1.2f); break;
    case Drum::Crash: seconds = 2.6f; band.setCutoff(5200.0f, 0.5f); low.setCutoff(4000.0f, 0.1f); break;
  }
  const size_t frames = toFrames(seconds);
  float phase = 0, phase2 = 0;
  for (size_t n = 0; n < frames; ++n) {
    const float t = static_cast<float>(n) / kRate;
    float s = 0;
    switch (drum) {
      case Drum::Kick: {
        // At tune 1 the pitch drops from 171 Hz towards 46 Hz. The phase is accumulated, so the
        // changing pitch makes no jumps, and the 1.5 ms ramp below softens the start.
        float hz = tune * (46.0f + 125.0f * std::exp(-t / 0.032f));
        float body = fastSin(phase) * std::exp(-t / 0.26f) * std::min(1.0f, t / 0.0015f);
        phase = advance(phase, hz / kRate);
        s = saturate(1.3f * body, 0.8f) + 0.35f * noise.next() * std::exp(-t / 0.0025f);
        break;
      }
      case Drum::Snare: {
        float hz = tune * (175.0f + 40.0f * std::exp(-t / 0.02f));
        float tone = fastSin(phase) * std::exp(-t / 0.06f);
        phase = advance(phase, hz / kRate);
        float w = noise.next();
        float rattle = low.process(0.55f * band.process(w) + 0.45f * w) * std::exp(-t / 0.11f);
        s = 0.55f * tone + 0.8f * rattle;
        break;
      }
      case Drum::ClosedHat:
      case Drum::OpenHat: {
        float w = noise.next();
        // Noise less its low-passed part leaves the highs.
        float high = w - low.process(w);
        float decay = drum == Drum::ClosedHat ? 0.028f : 0.2f;
        s = 0.7f * high * std::exp(-t / decay);
        break;
      }
      case Drum::Clap: {
        float env = 0;
        // Three bursts of 10 ms each, then from 31 ms one longer tail starting at 0.8.
        for (float burst : {0.0f, 0.010f, 0.021f}) {
          if (t >= burst && t < burst + 0.010f) env = std::max(env, std::exp(-(t - burst) / 0.0035f));
        }
        if (t >= 0.031f) env = std::max(env, 0.8f * std::exp(-(t - 0.031f) / 0.09f));
        s = 1.4f * band.process(noise.next()) * env;
        break;
      }
      case Drum::Tom: {
        float hz = tune * 105.0f * (0.82f + 0.18f * std::exp(-t / 0.08f));
        s = fastSin(phase) * std::exp(-t / 0.2f) * std::min(1.0f, t / 0.002f) + 0.08f * noise.next() * std::exp(-t / 0.01f);
        phase = advance(phase, hz / kRate);
        break;
      }
      case Drum::Rim: {
        float env = std::exp(-t / 0.011f);
        s = (0.6f * fastSin(phase) + 0.4f * (4.0f * std::fabs(phase2 - 0.5f) - 1.0f)) * env + 0.5f * band.process(noise.next()) * env;
        phase = advance(phase, tune * 1750.0f / kRate);
        phase2 = advance(phase2, tune * 830.0f / kRate);
        break;
      }
      case Drum::Shaker: {
        float env = std::min(1.0f, t / 0.012f) * std::exp(-t / 0.045f);
        s = 0.9f * band.process(noise.next()) * env;
        break;
      }
      case Drum::Crash: {
        float w = noise.next();
        s = (0.5f * band.process(w) + 0.4f * (w - low.process(w))) * std::exp(-t / 0.75f) * std::min(1.0f, t / 0.003f);
        break;
      }
    }
    track.add(start + n, s * gain);
  }
}

void addEcho(const Track& send, Track& out, size_t delay, float feedback, float tone) {
  Echo echo(send, out, delay, feedback, tone);
  while (!echo.run(send.size() + 1)) {
  }
}

Echo::Echo(const Track& send, Track& out, size_t delay, float feedback, float tone)
    : send_(send), out_(out), delay_(delay), feedback_(feedback), damp_(Filter::lowPass(tone, 0.0f)) {
  const size_t n = send.size();
  // A delay of zero, or of a whole loop, would make a frame read itself; a longer one would take
  // the index in run() below zero. An empty send would divide by zero there.
  idle_ = delay == 0 || n == 0 || (send.loops() && delay >= n);
  if (idle_) return;
  wet_.assign(n, 0.0f);
  // A looping track takes two laps, so that the echoes crossing the loop point have settled.
  total_ = (send.loops() ? 2 : 1) * n;
}

// done_ counts through two phases: filling wet_ for total_ frames, then adding its n frames to the
// output. A loop of 1000 frames fills during 0 to 1999 and adds during 2000 to 2999, so the output
// is untouched until the echo is complete.
bool Echo::run(size_t frames) {
  if (idle_) return true;
  const size_t n = send_.size();
  for (; frames > 0 && done_ < total_; --frames, ++done_) {
    const size_t at = done_ % n;
    size_t from;
    if (send_.loops()) {
      // Adding n first keeps the unsigned value from wrapping: with n 1000 and delay 300, frame
      // 100 reads frame 800, which holds an echo only on the second lap.
      from = (at + n - delay_) % n;
    } else if (at >= delay_) {
      from = at - delay_;
    } else {
      continue;
    }
    // Reading wet_ back feeds the echo into itself. With feedback 0.35 the repeats come at about
    // 0.35 and 0.12 before damping, each duller for another pass through the filter.
    wet_[at] = feedback_ * damp_.process(send_[from] + wet_[from]);
  }
  for (; frames > 0 && done_ < total_ + n; --frames, ++done_) out_[done_ - total_] += wet_[done_ - total_];
  return done_ == total_ + n;
}

std::vector<float> master(Track& track, float peak, float saturation) {
  Master m(track, peak, saturation);
  // The extra 1 matters for an empty track: with a budget of 0, run() would never leave its first
  // stage and this loop would not end.
  while (!m.run(track.size() + 1)) {
  }
  return track.samples();
}

Master::Master(Track& track, float peak, float saturation)
    : s_(track.samples()), peak_(peak), saturation_(saturation),
      stage_(track.loops() && !track.samples().empty() ? Stage::Sum : Stage::Peak) {}

// Each stage passes over the whole track and the budget carries on into the next, so a loop costs
// four times its length and other tracks twice.
bool Master::run(size_t frames) {
  const size_t n = s_.size();
  while (frames > 0 && stage_ != Stage::Done) {
    const size_t end = std::min(n, at_ + frames);
    frames -= end - at_;
    switch (stage_) {
      // A loop repeats, so its mean is an exact offset to take away.
      case Stage::Sum:
        for (; at_ < end; ++at_) sum_ += s_[at_];
        if (at_ == n) mean_ = static_cast<float>(sum_ / static_cast<double>(n));
        break;
      case Stage::Centre:
        for (; at_ < end; ++at_) s_[at_] -= mean_;
        break;
      case Stage::Peak:
        for (; at_ < end; ++at_) loudest_ = std::max(loudest_, std::fabs(s_[at_]));
        break;
      case Stage::Scale: {
        // The loudest sample is scaled to 1 before clipping, and norm then puts it exactly at
        // peak_. Higher saturation brings quieter samples closer to it.
        const float in = 1.0f / loudest_, norm = peak_ / softClip(saturation_);
        for (; at_ < end; ++at_) s_[at_] = softClip(saturation_ * s_[at_] * in) * norm;
        break;
      }
      case Stage::Done: break;
    }
    if (at_ == n) {
      at_ = 0;
      // Relies on Stage being declared in running order: Sum, Centre, Peak, Scale, Done.
      stage_ = static_cast<Stage>(static_cast<int>(stage_) + 1);
      // Silence skips Scale, which would divide by zero.
      if (stage_ == Stage::Scale && loudest_ <= 0) stage_ = Stage::Done;
    }
  }
  return stage_ == Stage::Done;
}

bool ToPcm::run(size_t frames) {
  const size_t end = std::min(samples_.size(), at_ + frames);
  for (; at_ < end; ++at_) {
    // Without the clamp, a sample of 1.2 would become 39320, too large for 16 bits.
    pcm_[at_] = static_cast<int16_t>(std::lround(std::clamp(samples_[at_], -1.0f, 1.0f) * 32767.0f));
  }
  return at_ == samples_.size();
}

}  // namespace brio::audio::synth
