#pragma once
// Music written as patterns: a chord per bar and parts that play notes, chord tones, whole
// chords or drums on a grid of steps. Patterns repeat until the song ends; the song loops.
//
// Pattern tokens, separated by spaces ('|' marks bars for the reader and is skipped):
//   Melody      a note ("E5", "F#4", "Bb3"), "-" holds the note before, "." is a rest
//   ChordTones  "1" "3" "5" "7" the bar chord's root, third, fifth and seventh (its octave
//               when it has none), "8" "10" "12" the same an octave up, "-" and "." as above
//   Chords      "x" strikes the whole chord, "-" holds it, "." is a rest
//   Drum        one character per step: "x" a hit, "X" an accent, "g" a ghost note, "." rest
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/synth.h"
#include "engine/audio/synthesis.h"

namespace brio::audio {

struct Part {
  enum class Kind { Melody, ChordTones, Chords, Drum };
  Kind kind = Kind::Melody;
  std::string pattern;
  int stepsPerBar = 8;
  synth::Instrument instrument{};  // all but drums
  synth::Drum drum = synth::Drum::Kick;
  float tune = 1;     // drums
  int octave = 3;     // chord tones: the octave of the root; chords: voiced upwards from this octave's C
  float gain = 0.5f;
  float gate = 0.85f; // share of its steps a note is held before it is released
  float echo = 0;     // how much goes to the song's echo
};

struct Song {
  std::string name;
  std::string key;  // for the reader: "A minor", "F# major"
  float bpm = 120;
  int bars = 16;
  int beatsPerBar = 4;
  std::vector<std::string> chords;  // one per bar, repeated
  std::vector<Part> parts;
  float echoBeats = 0.75f;
  float echoFeedback = 0.35f;
  uint32_t seed = 1;

  double seconds() const { return bars * beatsPerBar * 60.0 / bpm; }
  size_t frames() const { return synth::toFrames(seconds()); }
};

// Checks every token of the part against the song; throws std::invalid_argument naming the bad
// one. A song whose parts all pass renders without a fault.
void checkPart(const Song& song, const Part& part);

// Makes the song a note at a time: one step per note or drum hit, then the echo and the final
// level in slices.
std::unique_ptr<Synthesis> synthesise(Song song);

// Semitones of a chord written "Am", "F#", "Bb7", "Cmaj7", "Dm7", "Gsus4", "Bdim", "Eadd9";
// the root as a MIDI note in octave 0 (C0 = 12) comes first. Throws std::invalid_argument.
std::vector<int> chordNotes(const std::string& name);
// MIDI number of a note written "C4" (60), "F#3", "Bb5". Throws std::invalid_argument.
int noteNumber(const std::string& name);
// The words of a pattern or list, split at spaces, bar lines ('|') and line ends.
std::vector<std::string> patternWords(const std::string& text);
// True for a key written as a note name and "major" or "minor": "A minor", "F# major".
bool isKeyName(const std::string& key);

}  // namespace brio::audio
