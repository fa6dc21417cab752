#include "engine/audio/song.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace brio::audio {

namespace {

std::vector<std::string> tokens(const std::string& pattern) {
  std::vector<std::string> out;
  std::string word;
  for (char c : pattern + " ") {
    if (c == ' ' || c == '|' || c == '\n') {
      if (!word.empty()) out.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return out;
}

// Drum patterns are one character a step.
std::vector<std::string> drumSteps(const std::string& pattern) {
  std::vector<std::string> out;
  for (char c : pattern) {
    if (c != ' ' && c != '|' && c != '\n') out.emplace_back(1, c);
  }
  return out;
}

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
  if (name.empty() || pitchClass(name[0]) < 0) throw std::logic_error("bad note or chord \"" + name + "\"");
  int pc = pitchClass(name[0]);
  at = 1;
  if (at < name.size() && name[at] == '#') ++pc, ++at;
  else if (at < name.size() && name[at] == 'b') --pc, ++at;
  return pc;
}

// Small deterministic variation of loudness, so repeated notes do not sound stamped.
float humanise(uint32_t& state) {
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
  std::vector<Event> out;
  if (toks.empty()) return out;
  for (size_t s = 0; s < totalSteps; ++s) {
    const std::string& t = toks[s % toks.size()];
    if (t == "-") {
      if (!out.empty() && out.back().step + out.back().steps == s) ++out.back().steps;
    } else if (t != ".") {
      out.push_back({s, 1, t});
    }
  }
  return out;
}

void voiceUpFrom(std::vector<int>& notes, int floor) {
  for (int& n : notes) {
    while (n < floor) n += 12;
  }
}

void renderPart(const Song& song, const Part& part, synth::Track& out, uint32_t seed) {
  const double barSeconds = song.beatsPerBar * 60.0 / song.bpm;
  const double stepSeconds = barSeconds / part.stepsPerBar;
  const size_t totalSteps = static_cast<size_t>(song.bars) * part.stepsPerBar;
  const auto at = [&](size_t step) { return synth::toFrames(step * stepSeconds); };
  const auto chordOf = [&](size_t step) {
    size_t bar = step / part.stepsPerBar;
    return chordNotes(song.chords[bar % song.chords.size()]);
  };
  uint32_t vary = seed;
  auto emit = [&](size_t frame, float held, float hz, float velocity) {
    synth::addNote(out, frame, held, hz, velocity * part.gain, part.instrument, seed++);
  };

  if (part.kind == Part::Kind::Drum) {
    for (const Event& e : events(drumSteps(part.pattern), totalSteps)) {
      char c = e.token[0];
      float v = c == 'X' ? 1.0f : c == 'x' ? 0.75f : c == 'g' ? 0.3f : 0.0f;
      if (v == 0) throw std::logic_error("song " + song.name + ": bad drum step \"" + e.token + "\"");
      v *= humanise(vary) * part.gain;
      synth::addDrum(out, at(e.step), part.drum, v, part.tune, seed++);
    }
    return;
  }

  for (const Event& e : events(tokens(part.pattern), totalSteps)) {
    const float held = static_cast<float>(e.steps * stepSeconds * part.gate);
    const size_t frame = at(e.step);
    if (part.kind == Part::Kind::Melody) {
      emit(frame, held, synth::midiToHz(static_cast<float>(noteNumber(e.token))), humanise(vary));
    } else if (part.kind == Part::Kind::ChordTones) {
      int degree = 0;
      try {
        degree = std::stoi(e.token);
      } catch (const std::exception&) {
        throw std::logic_error("song " + song.name + ": bad chord tone \"" + e.token + "\"");
      }
      std::vector<int> chord = chordOf(e.step);
      int up = degree >= 8 ? 12 : 0;
      int d = degree >= 8 ? degree - 7 : degree;
      int index = d == 1 ? 0 : d == 3 ? 1 : d == 5 ? 2 : d == 7 ? 3 : -1;
      if (index < 0) throw std::logic_error("song " + song.name + ": bad chord tone \"" + e.token + "\"");
      int note = index < static_cast<int>(chord.size()) ? chord[index] : chord[0] + 12;
      note += 12 * part.octave + up;
      emit(frame, held, synth::midiToHz(static_cast<float>(note)), humanise(vary));
    } else {
      if (e.token != "x") throw std::logic_error("song " + song.name + ": bad chord step \"" + e.token + "\"");
      std::vector<int> chord = chordOf(e.step);
      voiceUpFrom(chord, 12 * (part.octave + 1));
      const float v = humanise(vary) / std::sqrt(static_cast<float>(chord.size()));
      for (int n : chord) emit(frame, held, synth::midiToHz(static_cast<float>(n)), v);
    }
  }
}

}  // namespace

int noteNumber(const std::string& name) {
  size_t at = 0;
  int pc = parseRoot(name, at);
  if (at >= name.size()) throw std::logic_error("note \"" + name + "\" has no octave");
  int octave = 0;
  try {
    size_t used = 0;
    octave = std::stoi(name.substr(at), &used);
    if (at + used != name.size()) throw std::invalid_argument(name);
  } catch (const std::exception&) {
    throw std::logic_error("bad note \"" + name + "\"");
  }
  return 12 * (octave + 1) + pc;
}

std::vector<int> chordNotes(const std::string& name) {
  size_t at = 0;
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
  else throw std::logic_error("unknown chord \"" + name + "\"");
  std::vector<int> out;
  for (int s : steps) out.push_back(root + s);
  return out;
}

Recipe songRecipe(Song song) {
  Recipe r;
  r.name = song.name;
  r.frames = synth::toFrames(song.seconds());
  r.loops = true;
  r.render = [song = std::move(song), frames = r.frames] {
    synth::Track dry(frames, true), send(frames, true);
    uint32_t seed = song.seed;
    for (const Part& part : song.parts) {
      synth::Track rendered(frames, true);
      renderPart(song, part, rendered, seed);
      dry.mix(rendered, 1.0f);
      if (part.echo > 0) send.mix(rendered, part.echo);
      seed = seed * 2654435761u + 97u;
    }
    const size_t delay = synth::toFrames(song.echoBeats * 60.0 / song.bpm);
    synth::addEcho(send, dry, delay, song.echoFeedback);
    return synth::master(dry, 0.85f, 1.1f);
  };
  return r;
}

}  // namespace brio::audio
