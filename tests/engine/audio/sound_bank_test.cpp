// Our own sounds: every name the game asks for is there and of the right kind, each renders to
// its length at a healthy level, music loops are long and join without a click, and no two
// tracks are the same music.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/sound_bank.h"
#include "engine/audio/song.h"

namespace brio {
namespace {

using audio::Pcm;
using audio::Recipe;
using audio::SoundBank;

const std::vector<std::string> kOneShots = {"Click",  "GameComplete", "ObstacleHit", "PlayerDeath",
                                            "GameOver", "GameEnd",    "Coin"};
const std::vector<std::string> kMusic = {"AirportLevel", "ForestLevel", "WaterLevel", "SkyLevel",  "MainMenuBG",
                                         "BG_Music1",    "BG_Music2",   "BG_Music3",  "BG_Music4", "BG_Music5"};

float at(const Pcm& pcm, size_t i) { return static_cast<float>(pcm[i % pcm.size()]) / 32768.0f; }

// How far sample i lands from the straight line through the two before it (wrapping round the
// loop): large where the wave breaks, small where it flows.
float breakAt(const Pcm& pcm, size_t i) {
  const size_t n = pcm.size();
  return std::fabs(at(pcm, i + n) - (2 * at(pcm, i + n - 1) - at(pcm, i + n - 2)));
}

const Pcm& rendered(const std::string& name) {
  const Recipe* r = SoundBank::shared().find(name);
  EXPECT_NE(r, nullptr) << name;
  static const Pcm none;
  return r ? SoundBank::shared().samples(*r) : none;
}

TEST(SoundBank, EveryNamedSoundIsThereAsAOneShotOrALoop) {
  SoundBank& bank = SoundBank::shared();
  for (const std::string& name : kOneShots) {
    const Recipe* r = bank.find(name);
    ASSERT_NE(r, nullptr) << name;
    EXPECT_FALSE(r->loops) << name;
    EXPECT_LT(r->seconds(), 4.0) << name;
  }
  for (const std::string& name : kMusic) {
    const Recipe* r = bank.find(name);
    ASSERT_NE(r, nullptr) << name;
    EXPECT_TRUE(r->loops) << name;
    EXPECT_GE(r->seconds(), 20.0) << name;
  }
  ASSERT_NE(bank.find("EngineSound"), nullptr);
  EXPECT_TRUE(bank.find("EngineSound")->loops);
  EXPECT_EQ(bank.find("Nope"), nullptr);
  EXPECT_EQ(bank.find(AssetRef{"texture", "Click"}), nullptr) << "only audio references name clips";
  EXPECT_NE(bank.find(AssetRef{"audio", "Click"}), nullptr);
}

// A player that keeps its own copy takes the samples: the bank holds none of them afterwards
// and makes the same sound again when its samples are asked for once more.
TEST(SoundBank, TakenSamplesLeaveTheBankAndAreMadeAgainTheSame) {
  SoundBank bank(std::string(BRIO_CONTENT_DIR) + "/sounds");
  for (const char* name : {"Click", "AirportLevel"}) {
    SCOPED_TRACE(name);
    const Recipe* r = bank.find(name);
    ASSERT_NE(r, nullptr);
    const Pcm kept = bank.samples(*r);
    Pcm taken = bank.take(*r);
    EXPECT_EQ(taken, kept);
    EXPECT_TRUE(bank.made(*r));
    EXPECT_EQ(bank.samples(*r), kept) << "made again";
    EXPECT_EQ(bank.take(*r), kept);
  }
}

TEST(SoundBank, EverySoundIsAsLongAsItSaysLoudButNotClippedAndCentred) {
  for (const Recipe& r : SoundBank::shared().recipes()) {
    SCOPED_TRACE(r.name);
    const Pcm& pcm = SoundBank::shared().samples(r);
    ASSERT_EQ(pcm.size(), r.frames);
    int peak = 0;
    double sum = 0, squares = 0;
    for (int16_t s : pcm) {
      peak = std::max(peak, std::abs(static_cast<int>(s)));
      sum += s;
      squares += static_cast<double>(s) * s;
    }
    const double n = static_cast<double>(pcm.size());
    EXPECT_GT(peak, 0.5 * 32767);
    EXPECT_LT(peak, 0.95 * 32767);
    EXPECT_GT(std::sqrt(squares / n) / 32768, 0.05) << "quiet as a whole";
    EXPECT_LT(std::fabs(sum / n) / 32768, 0.02) << "off centre";
    if (!r.loops) {
      EXPECT_LT(std::abs(static_cast<int>(pcm.back())), 100) << "a one-shot ends in silence";
    }
  }
}

TEST(SoundBank, LoopsJoinWithoutAClick) {
  // Songs loop at a bar start, where drums strike: there the join is measured against the other
  // sixteenth-note starts, which hold the same strikes. The engine has no such moment.
  struct Loop {
    std::string name;
    int bars;  // 0: measured against the whole clip
  };
  const Loop loops[] = {{"MainMenuBG", 16}, {"AirportLevel", 16}, {"ForestLevel", 12}, {"WaterLevel", 12},
                        {"BG_Music1", 16},  {"BG_Music2", 16},    {"BG_Music3", 16},   {"BG_Music4", 8},
                        {"BG_Music5", 16},  {"SkyLevel", 16},     {"EngineSound", 0}};
  for (const Loop& loop : loops) {
    SCOPED_TRACE(loop.name);
    const Pcm& pcm = rendered(loop.name);
    ASSERT_GT(pcm.size(), 1000u);
    const auto worstNear = [&](size_t frame) {
      float worst = 0;
      for (size_t i = frame + pcm.size() - 1; i <= frame + pcm.size() + 2; ++i) worst = std::max(worst, breakAt(pcm, i));
      return worst;
    };
    float allowed = 0;
    if (loop.bars == 0) {
      std::vector<float> breaks;
      for (size_t i = 2; i < pcm.size(); ++i) breaks.push_back(breakAt(pcm, i));
      std::sort(breaks.begin(), breaks.end());
      allowed = breaks[breaks.size() * 999 / 1000];  // as sharp as the wave breaks once in a thousand
    } else {
      const int steps = loop.bars * 16;
      for (int k = 1; k < steps; ++k) {
        allowed = std::max(allowed, worstNear(static_cast<size_t>(std::llround(static_cast<double>(pcm.size()) * k / steps))));
      }
    }
    EXPECT_LE(worstNear(0), allowed);
  }
}

TEST(SoundBank, NoTwoMusicTracksAreTheSame) {
  const size_t window = 5 * audio::kSampleRate;
  for (size_t i = 0; i < kMusic.size(); ++i) {
    for (size_t j = i + 1; j < kMusic.size(); ++j) {
      const Pcm& a = rendered(kMusic[i]);
      const Pcm& b = rendered(kMusic[j]);
      double dot = 0, aa = 0, bb = 0;
      for (size_t k = 0; k < window; ++k) {
        dot += static_cast<double>(a[k]) * b[k];
        aa += static_cast<double>(a[k]) * a[k];
        bb += static_cast<double>(b[k]) * b[k];
      }
      EXPECT_LT(std::fabs(dot) / std::sqrt(aa * bb), 0.3) << kMusic[i] << " and " << kMusic[j];
    }
  }
}

// The key and tempo a song's summary line names ("song, E major, 112 bpm, 16 bars").
void keyAndTempo(const Recipe& r, int& tonic, bool& minor, double& bpm) {
  const size_t comma = r.summary.find(", ");
  const size_t space = r.summary.find(' ', comma + 2);
  const std::string key = r.summary.substr(comma + 2, space - comma - 2);
  minor = r.summary.compare(space + 1, 5, "minor") == 0;
  tonic = audio::noteNumber(key + "0") % 12;
  bpm = std::stod(r.summary.substr(r.summary.find(", ", space) + 2));
}

// Energy at one frequency over `length` samples from `from` (Goertzel, Hann-windowed so that
// neighbouring semitones do not leak into each other).
double energyAt(const Pcm& pcm, size_t from, size_t length, double hz) {
  const double k = 2 * std::cos(2 * kPi * hz / audio::kSampleRate);
  double s1 = 0, s2 = 0;
  for (size_t i = 0; i < length; ++i) {
    const double hann = 0.5 - 0.5 * std::cos(2 * kPi * static_cast<double>(i) / static_cast<double>(length));
    const double s0 = hann * at(pcm, from + i) + k * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return s1 * s1 + s2 * s2 - k * s1 * s2;
}

// How a clip keeps to a key and a beat: the energy per pitch class of the key's seven against
// the other five, and how much more the onsets (rises of the loudness of the clip's edges, hop
// to hop) repeat a beat apart than half a sixteenth off the grid.
struct Heard {
  double key = 0, beat = 0;
};

Heard hear(const Pcm& pcm, int tonic, bool minor, double bpm) {
  const int major[] = {0, 2, 4, 5, 7, 9, 11}, natural[] = {0, 2, 3, 5, 7, 8, 10};
  bool inKey[12] = {};
  for (int step : minor ? natural : major) inKey[(tonic + step) % 12] = true;
  double in = 0, out = 0;
  const size_t window = 16384;
  for (size_t from = 0; from + window < pcm.size(); from += pcm.size() / 16) {
    for (int midi = 48; midi < 84; ++midi) {
      (inKey[midi % 12] ? in : out) += energyAt(pcm, from, window, 440.0 * std::pow(2.0, (midi - 69) / 12.0));
    }
  }
  const size_t hop = audio::kSampleRate / 100;
  std::vector<double> onset;
  double last = 0;
  for (size_t i = 0; i + hop <= pcm.size(); i += hop) {
    double e = 1e-9;
    for (size_t j = i; j < i + hop; ++j) e += (at(pcm, j + 1) - at(pcm, j)) * (at(pcm, j + 1) - at(pcm, j));
    e = std::log(e);
    onset.push_back(std::max(0.0, e - last));
    last = e;
  }
  const auto repeatAt = [&](double seconds) {
    const size_t lag = static_cast<size_t>(std::lround(seconds * 100));
    double sum = 0;
    for (size_t i = 0; i < onset.size(); ++i) sum += onset[i] * onset[(i + lag) % onset.size()];
    return sum;
  };
  const double beat = 60.0 / bpm;
  double offGrid = 0;
  for (int n = 0; n < 8; ++n) offGrid += repeatAt(beat * (n + 0.5) / 4) / 8;
  return {(in / 7) / (out / 5), repeatAt(beat) / offGrid};
}

// Heard as music rather than noise: every song keeps to the key and tempo it names, which noise
// of the same length does not.
TEST(SoundBank, EverySongKeepsToItsKeyAndItsBeat) {
  for (const std::string& name : kMusic) {
    SCOPED_TRACE(name);
    int tonic = 0;
    bool minor = false;
    double bpm = 0;
    keyAndTempo(*SoundBank::shared().find(name), tonic, minor, bpm);
    const Pcm& pcm = rendered(name);
    Heard song = hear(pcm, tonic, minor, bpm);
    EXPECT_GT(song.key, 3) << "in key";
    EXPECT_GT(song.beat, 4) << "on the beat at " << bpm << " bpm";

    Pcm noise(pcm.size());
    uint32_t x = 12345;
    for (int16_t& v : noise) v = static_cast<int16_t>(static_cast<int32_t>((x = x * 1664525u + 1013904223u) >> 16) - 32768) / 4;
    Heard hiss = hear(noise, tonic, minor, bpm);
    EXPECT_LT(hiss.key, 1.5);
    EXPECT_LT(hiss.beat, 1.5);
  }
}

// What runs past the end of a looping track sounds on at its start; a one-shot just ends.
TEST(SynthTracks, TailsAndEchoesCrossingTheEndOfALoopCarryOnAtItsStart) {
  const size_t frames = audio::kSampleRate / 2;
  const audio::synth::Instrument tone{.wave = audio::synth::Wave::Sine, .amp = {0.001f, 0.1f, 1.0f, 0.05f}};
  audio::synth::Track loop(frames, true), once(frames, false);
  const size_t start = frames - 1000;  // held 0.1 s: 4410 frames, most of them past the end
  audio::synth::addNote(loop, start, 0.1f, 440.0f, 1.0f, tone);
  audio::synth::addNote(once, start, 0.1f, 440.0f, 1.0f, tone);
  const auto energy = [](const audio::synth::Track& t, size_t from, size_t to) {
    double e = 0;
    for (size_t i = from; i < to; ++i) e += static_cast<double>(t[i]) * t[i];
    return e;
  };
  EXPECT_GT(energy(loop, 0, 3000), 100.0);
  EXPECT_EQ(energy(once, 0, 3000), 0.0);
  for (size_t i = start; i < frames; ++i) ASSERT_EQ(loop[i], once[i]) << i;

  // A click in the second half echoes around into the first.
  audio::synth::Track send(frames, true), out(frames, true);
  send[frames - 10] = 1.0f;
  audio::synth::addEcho(send, out, frames / 4, 0.5f);
  EXPECT_GT(energy(out, frames / 4 - 100, frames / 4 + 100), 0.01);
}

TEST(SongPatterns, NotesAndChordsAreSpelledAsMusiciansWriteThem) {
  EXPECT_EQ(audio::noteNumber("C4"), 60);
  EXPECT_EQ(audio::noteNumber("A4"), 69);
  EXPECT_EQ(audio::noteNumber("F#3"), 54);
  EXPECT_EQ(audio::noteNumber("Bb5"), 82);
  EXPECT_EQ(audio::chordNotes("Am"), (std::vector<int>{21, 24, 28}));
  EXPECT_EQ(audio::chordNotes("G7"), (std::vector<int>{19, 23, 26, 29}));
  EXPECT_EQ(audio::chordNotes("Bb"), (std::vector<int>{22, 26, 29}));
  for (const char* bad : {"H4", "C", "C4x", ""}) EXPECT_THROW(audio::noteNumber(bad), std::logic_error) << bad;
  EXPECT_THROW(audio::chordNotes("Cblues"), std::logic_error);
}

}  // namespace
}  // namespace brio
