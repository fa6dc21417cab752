// Sound recipe files: small recipes of each kind load and render to the length they say, and a
// malformed one is refused with one logged line naming the file and the field, while the other
// sounds of the folder still load.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/audio_recorder.h"
#include "engine/audio/sound_bank.h"
#include "platform/log.h"

namespace brio {
namespace {

namespace fs = std::filesystem;

// A content folder of its own with a sounds/ folder to write recipes into.
class Recipes : public ::testing::Test {
 protected:
  // mkdtemp writes the unique ending over the X characters in place, so the pattern has to be a
  // writable string. dir_ is set only once the folder exists; if that fails it stays empty and
  // TearDown has nothing to remove.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "brio-recipes-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::create_directories(dir_ / "sounds");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The temporary stream closes at the end of its statement, so the file is complete before the
  // path is returned. Writing the same name again replaces the file. The path is returned because
  // log messages quote it.
  std::string write(const std::string& name, const std::string& text) {
    const fs::path path = dir_ / "sounds" / (name + ".json");
    std::ofstream(path) << text;
    return path.string();
  }
  // Created on first use, so a test can write its recipes beforehand. The same bank then serves
  // every later call, along with what it remembers, until bank_ is reset.
  audio::SoundBank& bank() {
    if (!bank_) bank_ = std::make_unique<audio::SoundBank>((dir_ / "sounds").string());
    return *bank_;
  }

  fs::path dir_;
  std::unique_ptr<audio::SoundBank> bank_;
};

// Uses each of the four part kinds once. The melody gives its pattern as a list of strings, the
// other parts as a single string, so both forms are loaded.
constexpr const char* kSong = R"({"kind": "song", "key": "A minor", "tempo": 120, "bars": 2, "seed": 5,
  "progression": "Am | F",
  "instruments": {"lead": {"wave": "pulse", "pulseWidth": 0.3, "adsr": [0.01, 0.1, 0.6, 0.1],
                           "filter": {"cutoff": 2000, "resonance": 0.2}, "vibrato": {"cents": 10}}},
  "parts": [
    {"part": "drum", "drum": "kick", "gain": 0.9, "pattern": "X...x...X...x..."},
    {"part": "chordTones", "instrument": "lead", "octave": 2, "pattern": "1 5 8 5"},
    {"part": "chords", "instrument": "lead", "steps": 1, "gate": 0.9, "pattern": "x"},
    {"part": "melody", "instrument": "lead", "echo": 0.3, "pattern": ["A4 - C5 - E5 - . .", "F5 - - - E5 - C5 -"]}
  ]})";
// Its score holds one entry for each way to make a sound: named notes, a plain frequency, a drum
// and a noise burst.
constexpr const char* kEffect = R"({"kind": "effect", "seconds": 0.4, "peak": 0.7,
  "instruments": {"beep": {"wave": "square", "adsr": [0.001, 0.1, 0.5, 0.05]}},
  "score": [
    {"at": 0, "notes": "C5 E5 G5", "every": 0.05, "hold": 0.04, "gain": 0.7, "instrument": "beep"},
    {"at": 0.1, "notes": "880Hz", "hold": 0.1, "instrument": "beep"},
    {"at": 0, "drum": "rim", "gain": 0.3, "seed": 4},
    {"at": 0.2, "noise": {"seconds": 0.1, "cutoff": 800, "decay": 0.03}, "gain": 0.5}
  ]})";
// The firing rate divides 44100 evenly, so each cycle is a whole number of samples.
constexpr const char* kEngine = R"({"kind": "engine", "firingHz": 50, "cycles": 20, "seed": 3,
  "firing": {"pipe": [{"hz": 150, "decay": 0.004}], "noise": 0.3}})";

TEST_F(Recipes, ASongAnEffectAndAnEngineLoopLoadAndRenderToTheLengthTheySay) {
  write("Tune", kSong);
  write("Beep", kEffect);
  write("Putt", kEngine);
  // Starts before the bank is first used, so anything logged while loading is caught and the empty
  // check at the end means something.
  log::Capture capture;
  struct Case {
    const char* name;
    audio::Recipe::Kind kind;
    bool loops;
    size_t frames;
  };
  // Lengths are in samples at 44100 a second. The effect's 0.4 s gives 17640, taken from its own
  // length field and not from where its score ends. The engine fires 50 times a second, so a cycle
  // is 44100 / 50 = 882 samples, and 20 cycles make the loop.
  const Case cases[] = {
      {"Tune", audio::Recipe::Kind::Song, true, 4 * 44100},  // two bars of 4/4 at 120 bpm
      {"Beep", audio::Recipe::Kind::Effect, false, 17640},
      {"Putt", audio::Recipe::Kind::Engine, true, 882 * 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const audio::Recipe* r = bank().find(c.name);
    ASSERT_NE(r, nullptr) << capture.text();
    EXPECT_EQ(r->kind, c.kind);
    EXPECT_EQ(r->loops, c.loops);
    EXPECT_EQ(r->frames, c.frames);
    const audio::Pcm& pcm = bank().samples(*r);
    // Compares the rendered size with the length promised before rendering, which callers rely on
    // while a sound is not made yet.
    ASSERT_EQ(pcm.size(), c.frames);
    int peak = 0;
    // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
    for (int16_t s : pcm) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 0.5 * 32767) << "rendered at a healthy level";
  }
  EXPECT_EQ(bank().find("Tune")->summary, "song, A minor, 120 bpm, 2 bars");
  EXPECT_EQ(bank().recipes().size(), 3u);
  // A valid recipe loads and renders without logging anything.
  EXPECT_EQ(capture.text(), "");
}

TEST_F(Recipes, AMalformedRecipeIsRefusedWithOneLineNamingTheFileAndTheField) {
  struct Case {
    const char* what;
    std::string text;
    std::string message;  // after "<file>: "
  };
  // Left open after a trailing comma, so each case adds its own parts and the closing brace.
  // Everything in it is valid, which leaves the added text as the only possible cause of the
  // refusal.
  const std::string song = R"({"kind": "song", "key": "C major", "tempo": 100, "progression": "C G",
    "instruments": {"lead": {"wave": "saw"}}, )";
  // The same kind of open prefix for effects; the cases add a score and close it.
  const std::string effect = R"({"kind": "effect", "seconds": 0.5, "instruments": {"beep": {"wave": "sine"}}, )";
  // Messages give the full path to the field, with list indexes from 0. In the bad drum step case
  // the first part is valid, so the error must name parts[1]. Where a value comes from a fixed
  // set, the message lists the whole set in order, so adding a drum, wave or kind changes the
  // expected text here.
  const Case cases[] = {
      {"not JSON", "{\"kind\": ", "not valid JSON"},
      {"no kind", "{}", "kind: is missing"},
      {"unknown kind", R"({"kind": "chime"})", "kind: \"chime\" is not one of song, effect, engine"},
      {"unknown field", song + R"("parts": [], "tempi": 3})", "tempi: unknown field"},
      {"tempo out of range", R"({"kind": "song", "key": "C major", "tempo": 0, "progression": "C", "parts": []})",
       "tempo: must be from 20 to 400, not 0"},
      {"bad key", R"({"kind": "song", "key": "H major", "tempo": 90, "progression": "C", "parts": []})",
       "key: expected a key such as \"A minor\" or \"F# major\", not \"H major\""},
      {"unknown chord", R"({"kind": "song", "key": "C major", "tempo": 90, "progression": "C Cblues", "parts": []})",
       "progression: unknown chord \"Cblues\""},
      {"bad note in a melody", song + R"("parts": [{"part": "melody", "instrument": "lead", "pattern": "C5 - H5"}]})",
       "parts[0].pattern: bad note or chord \"H5\""},
      {"bad chord tone", song + R"("parts": [{"part": "chordTones", "instrument": "lead", "pattern": "1 9"}]})",
       "parts[0].pattern: bad chord tone \"9\""},
      {"bad drum step",
       song + R"("parts": [{"part": "drum", "drum": "kick", "pattern": "X..."}, {"part": "drum", "drum": "snare", "pattern": "..y."}]})",
       "parts[1].pattern: bad drum step \"y\""},
      {"unknown drum", song + R"("parts": [{"part": "drum", "drum": "cowbell", "pattern": "X"}]})",
       "parts[0].drum: \"cowbell\" is not one of kick, snare, closedHat, openHat, clap, tom, rim, shaker, crash"},
      {"instrument not defined", song + R"("parts": [{"part": "melody", "instrument": "horn", "pattern": "C5"}]})",
       "parts[0].instrument: no instrument \"horn\" in \"instruments\""},
      {"a drum field on a melody", song + R"("parts": [{"part": "melody", "instrument": "lead", "tune": 2, "pattern": "C5"}]})",
       "parts[0].tune: unknown field"},
      {"bad wave", R"({"kind": "effect", "seconds": 0.5, "instruments": {"beep": {"wave": "sawtooth"}}, "score": []})",
       "instruments.beep.wave: \"sawtooth\" is not one of sine, triangle, saw, square, pulse"},
      {"short envelope", R"({"kind": "effect", "seconds": 0.5, "instruments": {"beep": {"adsr": [0.1, 0.2]}}, "score": []})",
       "instruments.beep.adsr: expected [attack, decay, sustain, release] in seconds (sustain a level)"},
      {"resonance too high",
       R"({"kind": "effect", "seconds": 0.5, "instruments": {"beep": {"filter": {"resonance": 2}}}, "score": []})",
       "instruments.beep.filter.resonance: must be from 0 to 0.95, not 2"},
      {"hold as text", effect + R"("score": [{"at": 0, "notes": "C5", "hold": "long", "instrument": "beep"}]})",
       "score[0].hold: expected a number, found a text"},
      {"no time", effect + R"("score": [{"notes": "C5", "hold": 0.1, "instrument": "beep"}]})", "score[0].at: is missing"},
      {"two things at once", effect + R"("score": [{"at": 0, "notes": "C5", "drum": "kick"}]})",
       "score[0]: needs one of \"notes\", \"drum\" or \"noise\""},
      {"bad frequency", effect + R"("score": [{"at": 0, "notes": "12kHz", "hold": 0.1, "instrument": "beep"}]})",
       "score[0].notes: bad frequency \"12kHz\""},
      {"ring without a pitch", R"({"kind": "engine", "firingHz": 60, "cycles": 10, "firing": {"pipe": [{"gain": 1}]}})",
       "firing.pipe[0].hz: is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case reuses the name Bad, and a bank remembers a refusal, so without a new bank the
    // later cases would get the first one's answer and log nothing.
    bank_.reset();
    const std::string path = write("Bad", c.text);
    // A new capture for each case keeps the line count below to this case alone.
    log::Capture capture;
    EXPECT_EQ(bank().find("Bad"), nullptr);
    // The second request must be refused from memory; reading the file again would log a second
    // line and fail the count.
    EXPECT_EQ(bank().find("Bad"), nullptr) << "asked again";
    const std::string expected = "audio: sound \"Bad\" not loaded: " + path + ": " + c.message;
    // Only the start is compared, so a message may go on with further detail, such as where the
    // JSON broke off. If the log is shorter than expected, substr returns what there is and the
    // comparison fails.
    EXPECT_EQ(capture.text().substr(0, expected.size()), expected) << capture.text();
    EXPECT_EQ(std::count(capture.text().begin(), capture.text().end(), '\n'), 1) << "one line, once: " << capture.text();
  }
}

TEST_F(Recipes, ABrokenOrMissingRecipeLeavesTheOtherSoundsAndNamesNoFileOutsideTheFolder) {
  write("Good", kEffect);
  write("Broken", R"({"kind": "effect", "seconds": -1, "score": []})");
  // A valid recipe on purpose: if the name were simply joined to the folder, ../Outside would
  // load, so the null result below shows that the name itself is refused.
  std::ofstream(dir_ / "Outside.json") << kEffect;  // next to sounds/, not in it
  log::Capture capture;
  EXPECT_EQ(bank().find("Broken"), nullptr);
  EXPECT_NE(bank().find("Good"), nullptr);
  EXPECT_EQ(bank().find("Missing"), nullptr);
  EXPECT_EQ(bank().find("../Outside"), nullptr);
  EXPECT_EQ(bank().find(""), nullptr);
  // Listing the folder meets Broken a second time, yet the count below still allows only one line
  // for it.
  EXPECT_EQ(bank().recipes().size(), 1u) << "the broken file is skipped, the good one listed";
  EXPECT_EQ(std::count(capture.text().begin(), capture.text().end(), '\n'), 1)
      << "only the broken file is reported here; for a missing sound the caller says who asked: " << capture.text();

  // The headless service reads the same folder: lengths without rendering, nothing for the rest.
  Time clock;
  // Shares the fixture's bank, so the made check below sees anything the recorder might have
  // rendered.
  AudioRecorder recorder(clock, bank());
  // Stops the test on null, because the next line dereferences the clip.
  ASSERT_NE(recorder.load({"audio", "Good"}), nullptr);
  // The length comes from the recipe's own 0.4 s, which is how it is known with no samples made.
  EXPECT_NEAR(recorder.load({"audio", "Good"})->seconds, 0.4, 1e-9);
  EXPECT_EQ(recorder.load({"audio", "Broken"}), nullptr);
  EXPECT_FALSE(bank().made(*bank().find("Good"))) << "the recorder renders nothing";
}

}  // namespace
}  // namespace brio
