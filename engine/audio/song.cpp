/*
 * Makes a song from chords and patterns in small steps. Patterns are split into tokens, events()
 * joins these into held events over the whole song, and planPart() turns the events into strikes
 * with a frame, pitch, loudness and seed. SongSynthesis adds one part's strikes at a time to a
 * work track, mixes it into the dry and send tracks, then runs echo, master and the conversion to
 * PCM. step() has to be called until it gives true, and take() only after that. The variation
 * comes from the song's seed, so equal songs give equal strikes.
 */
#include "engine/audio/song.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace brio::audio {

namespace {

// Drum patterns are one character a step.
std::vector<std::string> drumSteps(const std::string& pattern) {
  std::vector<std::string> out;
  for (char c : pattern) {
    if (c != ' ' && c != '|' && c != '\n') out.emplace_back(1, c);
  }
  return out;
}

// Semitones above C, or -1 for anything but the capitals A to G.
int pitchClass(char letter) {
  switch (letter) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    case 'B': return 11;
    default: return -1;
  }
}

// Root pitch class and where the rest of the name starts.
int parseRoot(const std::string& name, size_t& at) {
  if (name.empty() || pitchClass(name[0]) < 0) throw std::invalid_argument("bad note or chord \"" + name + "\"");
  int pc = pitchClass(name[0]);
  at = 1;
  // The result is not wrapped into 0 to 11, so that octaves come out right: "Cb4" is 60 - 1 = 59,
  // the same as "B3", and "B#3" is 48 + 12 = 60, the same as "C4".
  if (at < name.size() && name[at] == '#') ++pc, ++at;
  else if (at < name.size() && name[at] == 'b') --pc, ++at;
  return pc;
}

// Small deterministic variation of loudness, so repeated notes do not sound stamped.
float humanise(uint32_t& state) {
  // The upper 24 bits become a fraction from 0 to just under 1, so the factor lies between about
  // 0.9 and 1.1.
  state = state * 1664525u + 1013904223u;
  return 0.9f + 0.2f * static_cast<float>(state >> 8) / 16777216.0f;
}

struct Event {
  size_t step;
  size_t steps;  // held for this many steps
  std::string token;
};

// Groups the tokens into events: a token starts one, "-" extends the one before, "." rests.
std::vector<Event> events(const std::vector<std::string>& toks, size_t totalSteps) {
  // A short pattern repeats to fill the song. "C4 - . E4" over 4 steps gives C4 at step 0 for 2
  // steps and E4 at step 3 for 1. An empty one must return early, or the modulo below would divide
  // by zero.
  std::vector<Event> out;
  if (toks.empty()) return out;
  for (size_t s = 0; s < totalSteps; ++s) {
    const std::string& t = toks[s % toks.size()];
    if (t == "-") {
      // Extends only an event that ends exactly here, so "-" after a rest or at the start of the
      // song does nothing.
      if (!out.empty() && out.back().step + out.back().steps == s) ++out.back().steps;
    } else if (t != ".") {
      out.push_back({s, 1, t});
    }
  }
  return out;
}

// Raises notes by whole octaves and never lowers one. Am is 21, 24, 28; with floor 60 it becomes
// 69, 60, 64, an inversion close above the floor.
void voiceUpFrom(std::vector<int>& notes, int floor) {
  for (int& n : notes) {
    while (n < floor) n += 12;
  }
}

// One note or drum hit of a part, worked out ahead so that the part can be made a hit at a time.
struct Strike {
  size_t frame = 0;
  float held = 0;  // notes
  float hz = 0;    // notes
  float gain = 0;
  uint32_t seed = 0;
};

// Throws std::invalid_argument on a token the part's kind does not know, which checkPart() relies
// on. With 4 beats at 120 bpm a bar lasts 2 s, and 16 steps make a step 0.125 s. vary and seed
// start equal, but vary drives loudness while seed goes up by one a strike.
std::vector<Strike> planPart(const Song& song, const Part& part, uint32_t seed) {
  const double barSeconds = song.beatsPerBar * 60.0 / song.bpm;
  const double stepSeconds = barSeconds / part.stepsPerBar;
  const size_t totalSteps = static_cast<size_t>(song.bars) * part.stepsPerBar;
  // Worked out from the step number, not by adding step lengths, so rounding does not pile up over
  // a long song.
  const auto at = [&](size_t step) { return synth::toFrames(step * stepSeconds); };
  const auto chordOf = [&](size_t step) {
    size_t bar = step / part.stepsPerBar;
    return chordNotes(song.chords[bar % song.chords.size()]);
  };
  std::vector<Strike> out;
  uint32_t vary = seed;
  auto emit = [&](size_t frame, float held, float hz, float velocity) {
    out.push_back({frame, held, hz, velocity * part.gain, seed++});
  };

  if (part.kind == Part::Kind::Drum) {
    for (const Event& e : events(drumSteps(part.pattern), totalSteps)) {
      char c = e.token[0];
      float v = c == 'X' ? 1.0f : c == 'x' ? 0.75f : c == 'g' ? 0.3f : 0.0f;
      // Tested before the gain is applied, so a gain of 0 is not taken for a bad letter.
      if (v == 0) throw std::invalid_argument("bad drum step \"" + e.token + "\"");
      v *= humanise(vary) * part.gain;
      out.push_back({at(e.step), 0, 0, v, seed++});
    }
    return out;
  }

  for (const Event& e : events(patternWords(part.pattern), totalSteps)) {
    const float held = static_cast<float>(e.steps * stepSeconds * part.gate);
    const size_t frame = at(e.step);
    if (part.kind == Part::Kind::Melody) {
      emit(frame, held, synth::midiToHz(static_cast<float>(noteNumber(e.token))), humanise(vary));
    } else if (part.kind == Part::Kind::ChordTones) {
      int degree = 0;
      try {
        degree = std::stoi(e.token);
      } catch (const std::exception&) {
        throw std::invalid_argument("bad chord tone \"" + e.token + "\"");
      }
      std::vector<int> chord = chordOf(e.step);
      int up = degree >= 8 ? 12 : 0;
      // Degrees from 8 up are the same tones an octave higher. "10" on a C chord with octave 3
      // gives d 3, index 1 and chord note 16, then 16 + 36 + 12 = 64, which is E4.
      int d = degree >= 8 ? degree - 7 : degree;
      int index = d == 1 ? 0 : d == 3 ? 1 : d == 5 ? 2 : d == 7 ? 3 : -1;
      // Writing the number back refuses what stoi lets through, such as "5th" or "05".
      if (index < 0 || e.token != std::to_string(degree)) throw std::invalid_argument("bad chord tone \"" + e.token + "\"");
      // A tone the chord lacks, such as 7 in a triad, becomes the root an octave up.
      int note = index < static_cast<int>(chord.size()) ? chord[index] : chord[0] + 12;
      note += 12 * part.octave + up;
      emit(frame, held, synth::midiToHz(static_cast<float>(note)), humanise(vary));
    } else {
      if (e.token != "x") throw std::invalid_argument("bad chord step \"" + e.token + "\"");
      std::vector<int> chord = chordOf(e.step);
      voiceUpFrom(chord, 12 * (part.octave + 1));
      // Dividing by the square root of the note count keeps larger chords from getting much
      // louder: a triad's notes get about 0.58 each. One variation serves the whole chord, so its
      // balance stays.
      const float v = humanise(vary) / std::sqrt(static_cast<float>(chord.size()));
      for (int n : chord) emit(frame, held, synth::midiToHz(static_cast<float>(n)), v);
    }
  }
  return out;
}

// Frames of the echo, the level and the rounding done in one step.
constexpr size_t kSliceFrames = 1 << 16;

class SongSynthesis final : public Synthesis {
 public:
  explicit SongSynthesis(Song song)
      : song_(std::move(song)), seed_(song_.seed), dry_(song_.frames(), true), send_(song_.frames(), true),
        part_(song_.frames(), true) {}

  // Each stage needs the finished result of those before it, so the order is fixed. An empty
  // optional means its stage has not begun.
  bool step() override {
    if (index_ < song_.parts.size()) {
      stepPart();
      return false;
    }
    if (!echo_) {
      echo_.emplace(send_, dry_, synth::toFrames(song_.echoBeats * 60.0 / song_.bpm), song_.echoFeedback);
      return false;
    }
    if (!echo_->run(kSliceFrames)) return false;
    if (!master_) {
      master_.emplace(dry_, 0.85f, 1.1f);
      return false;
    }
    if (!master_->run(kSliceFrames)) return false;
    if (!pcm_) pcm_.emplace(dry_.samples());
    return pcm_->run(kSliceFrames);
  }

  Pcm take() override { return pcm_->take(); }

 private:
  // One hit of the current part; once all are in, the part goes into the mix.
  void stepPart() {
    const Part& part = song_.parts[index_];
    // Plans once, at the start of a part. A part of rests alone has no strikes and goes straight
    // to the mix, so it cannot hold up the song.
    if (strikes_.empty() && next_ == 0) strikes_ = planPart(song_, part, seed_);
    if (next_ < strikes_.size()) {
      const Strike& s = strikes_[next_++];
      if (part.kind == Part::Kind::Drum) {
        synth::addDrum(part_, s.frame, part.drum, s.gain, part.tune, s.seed);
      } else {
        synth::addNote(part_, s.frame, s.held, s.hz, s.gain, part.instrument, s.seed);
      }
      if (next_ < strikes_.size()) return;
    }
    dry_.mix(part_, 1.0f);
    if (part.echo > 0) send_.mix(part_, part.echo);
    // The work track is used again, so it must be silent or this part would be mixed a second time
    // with the next.
    std::fill(part_.samples().begin(), part_.samples().end(), 0.0f);
    // Gives the next part another seed, so two parts with the same pattern do not vary alike.
    seed_ = seed_ * 2654435761u + 97u;
    strikes_.clear();
    next_ = 0;
    ++index_;
  }

  Song song_;
  uint32_t seed_;
  synth::Track dry_, send_, part_;
  size_t index_ = 0;  // the part being made
  std::vector<Strike> strikes_;
  size_t next_ = 0;
  std::optional<synth::Echo> echo_;
  std::optional<synth::Master> master_;
  std::optional<synth::ToPcm> pcm_;
};

}  // namespace

int noteNumber(const std::string& name) {
  size_t at = 0;
  int pc = parseRoot(name, at);
  if (at >= name.size()) throw std::invalid_argument("note \"" + name + "\" has no octave");
  int octave = 0;
  try {
    size_t used = 0;
    octave = std::stoi(name.substr(at), &used);
    // stoi stops at the first character it cannot read, so the count catches "C4x". The throw
    // lands in the catch below, which words the error the same way for stoi's own failures.
    if (at + used != name.size()) throw std::invalid_argument(name);
  } catch (const std::exception&) {
    throw std::invalid_argument("bad note \"" + name + "\"");
  }
  return 12 * (octave + 1) + pc;
}

std::vector<int> chordNotes(const std::string& name) {
  size_t at = 0;
  // Chords are built in octave 0, where C is 12, so adding 12 * octave puts them on the scale of
  // noteNumber(). "Am7" gives 21, 24, 28, 31.
  const int root = 12 + parseRoot(name, at);
  const std::string quality = name.substr(at);
  std::vector<int> steps;
  if (quality.empty()) steps = {0, 4, 7};
  else if (quality == "m") steps = {0, 3, 7};
  else if (quality == "7") steps = {0, 4, 7, 10};
  else if (quality == "m7") steps = {0, 3, 7, 10};
  else if (quality == "maj7") steps = {0, 4, 7, 11};
  else if (quality == "sus4") steps = {0, 5, 7};
  else if (quality == "sus2") steps = {0, 2, 7};
  else if (quality == "dim") steps = {0, 3, 6};
  else if (quality == "add9") steps = {0, 4, 7, 14};
  else if (quality == "5") steps = {0, 7};
  else throw std::invalid_argument("unknown chord \"" + name + "\"");
  std::vector<int> out;
  for (int s : steps) out.push_back(root + s);
  return out;
}

void checkPart(const Song& song, const Part& part) { planPart(song, part, song.seed); }

std::unique_ptr<Synthesis> synthesise(Song song) { return std::make_unique<SongSynthesis>(std::move(song)); }

bool isKeyName(const std::string& key) {
  const size_t space = key.find(' ');
  if (space == std::string::npos) return false;
  const std::string tonic = key.substr(0, space), mode = key.substr(space + 1);
  if (mode != "major" && mode != "minor") return false;
  try {
    size_t at = 0;
    parseRoot(tonic, at);
    // The tonic must be used up: "Am minor" leaves the "m" over and is refused.
    return at == tonic.size();
  } catch (const std::invalid_argument&) {
    return false;
  }
}

std::vector<std::string> patternWords(const std::string& text) {
  std::vector<std::string> out;
  std::string word;
  // The added space ends the last word, so no extra case is needed after the loop.
  for (char c : text + " ") {
    if (c == ' ' || c == '|' || c == '\n') {
      if (!word.empty()) out.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return out;
}

}  // namespace brio::audio
