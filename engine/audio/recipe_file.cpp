/*
 * Turns a JSON sound description into a Recipe whose synthesis function makes the sound later.
 * readRecipe() picks a reader by "kind"; the reader fills a song, effect or engine loop through
 * Fields, checks values as it goes, and moves the result into a lambda. Fields remembers which
 * names were asked for, so a reader must read its fields before it calls done(). Helpers that know
 * no field path throw std::invalid_argument, and their callers turn it into a DataError with the
 * path; readRecipe() puts the file's path in front.
 */
#include "engine/audio/recipe_file.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <set>
#include <stdexcept>

#include "engine/audio/effect.h"
#include "engine/audio/song.h"
#include "engine/data/json_node.h"

namespace brio::audio {

namespace {

using nlohmann::json;
using synth::Drum;
using synth::Instrument;
using synth::Wave;

// Words for error messages, in an author's terms; a JSON null falls to the default.
std::string typeName(const json& j) {
  switch (j.type()) {
    case json::value_t::boolean: return "true or false";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return "a number";
    case json::value_t::string: return "a text";
    case json::value_t::array: return "a list";
    case json::value_t::object: return "an object";
    default: return "nothing";
  }
}

// 128, 0.75: as an author writes them.
std::string plain(double value) {
  // A stream's default format drops trailing zeros and keeps six significant digits, where
  // std::to_string would write 0.750000.
  std::ostringstream out;
  out << value;
  return out.str();
}

// One object of the file: its fields are read by name, every error names the field's path, and
// done() refuses the fields nobody asked for.
class Fields {
 public:
  // Keeps a reference, not a copy, so the parsed document must outlive this object.
  Fields(const json& j, std::string path) : j_(j), path_(std::move(path)) {
    if (!j.is_object()) fail("", "expected an object, found " + typeName(j));
  }

  // Paths grow by nesting: "cutoff" in the object at "instruments.lead.filter" gives
  // "instruments.lead.filter.cutoff". At the root the key stands alone.
  std::string path(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
  // An empty key blames the object itself. Being noreturn lets a function such as named() end in
  // this call without returning a value.
  [[noreturn]] void fail(const std::string& key, const std::string& what) const {
    const std::string where = key.empty() ? path_ : path(key);
    throw DataError(where.empty() ? what : where + ": " + what);
  }

  const json* get(const std::string& key) {
    // Marked even when the field is absent, which does no harm: done() looks only at names the
    // file contains.
    used_.insert(key);
    auto it = j_.find(key);
    return it == j_.end() ? nullptr : &*it;
  }
  const json& require(const std::string& key) {
    const json* v = get(key);
    if (!v) fail(key, "is missing");
    return *v;
  }
  // Does not mark the field as used, so one that is only tested here is still refused by done().
  bool has(const std::string& key) const { return j_.contains(key); }

  // With four arguments the field may be left out, and the fallback is returned without a range
  // check; with three it is required. So number("every", 0, 0, kLong) is optional with default 0,
  // while number("at", 0, kLong) must be present. The two forms of real() differ in the same way.
  double number(const std::string& key, double fallback, double lo, double hi) {
    const json* v = get(key);
    return v ? checkNumber(*v, key, lo, hi) : fallback;
  }
  double number(const std::string& key, double lo, double hi) { return checkNumber(require(key), key, lo, hi); }
  float real(const std::string& key, float fallback, double lo, double hi) {
    return static_cast<float>(number(key, fallback, lo, hi));
  }
  float real(const std::string& key, double lo, double hi) { return static_cast<float>(number(key, lo, hi)); }
  int whole(const std::string& key, int fallback, int lo, int hi) {
    const json* v = get(key);
    if (!v) return fallback;
    double d = checkNumber(*v, key, lo, hi);
    // The range was checked first, so the cast below cannot overflow an int. 2.0 passes as whole,
    // 2.5 does not.
    if (d != std::floor(d)) fail(key, "expected a whole number");
    return static_cast<int>(d);
  }
  std::string text(const std::string& key) {
    const json& v = require(key);
    if (!v.is_string()) fail(key, "expected a text, found " + typeName(v));
    return v.get<std::string>();
  }
  // A text, or a list of texts read as one, so that long patterns can be written a line a phrase.
  std::string lines(const std::string& key) {
    const json& v = require(key);
    if (v.is_string()) return v.get<std::string>();
    if (!v.is_array()) fail(key, "expected a text or a list of texts, found " + typeName(v));
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_string()) fail(key + "[" + std::to_string(i) + "]", "expected a text, found " + typeName(v[i]));
      // The added space keeps the last word of one line and the first of the next apart: the list
      // "C4 D4", "E4" reads as "C4 D4 E4".
      out += (i ? " " : "") + v[i].get<std::string>();
    }
    return out;
  }
  // Marks only the key itself as used here; the fields inside are tracked by the new Fields, which
  // needs its own done().
  Fields object(const std::string& key) { return Fields(require(key), path(key)); }

  // Belongs after the last read, since a field not yet asked for counts as unknown. It turns a
  // misspelt optional field into an error where the default would otherwise be used silently.
  void done() const {
    for (auto it = j_.begin(); it != j_.end(); ++it) {
      if (!used_.count(it.key())) fail(it.key(), "unknown field");
    }
  }

 private:
  double checkNumber(const json& v, const std::string& key, double lo, double hi) const {
    if (!v.is_number()) fail(key, "expected a number, found " + typeName(v));
    const double d = v.get<double>();
    // Both ends of the range are allowed.
    if (d < lo || d > hi) {
      fail(key, "must be from " + plain(lo) + " to " + plain(hi) + ", not " + plain(d));
    }
    return d;
  }

  const json& j_;
  std::string path_;
  std::set<std::string> used_;
};

// Looks the text up in a table of names. The list of known names grows with each entry that does
// not match, so it is complete just when the search fails and the error needs it.
template <class E>
E named(Fields& f, const std::string& key, const std::vector<std::pair<const char*, E>>& names) {
  const std::string value = f.text(key);
  std::string known;
  for (const auto& [name, e] : names) {
    if (value == name) return e;
    known += std::string(known.empty() ? "" : ", ") + name;
  }
  f.fail(key, "\"" + value + "\" is not one of " + known);
}

const std::vector<std::pair<const char*, Wave>> kWaves = {
    {"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw}, {"square", Wave::Square}, {"pulse", Wave::Pulse}};
const std::vector<std::pair<const char*, Drum>> kDrums = {
    {"kick", Drum::Kick}, {"snare", Drum::Snare}, {"closedHat", Drum::ClosedHat}, {"openHat", Drum::OpenHat},
    {"clap", Drum::Clap}, {"tom", Drum::Tom}, {"rim", Drum::Rim}, {"shaker", Drum::Shaker}, {"crash", Drum::Crash}};
const std::vector<std::pair<const char*, Part::Kind>> kParts = {{"melody", Part::Kind::Melody},
                                                               {"chordTones", Part::Kind::ChordTones},
                                                               {"chords", Part::Kind::Chords},
                                                               {"drum", Part::Kind::Drum}};

constexpr double kHz = 20000;   // the highest frequency a field may name
constexpr double kLong = 60;    // the longest time a field may name, seconds

// The fallbacks come from the fresh Instrument, so its defaults stand wherever the file is silent.
// A filter may give any of its fields, but once the object is there fm needs ratio and index,
// vibrato needs cents and slide needs from.
Instrument readInstrument(Fields f) {
  Instrument in;
  if (f.has("wave")) in.wave = named(f, "wave", kWaves);
  in.pulseWidth = f.real("pulseWidth", in.pulseWidth, 0.01, 0.99);
  in.detuneCents = f.real("detune", in.detuneCents, -1200, 1200);
  in.subLevel = f.real("sub", in.subLevel, 0, 4);
  in.noiseLevel = f.real("noise", in.noiseLevel, 0, 4);
  if (const json* adsr = f.get("adsr")) {
    // The type is tested before the value, because reading a text as a number would throw an error
    // that does not name the field.
    if (!adsr->is_array() || adsr->size() != 4 || !std::all_of(adsr->begin(), adsr->end(), [](const json& v) {
          return v.is_number() && v.get<double>() >= 0 && v.get<double>() <= kLong;
        })) {
      f.fail("adsr", "expected [attack, decay, sustain, release] in seconds (sustain a level)");
    }
    in.amp = {(*adsr)[0].get<float>(), (*adsr)[1].get<float>(), (*adsr)[2].get<float>(), (*adsr)[3].get<float>()};
  }
  if (f.has("filter")) {
    Fields filter = f.object("filter");
    in.cutoff = filter.real("cutoff", in.cutoff, 20, kHz);
    in.cutoffEnv = filter.real("env", in.cutoffEnv, 0, kHz);
    in.cutoffDecay = filter.real("decay", in.cutoffDecay, 0.0001, kLong);
    in.resonance = filter.real("resonance", in.resonance, 0, 0.95);
    filter.done();
  }
  if (f.has("fm")) {
    Fields fm = f.object("fm");
    in.fmRatio = fm.real("ratio", 0.01, 32);
    in.fmIndex = fm.real("index", 0, 50);
    in.fmDecay = fm.real("decay", in.fmDecay, 0.0001, kLong);
    fm.done();
  }
  if (f.has("vibrato")) {
    Fields v = f.object("vibrato");
    in.vibratoCents = v.real("cents", 0, 1200);
    in.vibratoRate = v.real("rate", in.vibratoRate, 0, 50);
    in.vibratoDelay = v.real("delay", in.vibratoDelay, 0, kLong);
    v.done();
  }
  if (f.has("slide")) {
    Fields s = f.object("slide");
    in.slideFrom = s.real("from", -48, 48);
    in.slideTime = s.real("time", in.slideTime, 0.001, kLong);
    s.done();
  }
  in.drive = f.real("drive", in.drive, 0, 20);
  f.done();
  return in;
}

using Instruments = std::map<std::string, Instrument>;

// Without "instruments" the map is empty, which suits a file of drums or noise; a part that then
// names an instrument fails in instrument(). Entries are checked here even when nothing uses them.
Instruments readInstruments(Fields& file) {
  Instruments out;
  if (!file.has("instruments")) return out;
  // Read as raw JSON and not through Fields, because the keys are names the author chooses, so
  // none of them is an unknown field.
  const json& all = file.require("instruments");
  if (!all.is_object()) file.fail("instruments", "expected an object of instruments by name, found " + typeName(all));
  for (auto it = all.begin(); it != all.end(); ++it) {
    out[it.key()] = readInstrument(Fields(it.value(), "instruments." + it.key()));
  }
  return out;
}

// The result points into the map and is good only while the map lives.
const Instrument& instrument(Fields& f, const Instruments& instruments) {
  const std::string name = f.text("instrument");
  auto it = instruments.find(name);
  if (it == instruments.end()) f.fail("instrument", "no instrument \"" + name + "\" in \"instruments\"");
  return it->second;
}

// A note written as a name ("B5") or a frequency ("1950Hz").
float pitch(const std::string& token) {
  // For "1950Hz" stof reads "1950" and sets used to 4, which equals 6 - 2. For "12xHz" it stops
  // after 2 of 3 characters, so the token is refused. A bare "Hz" is too short for this branch and
  // is rejected by noteNumber().
  if (token.size() > 2 && token.compare(token.size() - 2, 2, "Hz") == 0) {
    size_t used = 0;
    float hz = 0;
    try {
      hz = std::stof(token.substr(0, token.size() - 2), &used);
    } catch (const std::exception&) {
      // The number part has at least one character, so 0 cannot match its length and the test
      // below reports this case too.
      used = 0;
    }
    if (used != token.size() - 2 || hz <= 0 || hz > kHz) throw std::invalid_argument("bad frequency \"" + token + "\"");
    return hz;
  }
  return synth::midiToHz(static_cast<float>(noteNumber(token)));
}

// The order of reading matters: checkPart() works out the strikes from tempo, beats, bars and
// chords, so these must be set before the parts are read.
Recipe readSong(Fields& f, Recipe r) {
  Song song;
  song.name = r.name;
  song.key = f.text("key");
  if (!isKeyName(song.key)) f.fail("key", "expected a key such as \"A minor\" or \"F# major\", not \"" + song.key + "\"");
  song.bpm = static_cast<float>(f.number("tempo", 20, 400));
  song.beatsPerBar = f.whole("beatsPerBar", song.beatsPerBar, 1, 16);
  song.bars = f.whole("bars", song.bars, 1, 256);
  song.seed = static_cast<uint32_t>(f.whole("seed", 1, 0, 1 << 30));
  if (f.has("echo")) {
    Fields echo = f.object("echo");
    song.echoBeats = echo.real("beats", song.echoBeats, 0, 16);
    song.echoFeedback = echo.real("feedback", song.echoFeedback, 0, 0.95);
    echo.done();
  }
  song.chords = patternWords(f.lines("progression"));
  if (song.chords.empty()) f.fail("progression", "needs at least one chord");
  for (const std::string& chord : song.chords) {
    try {
      // Called only for its check: an unknown chord is reported now, with its field, and not when
      // the song is made.
      chordNotes(chord);
    } catch (const std::invalid_argument& e) {
      f.fail("progression", e.what());
    }
  }
  const Instruments instruments = readInstruments(f);
  const json& parts = f.require("parts");
  if (!parts.is_array()) f.fail("parts", "expected a list, found " + typeName(parts));
  for (size_t i = 0; i < parts.size(); ++i) {
    Fields p(parts[i], "parts[" + std::to_string(i) + "]");
    Part part;
    part.kind = named(p, "part", kParts);
    // Each branch reads only the fields of its kind, so done() refuses "octave" on a drum and
    // "tune" on a melody.
    if (part.kind == Part::Kind::Drum) {
      part.drum = named(p, "drum", kDrums);
      part.tune = p.real("tune", part.tune, 0.1, 10);
      // Becomes the fallback for "steps" below, so a drum part has 16 steps a bar unless the file
      // says otherwise.
      part.stepsPerBar = 16;
    } else {
      part.instrument = instrument(p, instruments);
      part.octave = p.whole("octave", part.octave, 0, 8);
      part.gate = p.real("gate", part.gate, 0.01, 1);
    }
    part.stepsPerBar = p.whole("steps", part.stepsPerBar, 1, 64);
    part.pattern = p.lines("pattern");
    part.gain = p.real("gain", part.gain, 0, 4);
    part.echo = p.real("echo", part.echo, 0, 4);
    p.done();
    try {
      // Plans the whole part and drops the plan, so that a bad token is reported against this
      // part's pattern.
      checkPart(song, part);
    } catch (const std::invalid_argument& e) {
      p.fail("pattern", e.what());
    }
    song.parts.push_back(std::move(part));
  }
  r.kind = Recipe::Kind::Song;
  r.loops = true;
  // The frame count and the summary need the song's contents, so they come before the move into
  // the lambda.
  r.frames = song.frames();
  r.summary = "song, " + song.key + ", " + plain(song.bpm) + " bpm, " + std::to_string(song.bars) + " bars";
  // The lambda keeps its song and passes a copy to synthesise(), so the recipe can be made more
  // than once.
  r.synthesis = [song = std::move(song)] { return synthesise(song); };
  return r;
}

Recipe readEffect(Fields& f, Recipe r) {
  Effect effect;
  effect.seconds = f.number("seconds", 0.001, kLong);
  effect.peak = f.real("peak", effect.peak, 0.05, 0.99);
  const Instruments instruments = readInstruments(f);
  const json& score = f.require("score");
  if (!score.is_array()) f.fail("score", "expected a list, found " + typeName(score));
  for (size_t i = 0; i < score.size(); ++i) {
    Fields s(score[i], "score[" + std::to_string(i) + "]");
    ScoreEntry e;
    e.at = s.number("at", 0, kLong);
    e.gain = s.real("gain", e.gain, 0, 4);
    e.seed = static_cast<uint32_t>(s.whole("seed", 1, 0, 1 << 30));
    // Each test adds 0 or 1, so "notes" together with "drum" makes 2 and is refused just as none
    // of them is.
    const int kinds = s.has("notes") + s.has("drum") + s.has("noise");
    if (kinds != 1) s.fail("", "needs one of \"notes\", \"drum\" or \"noise\"");
    if (s.has("notes")) {
      e.kind = ScoreEntry::Kind::Notes;
      // Spaces and bar lines separate the notes as in a song, but "-" and "." reach pitch() and
      // are refused: ties and rests exist only in song patterns.
      for (const std::string& token : patternWords(s.text("notes"))) {
        try {
          e.hz.push_back(pitch(token));
        } catch (const std::invalid_argument& err) {
          s.fail("notes", err.what());
        }
      }
      if (e.hz.empty()) s.fail("notes", "needs at least one note");
      e.every = s.number("every", 0, 0, kLong);
      e.hold = s.real("hold", 0.001, kLong);
      e.instrument = instrument(s, instruments);
    } else if (s.has("drum")) {
      e.kind = ScoreEntry::Kind::Drum;
      e.drum = named(s, "drum", kDrums);
      e.tune = s.real("tune", e.tune, 0.1, 10);
    } else {
      e.kind = ScoreEntry::Kind::Noise;
      Fields n = s.object("noise");
      e.seconds = n.real("seconds", 0.001, kLong);
      e.cutoff = n.real("cutoff", e.cutoff, 20, kHz);
      e.resonance = n.real("resonance", e.resonance, 0, 0.95);
      e.decay = n.real("decay", e.decay, 0.0001, kLong);
      n.done();
    }
    s.done();
    effect.score.push_back(std::move(e));
  }
  r.kind = Recipe::Kind::Effect;
  // Taken while effect still holds its score, before the move below.
  r.frames = effect.frames();
  r.summary = "effect";
  r.synthesis = [effect = std::move(effect)] { return synthesise(effect); };
  return r;
}

// The firing object and its pipe list are required. valve and muffler may be left out, and the
// loop then keeps its defaults for them.
Recipe readEngine(Fields& f, Recipe r) {
  EngineLoop e;
  e.firingHz = f.number("firingHz", 5, 1000);
  e.cycles = static_cast<size_t>(f.whole("cycles", 1, 1, 10000));
  e.seed = static_cast<uint32_t>(f.whole("seed", 1, 0, 1 << 30));
  {
    Fields firing = f.object("firing");
    e.strength = firing.real("strength", e.strength, 0, 4);
    e.strengthVariation = firing.real("variation", e.strengthVariation, 0, 4);
    e.popCycles = static_cast<size_t>(firing.whole("cycles", 2, 1, 16));
    const json& pipe = firing.require("pipe");
    if (!pipe.is_array()) firing.fail("pipe", "expected a list, found " + typeName(pipe));
    for (size_t i = 0; i < pipe.size(); ++i) {
      // The path goes through firing so that an error reads "firing.pipe[0].hz". Inside this loop
      // r is the ring and hides the recipe of the same name.
      Fields ring(pipe[i], firing.path("pipe[" + std::to_string(i) + "]"));
      EngineLoop::Ring r;
      r.hz = ring.real("hz", 10, kHz);
      r.gain = ring.real("gain", r.gain, 0, 4);
      r.decay = ring.real("decay", 0.0001, kLong);
      e.pipe.push_back(r);
      ring.done();
    }
    e.popNoise = firing.real("noise", 0, 0, 4);
    e.popNoiseDecay = firing.real("noiseDecay", e.popNoiseDecay, 0.0001, kLong);
    firing.done();
  }
  if (f.has("valve")) {
    Fields valve = f.object("valve");
    e.valveAt = valve.real("at", e.valveAt, 0, 1);
    e.valveSeconds = valve.number("seconds", e.valveSeconds, 0, 1);
    e.valveGain = valve.real("gain", e.valveGain, 0, 4);
    e.valveDecay = valve.real("decay", e.valveDecay, 0.0001, kLong);
    valve.done();
  }
  if (f.has("muffler")) {
    Fields muffler = f.object("muffler");
    e.mufflerCutoff = muffler.real("cutoff", e.mufflerCutoff, 20, kHz);
    e.mufflerResonance = muffler.real("resonance", e.mufflerResonance, 0, 0.95);
    muffler.done();
  }
  e.drive = f.real("drive", e.drive, 0.01, 20);
  e.peak = f.real("peak", e.peak, 0.05, 0.99);
  r.kind = Recipe::Kind::Engine;
  r.loops = true;
  r.frames = e.frames();
  r.summary = "engine loop, " + plain(e.firingHz) + " firings a second";
  r.synthesis = [e = std::move(e)] { return synthesise(e); };
  return r;
}

}  // namespace

Recipe readRecipe(const std::string& path, const std::string& name) {
  // Read outside the try, so errors from readJsonFile() pass through unchanged. The shared pointer
  // keeps the document alive while Fields refers into it.
  std::shared_ptr<const json> document = readJsonFile(path);
  try {
    Fields f(*document, "");
    Recipe r;
    r.name = name;
    const std::string kind = f.text("kind");
    if (kind == "song") {
      r = readSong(f, std::move(r));
    } else if (kind == "effect") {
      r = readEffect(f, std::move(r));
    } else if (kind == "engine") {
      r = readEngine(f, std::move(r));
    } else {
      f.fail("kind", "\"" + kind + "\" is not one of song, effect, engine");
    }
    // Comes after the reader, so that the fields of the chosen kind count as known; a "score" in a
    // song file is refused here.
    f.done();
    return r;
  } catch (const DataError& e) {
    throw DataError(path + ": " + e.what());
  }
}

}  // namespace brio::audio
