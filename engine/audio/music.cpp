// The music: the menu track, one track per level theme and five background tracks, each in a
// style of its own so that they are told apart at once.
#include <string>

#include "engine/audio/song.h"

namespace brio::audio {

namespace {

using Kind = Part::Kind;
using synth::Drum;
using synth::Instrument;
using synth::Wave;

// Instruments shared by several songs.
const Instrument kBass{.wave = Wave::Saw, .subLevel = 0.6f, .amp = {0.003f, 0.18f, 0.5f, 0.06f}, .cutoff = 450,
                       .cutoffEnv = 1400, .cutoffDecay = 0.08f, .resonance = 0.3f};
// Takes the low line in forest, water, chiptune and lofi, so a change here is heard in all four.
// Designated initialisers have to follow the order in which Instrument declares its members, and
// those left out keep their defaults.
const Instrument kRoundBass{.wave = Wave::Triangle, .subLevel = 0.5f, .amp = {0.004f, 0.3f, 0.6f, 0.08f},
                            .cutoff = 900};
// The attack of 0.3 s suits chords held for a whole bar; on short steps a note would end before it
// had swelled.
const Instrument kPad{.wave = Wave::Saw, .detuneCents = 14, .amp = {0.3f, 0.8f, 0.7f, 0.6f}, .cutoff = 1300,
                      .resonance = 0.1f};
const Instrument kPluck{.wave = Wave::Pulse, .pulseWidth = 0.3f, .amp = {0.004f, 0.18f, 0.35f, 0.1f},
                        .cutoff = 2200, .cutoffEnv = 3000, .cutoffDecay = 0.12f, .resonance = 0.2f,
                        .vibratoCents = 10};
const Instrument kBrass{.wave = Wave::Saw, .detuneCents = 8, .amp = {0.025f, 0.25f, 0.75f, 0.15f}, .cutoff = 1500,
                        .cutoffEnv = 2200, .cutoffDecay = 0.18f, .resonance = 0.15f, .vibratoCents = 15,
                        .vibratoDelay = 0.25f};
const Instrument kChip{.wave = Wave::Pulse, .pulseWidth = 0.25f, .amp = {0.002f, 0.1f, 0.6f, 0.05f},
                       .cutoff = 9000, .vibratoCents = 20, .vibratoRate = 6.5f, .vibratoDelay = 0.12f};
const Instrument kFlute{.wave = Wave::Sine, .noiseLevel = 0.04f, .amp = {0.05f, 0.2f, 0.8f, 0.12f}, .cutoff = 5000,
                        .vibratoCents = 22, .vibratoRate = 5, .vibratoDelay = 0.18f, .slideFrom = -0.6f,
                        .slideTime = 0.03f};
// The whole fmRatio keeps the overtones harmonic: at 440 Hz the modulator runs at 1760 Hz and adds
// partials at 1320 and 2200 Hz, three and five times the note. With a sustain of 0, a held step
// rings out rather than lasting.
const Instrument kMarimba{.wave = Wave::Sine, .amp = {0.001f, 0.3f, 0.0f, 0.2f}, .fmRatio = 4.0f, .fmIndex = 1.8f,
                          .fmDecay = 0.06f};
const Instrument kEPiano{.wave = Wave::Sine, .amp = {0.002f, 1.2f, 0.3f, 0.35f}, .fmRatio = 1.0f, .fmIndex = 2.0f,
                         .fmDecay = 0.5f};
const Instrument kOrgan{.wave = Wave::Square, .amp = {0.002f, 0.08f, 0.4f, 0.04f}, .cutoff = 2200};
const Instrument kStrum{.wave = Wave::Saw, .detuneCents = 7, .amp = {0.002f, 0.25f, 0.15f, 0.15f}, .cutoff = 1800,
                       .cutoffEnv = 2500, .cutoffDecay = 0.06f};
const Instrument kGuitar{.wave = Wave::Saw, .detuneCents = 10, .amp = {0.003f, 0.3f, 0.7f, 0.06f}, .cutoff = 2400,
                         .resonance = 0.2f, .drive = 2.5f};
const Instrument kLeadGuitar{.wave = Wave::Saw, .amp = {0.005f, 0.3f, 0.8f, 0.12f}, .cutoff = 3000,
                             .resonance = 0.25f, .vibratoCents = 30, .vibratoRate = 6, .vibratoDelay = 0.2f,
                             .slideFrom = -1.0f, .slideTime = 0.04f, .drive = 1.8f};
const Instrument kBell{.wave = Wave::Sine, .amp = {0.002f, 0.8f, 0.0f, 0.6f}, .fmRatio = 3.5f, .fmIndex = 2.0f,
                       .fmDecay = 0.3f};
const Instrument kArp{.wave = Wave::Saw, .amp = {0.002f, 0.12f, 0.3f, 0.08f}, .cutoff = 1100, .cutoffEnv = 3200,
                      .cutoffDecay = 0.09f, .resonance = 0.35f};
const Instrument kStrings{.wave = Wave::Saw, .detuneCents = 10, .amp = {0.01f, 0.2f, 0.6f, 0.08f}, .cutoff = 2600};

// Pitches are written with their octave and bars are split by |, so there is no step count or
// octave to pass; Part's own defaults stay in force.
Part melody(std::string pattern, Instrument instrument, float gain, float echo = 0.2f) {
  return {.kind = Kind::Melody, .pattern = std::move(pattern), .instrument = instrument, .gain = gain, .echo = echo};
}

// The numbers are degrees of the sounding chord, so one pattern follows the whole progression:
// over C, 1 3 5 8 is C, E, G and the C above. The gate is the share of a step for which a note is
// held.
Part tones(std::string pattern, int steps, int octave, Instrument instrument, float gain, float gate = 0.85f) {
  return {.kind = Kind::ChordTones, .pattern = std::move(pattern), .stepsPerBar = steps, .instrument = instrument,
          .octave = octave, .gain = gain, .gate = gate};
}

Part chords(std::string pattern, int steps, int octave, Instrument instrument, float gain, float gate = 0.85f) {
  return {.kind = Kind::Chords, .pattern = std::move(pattern), .stepsPerBar = steps, .instrument = instrument,
          .octave = octave, .gain = gain, .gate = gate};
}

// There are sixteen steps to the bar whatever the pattern's length, so a pattern may cover several
// bars: 64 characters make a four-bar phrase. Echo is off unless asked for, unlike in melody.
Part drum(Drum kind, std::string pattern, float gain, float tune = 1, float echo = 0) {
  return {.kind = Kind::Drum, .pattern = std::move(pattern), .stepsPerBar = 16, .drum = kind, .tune = tune,
          .gain = gain, .echo = echo};
}

// One accent at the start of every `bars` bars of sixteenths.
std::string everyBars(int bars) { return std::string("X").append(static_cast<size_t>(bars * 16 - 1), '.'); }

// The crash pattern is 128 characters long and the melody eight bars, so both go round twice in 16
// bars and the cymbal marks each start of the tune. At 118 beats a minute the 64 beats last about
// 32.5 s.
Song mainMenu() {
  return {.name = "MainMenuBG", .bpm = 118, .bars = 16, .chords = {"C", "G", "Am", "F"}, .parts = {
      drum(Drum::Kick, "X.....x.X.......", 0.9f),
      drum(Drum::Snare, "....X.......X...", 0.6f),
      drum(Drum::ClosedHat, "x.x.x.x.x.x.x.xg", 0.3f),
      drum(Drum::Crash, everyBars(8), 0.3f),
      tones("1 . 1 8 . 1 5 8", 8, 2, kBass, 0.55f, 0.7f),
      chords(". x . x . x . x", 8, 4, kPluck, 0.25f, 0.4f),
      chords("x", 1, 3, kPad, 0.18f, 0.95f),
      melody("E5 - G5 - C6 - B5 A5 | G5 - - - D5 - . . | C6 - B5 - A5 - G5 E5 | F5 - - - . . C5 D5 |"
             "E5 - G5 - C6 - D6 E6 | D6 - B5 - G5 - . G5 | A5 - C6 - B5 - G5 A5 | F5 - A5 - G5 - E5 D5",
             kPluck, 0.4f),
  }, .seed = 11};
}

// The four bars of rests belong to the melody: they stretch it to eight bars, so the tune sounds
// in bars one to four and nine to twelve and leaves the arpeggio in front between. Without them
// the tune would repeat with no pause.
Song airport() {
  return {.name = "AirportLevel", .bpm = 128, .bars = 16, .chords = {"Am", "F", "C", "G"}, .parts = {
      drum(Drum::Kick, "X...X...X...X...", 0.95f),
      drum(Drum::Clap, "....X.......X...", 0.55f),
      drum(Drum::OpenHat, "..x...x...x...x.", 0.25f),
      drum(Drum::ClosedHat, "gxgxgxgxgxgxgxgx", 0.18f),
      drum(Drum::Crash, everyBars(4), 0.25f),
      tones("1 8 1 8 1 8 1 8 1 8 1 8 1 8 5 8", 16, 1, kBass, 0.55f, 0.5f),
      tones("1 3 5 8 3 5 8 10 5 8 10 12 8 10 5 3", 16, 4, kArp, 0.2f, 0.6f),
      chords("x", 1, 3, kPad, 0.2f, 0.95f),
      melody("A5 - - C6 B5 - A5 - | C6 - - - A5 - . . | G5 - - E5 G5 - C6 - | B5 - - - D6 - B5 G5 |"
             ". . . . . . . . | . . . . . . . . | . . . . . . . . | . . . . . . . .",
             kBrass, 0.35f, 0.3f),
  }, .echoBeats = 0.75f, .seed = 23};
}

// Twelve bars hold the eight-bar melody one and a half times, so bars nine to twelve bring back
// its first half. That half is four bars long, as is the progression at one chord a bar, so tune
// and harmony still agree where the track ends.
Song forest() {
  return {.name = "ForestLevel", .bpm = 104, .bars = 12, .chords = {"D", "A", "Bm", "G"}, .parts = {
      drum(Drum::Kick, "X.......X.....x.", 0.7f),
      drum(Drum::Tom, "......x.......x.", 0.4f, 1.2f),
      drum(Drum::Rim, "....x.......x...", 0.4f),
      drum(Drum::Shaker, "gxgxgxgxgxgxgxgx", 0.3f),
      tones("1 - 5 - 8 - 5 -", 8, 2, kRoundBass, 0.5f),
      chords("x . x x . x x .", 8, 3, kStrum, 0.28f, 0.6f),
      melody("F#5 - A5 - D6 - C#6 B5 | A5 - - - E5 - F#5 G5 | F#5 - D5 - B4 - D5 F#5 | G5 - - - A5 - B5 - |"
             "A5 - F#5 - D6 - E6 D6 | C#6 - - - A5 - E5 - | D6 - C#6 - B5 - A5 F#5 | G5 - - - A5 - - -",
             kFlute, 0.45f, 0.25f),
  }, .echoBeats = 1.5f, .echoFeedback = 0.3f, .seed = 37};
}

// The weight of the bar is on beat three: kick and rim share step 9, and beat one has no kick. The
// organ plays on beats two and four, steps 3 and 7 of its eight. The four-bar melody goes round
// three times.
Song water() {
  return {.name = "WaterLevel", .bpm = 92, .bars = 12, .chords = {"F", "C", "Dm", "Bb"}, .parts = {
      drum(Drum::Kick, "........X.......", 0.9f),
      drum(Drum::Rim, "........x.......", 0.45f),
      drum(Drum::ClosedHat, "x.xgx.xgx.xgx.xg", 0.22f),
      drum(Drum::Shaker, "..x...x...x...x.", 0.25f),
      tones("1 - . 1 5 - 3 .", 8, 2, kRoundBass, 0.6f),
      chords(". . x . . . x .", 8, 4, kOrgan, 0.25f, 0.35f),
      chords("x", 1, 3, kPad, 0.12f, 0.95f),
      melody("A5 - C6 - A5 G5 F5 - | G5 - - - E5 - C5 - | D5 F5 A5 - G5 F5 E5 D5 | F5 - - - . . . .", kMarimba,
             0.55f, 0.45f),
  }, .echoBeats = 0.75f, .echoFeedback = 0.4f, .seed = 41};
}

// The eight chords match the eight bars of melody, with Em7 filling the last two, so both have to
// be changed together. The bass pattern uses degree 7, which is why the chords need a seventh.
Song funk() {
  return {.name = "BG_Music1", .bpm = 108, .bars = 16,
          .chords = {"Em7", "A7", "Em7", "A7", "Cmaj7", "Bm7", "Em7", "Em7"}, .parts = {
      drum(Drum::Kick, "X..x..X...x..X..", 0.9f),
      drum(Drum::Snare, "....X..g.g..X...", 0.6f),
      drum(Drum::ClosedHat, "xgxgxgxgxgxgxgxg", 0.25f),
      tones("1 . 8 1 . . 7 . 5 . 1 8 . 7 5 3", 16, 1, kBass, 0.6f, 0.6f),
      chords(". . x . . . . x . . x . . . . .", 16, 4, kOrgan, 0.3f, 0.5f),
      melody("B4 D5 E5 - . G5 E5 D5 | E5 - - - C#5 - . . | B4 D5 E5 - G5 A5 B5 - | A5 G5 E5 - . . . . |"
             "G5 - E5 - B4 - C5 - | B4 - F#5 - D5 - . . | E5 - - - . . . . | . . . . . . . .",
             kBrass, 0.4f),
  }, .seed = 53};
}

// A sixteenth at 150 beats a minute lasts 0.1 s, and the arpeggio's gate of 0.5 cuts its notes to
// 0.05 s, so its instrument needs a very short attack and release.
Song chiptune() {
  return {.name = "BG_Music2", .bpm = 150, .bars = 16, .chords = {"G", "Em", "C", "D"}, .parts = {
      drum(Drum::Kick, "X.......X.x.....", 0.8f),
      drum(Drum::Snare, "....X.......X...", 0.5f, 1.3f),
      drum(Drum::ClosedHat, "x.x.x.x.x.x.x.x.", 0.25f),
      tones("1 8 1 8 5 8 5 8", 8, 2, kRoundBass, 0.55f, 0.6f),
      tones("1 3 5 8 1 3 5 8 1 3 5 8 1 3 5 8", 16, 4, Instrument{.wave = Wave::Square,
            .amp = {0.001f, 0.05f, 0.3f, 0.03f}, .cutoff = 8000}, 0.13f, 0.5f),
      melody("D5 - G5 - B5 - A5 G5 | E5 - - - B4 - E5 G5 | C6 - B5 - A5 - G5 E5 | F#5 - - - A5 - D5 - |"
             "B5 - D6 - B5 - G5 A5 | B5 - G5 - E5 - G5 B5 | C6 - E6 - D6 - C6 A5 | D6 - - - F#5 - A5 -",
             kChip, 0.35f, 0.15f),
  }, .echoBeats = 0.5f, .echoFeedback = 0.25f, .seed = 67};
}

// In the chord list E5 is a power chord, root and fifth without a third; in the melody the same
// letters name a single note in octave 5. The bass keeps to degree 1, so it adds no third either.
Song rock() {
  return {.name = "BG_Music3", .bpm = 140, .bars = 16, .chords = {"E5", "G5", "D5", "A5"}, .parts = {
      drum(Drum::Kick, "X.x.....X.x.x...", 0.9f),
      drum(Drum::Snare, "....X.......X...", 0.7f),
      drum(Drum::ClosedHat, "x.x.x.x.x.x.x.x.", 0.3f),
      drum(Drum::Crash, everyBars(4), 0.35f),
      chords("x x x x x x x x", 8, 2, kGuitar, 0.35f, 0.6f),
      tones("1 1 1 1 1 1 1 1", 8, 1, kBass, 0.5f, 0.7f),
      melody("B4 - E5 - G5 - F#5 E5 | D5 - - - B4 - . . | A4 - D5 - F#5 - E5 D5 | E5 - - - - - . . |"
             "G5 - A5 - B5 - D6 B5 | A5 - G5 - F#5 - D5 - | F#5 - A5 - B5 - A5 F#5 | E5 - - - - - - -",
             kLeadGuitar, 0.35f, 0.2f),
  }, .seed = 71};
}

// Eight bars are exactly one pass of the melody and two of the four chords, about 23.4 s at 82
// beats a minute.
Song lofi() {
  return {.name = "BG_Music4", .bpm = 82, .bars = 8, .chords = {"Dm7", "G7", "Cmaj7", "Am7"}, .parts = {
      drum(Drum::Kick, "X......x..X.....", 0.75f),
      drum(Drum::Snare, "....x.......x...", 0.4f),
      drum(Drum::ClosedHat, "g.x.g.x.g.x.g.xg", 0.2f),
      chords("x - - . . x - .", 8, 3, kEPiano, 0.35f, 0.95f),
      tones("1 - - - 5 - 7 -", 8, 2, kRoundBass, 0.5f),
      melody("A5 - F5 - E5 - D5 - | F5 - - - . . B4 D5 | E5 - G5 - B5 - A5 G5 | E5 - - - - - . . |"
             "C6 - A5 - F5 - A5 C6 | B5 - - - G5 - F5 - | E5 - D5 - C5 - B4 C5 | A4 - - - - - . .",
             kBell, 0.4f, 0.4f),
  }, .echoBeats = 1.5f, .echoFeedback = 0.4f, .seed = 83};
}

// The 48 dots keep the toms quiet for three bars; the fill then starts on beat two of the fourth
// and thickens towards the crash that opens the next phrase. Both patterns are 64 steps long, and
// the fill would stop leading into the crash if only one length changed.
Song action() {
  return {.name = "BG_Music5", .bpm = 132, .bars = 16, .chords = {"Cm", "Ab", "Eb", "Bb"}, .parts = {
      drum(Drum::Kick, "X..X..X...X..X..", 0.9f),
      drum(Drum::Snare, "....X.......X..x", 0.6f),
      drum(Drum::Tom, std::string(48, '.') + "....x.x.x.xXxXxX", 0.5f),
      drum(Drum::ClosedHat, "xxxxxxxxxxxxxxxx", 0.15f),
      drum(Drum::Crash, everyBars(4), 0.3f),
      tones("1 5 8 5 1 5 8 5 1 5 8 5 1 5 8 5", 16, 3, kStrings, 0.22f, 0.5f),
      chords("x", 1, 3, kPad, 0.15f, 0.95f),
      tones("1 - 1 - 1 - 8 -", 8, 1, kBass, 0.55f, 0.8f),
      melody("G5 - - - C6 - Bb5 C6 | Ab5 - - - G5 - F5 Eb5 | G5 - - - Bb5 - Eb6 - | D6 - - - - - . . |"
             "Eb6 - D6 - C6 - G5 - | Ab5 - C6 - Eb6 - D6 C6 | Bb5 - G5 - Eb5 - G5 Bb5 | D6 - - - F5 - D5 -",
             kBrass, 0.4f),
  }, .seed = 97};
}

}  // namespace

std::vector<Recipe> musicRecipes() {
  std::vector<Recipe> r;
  // This list decides which songs are returned and in what order, so a new song function has no
  // effect until it is named here. Each must take no arguments and return a Song, as they are
  // called through one pointer type.
  for (Song (*song)() : {mainMenu, airport, forest, water, funk, chiptune, rock, lofi, action}) {
    r.push_back(songRecipe(song()));
  }
  return r;
}

}  // namespace brio::audio
