// A seeded mutation fuzzer over the readers of scene, template, build-list, level-description and
// input-script files, seeded from the shipped content: whatever the bytes, a reader either loads the file or
// refuses it with its own error; nothing else may escape and nothing may crash. Eight shards so
// that ctest runs them side by side; BRIO_LONG=1 makes it a million inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "fixture/files.h"
#include "app/register.h"
#include "engine/data/scene_file.h"
#include "engine/level/level_scene.h"
#include "engine/runtime/input_script.h"
#include "fixture/headless_world.h"
#include "fixture/long_run.h"
#include "platform/describe.h"
#include "platform/log.h"
#include "platform/scenes.h"
#include "engine/runtime/engine_world.h"
#include "engine/settings/open_settings.h"
#include "platform/templates.h"
#include "platform/world.h"

namespace brio {
namespace {

namespace fs = std::filesystem;

// Both input counts divide evenly by this, giving 800 or 125,000 inputs per shard, so no remainder
// is dropped. The number also fixes how many test instances are made at the end.
constexpr int kShards = 8;
constexpr size_t kShortInputs = 6400;
constexpr size_t kLongInputs = 1'000'000;

// Selects the branch of the test's switch that a seed's mutated text is handed to.
enum class Reader { Scene, Template, BuildList, Level, InputScript };

struct Seed {
  Reader reader;
  std::string name;  // the file's name without ".json" (templates are found by it)
  std::string text;
};

// Gathers the unmodified texts that the mutations start from, one or more for each Reader value.
std::vector<Seed> seeds() {
  std::vector<Seed> out;
  const fs::path content = BRIO_CONTENT_DIR;
  for (const auto& e : fs::directory_iterator(content / "scenes")) {
    out.push_back({Reader::Scene, e.path().stem().string(), test::readFile(e.path())});
  }
  for (const auto& e : fs::directory_iterator(content / "templates")) {
    out.push_back({Reader::Template, e.path().stem().string(), test::readFile(e.path())});
  }
  out.push_back({Reader::BuildList, "build", test::readFile(content / "build.json")});
  // The first level and the longest.
  for (const char* level : {"AirportLevel_1", "AirportLevel_20"}) {
    out.push_back({Reader::Level, level, test::readFile(content / "levels" / (std::string(level) + ".level"))});
  }
  // What the kill and monkey suites feed the game.
  out.push_back({Reader::InputScript, "script",
                 "# start, ride, replay\n0.5 tap 640 360\n0.6 tap 640 360\n1.5 press up\n2.0 axis Horizontal -0.5\n"
                 "39 release up\n41 tap 510 130\n42 pointer-down 10 20\n42.5 pointer-up\n43 press escape\n"});
  // A directory_iterator promises no order. The test picks seeds by index, so sorting keeps the
  // file system's listing order from deciding which input number belongs to which file, as long as
  // the names differ.
  std::sort(out.begin(), out.end(), [](const Seed& a, const Seed& b) { return a.name < b.name; });
  return out;
}

// Makes random edits to a text, with one generator behind all its choices. Adding a table entry or
// another case shifts the later choices, so the input numbers of earlier failures then refer to
// different texts.
class Mutator {
 public:
  explicit Mutator(uint64_t seed) : rng_(seed) {}

  // The text is taken by value, so the seed stays as it was for later inputs. One or two edits
  // leave much of the file intact, which lets a share of the inputs get beyond the parser.
  std::string mutate(std::string text) {
    int rounds = 1 + static_cast<int>(below(2));
    for (int r = 0; r < rounds; ++r) step(text);
    return text;
  }

 private:
  // The check for zero avoids a remainder by zero, which is undefined; it lets callers pass the
  // size of an empty text.
  size_t below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(rng_() % n); }
  const std::string& pick(const std::vector<std::string>& from) { return from[below(from.size())]; }

  void step(std::string& t) {
    // Many of these sit just past a limit: 18446744073709551616 is 2^64, 4294967296 is 2^32, and
    // -9223372036854775809 is one below the lowest int64_t. 1e999 overflows a double, and 1e-400
    // is too small for one.
    static const std::vector<std::string> numbers = {
        "1e999", "-1e999", "1e300", "-1e300", "18446744073709551616", "-9223372036854775809", "4294967296",
        "2147483648", "-2147483649", "1e-400", "-0", "0", "0.5", "3e38", "1e9", "1e10", "99999", "123456789012345678901"};
    // Fragments for all the readers in one table: JSON references, whole and broken structure,
    // bytes that are not UTF-8, and words of the input script. A text may get a fragment that
    // means nothing to its own reader.
    static const std::vector<std::string> tokens = {
        R"({"template": "HUD"})", R"({"template": "Bike_0"})", R"({"template": "SoundController"})",
        R"({"template": "Nope"})", R"({"object": 1})", R"({"object": 1e999})", R"({"component": [1, "Text"]})",
        R"({"component": [1e300, "Image"]})", R"({"asset": "audio/Click"})", R"({"asset": "/"})", "null", "true",
        "[]", "{}", "[[[[[[[[", "]]]]", R"("id": 1,)", R"("parent": 1,)", R"("template": "HUD",)",
        R"({"id": 999, "template": "HUD"})", R"({"id": 5, "parent": 5})", R"("\u0000")", R"("\ud800")", "\xff\xfe",
        R"({"type": "RigidBody", "mass": 1e300})", R"([1e999, 0, 0])", R"("#zzzzzz")", "\n", "#", " tap ", " press ",
        " axis Horizontal ", " pointer-down ", "\x1b[2J"};
    switch (below(8)) {
      case 0:  // a byte changed
        if (!t.empty()) t[below(t.size())] = static_cast<char>(rng_());
        break;
      case 1:  // a span removed
        if (!t.empty()) {
          size_t at = below(t.size());
          // The start lies inside the text and std::string clamps the length, so a span running
          // past the end is simply shorter. The copy below relies on the same rule.
          t.erase(at, 1 + below(64));
        }
        break;
      case 2:  // a span copied elsewhere
        if (!t.empty()) {
          size_t at = below(t.size());
          std::string span = t.substr(at, 1 + below(200));
          t.insert(below(t.size() + 1), span);
        }
        break;
      case 3:  // a token dropped in
        t.insert(below(t.size() + 1), pick(tokens));
        break;
      case 4:
      case 5: {  // a number swapped for one at or past the ends of its type
        size_t at = t.find_first_of("0123456789", below(t.size() + 1));
        // The random start can lie behind the last digit, or at the very end, so the search is
        // repeated from the front before giving up.
        if (at == std::string::npos) at = t.find_first_of("0123456789");
        if (at == std::string::npos) break;
        // The start may fall inside a number, and then its first digits stay. In [10, 25],
        // starting at the 5 and inserting 1e9 gives [10, 21e9]. A minus sign in front of the
        // number stays as well.
        size_t end = t.find_first_not_of("0123456789.eE+-", at);
        t.replace(at, (end == std::string::npos ? t.size() : end) - at, pick(numbers));
        break;
      }
      case 6:  // cut short
        // The new length runs from 0 to the present size, so resize can empty the text but never
        // pads it.
        t.resize(below(t.size() + 1));
        break;
      case 7: {  // a bracket, brace, quote or comma changed for another
        static const std::string structure = "{}[]\":,";
        size_t at = t.find_first_of(structure, below(t.size() + 1));
        // The replacement may equal the old character, in which case this edit changes nothing.
        if (at != std::string::npos) t[at] = structure[below(structure.size())];
        break;
      }
    }
  }

  std::mt19937_64 rng_;
};

void write(const fs::path& path, const std::string& text) {
  // Binary mode keeps the mutated bytes exactly as they are. The temporary stream is destroyed at
  // the end of the statement, which flushes and closes the file before a reader opens it.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The parameter is the shard number; it selects both the mutator's seed and the first file to
// mutate.
class ReaderFuzz : public ::testing::TestWithParam<int> {};

TEST_P(ReaderFuzz, EveryMutatedFileIsLoadedOrRefusedWithTheReadersOwnError) {
  registerAllTypes(Registry::instance());
  const size_t inputs = (test::longRun() ? kLongInputs : kShortInputs) / kShards;
  const std::vector<Seed> all = seeds();
  ASSERT_GE(all.size(), 5u);

  test::ContentDir scratch;  // the mutated file, next to pristine copies of every template
  const fs::path dir = scratch.path();
  fs::create_directories(dir / "scenes");
  fs::create_directories(dir / "templates");
  // Templates can place other templates, so all of them must be in the scratch folder before one
  // is mutated and looked up there.
  for (const Seed& s : all) {
    if (s.reader == Reader::Template) write(dir / "templates" / (s.name + ".json"), s.text);
  }

  log::Capture quiet;
  log::setLevel(log::Level::Off);
  EngineWorld world(makeMemorySettings(), dir.string());
  // Scenes and levels take their templates from the shipped folder, so a mutated template in the
  // scratch folder cannot affect how they load.
  Templates shipped(world, (fs::path(BRIO_CONTENT_DIR) / "templates").string());
  const level::Limits limits = level::limitsFrom((fs::path(BRIO_CONTENT_DIR) / "templates").string());
  Mutator mutator(0x5eed0000u + static_cast<uint64_t>(GetParam()));
  size_t loaded = 0, refused = 0;
  for (size_t i = 0; i < inputs; ++i) {
    // The shard number shifts the starting point, so shard 3 begins with all[3]; after that the
    // index goes round the whole list.
    const Seed& seed = all[(i + static_cast<size_t>(GetParam())) % all.size()];
    const std::string input = mutator.mutate(seed.text);
    try {
      switch (seed.reader) {
        case Reader::Scene: {
          fs::path path = dir / "scenes" / "Fuzzed.json";
          write(path, input);
          // A new Scene for each input keeps objects of one file from meeting those of the next.
          Scene scene(world, "Fuzzed", -1, false);
          readObjectsFile(path.string(), scene, shipped);
          ++loaded;
          break;
        }
        case Reader::Template: {
          write(dir / "templates" / (seed.name + ".json"), input);
          Templates fresh(world, (dir / "templates").string());
          // A refused template shows up as a null result here, not as an exception, so the count
          // depends on the pointer.
          fresh.find(seed.name) ? ++loaded : ++refused;
          // Puts the good text back, so that later templates which place this one do not meet the
          // mutated file.
          write(dir / "templates" / (seed.name + ".json"), seed.text);
          break;
        }
        case Reader::BuildList: {
          write(dir / "build.json", input);
          Scenes scenes(world, dir.string());
          // A bad build list leaves an empty list behind. A valid file that lists no scenes
          // therefore counts as refused too.
          scenes.buildList().empty() ? ++refused : ++loaded;
          break;
        }
        case Reader::Level: {
          fs::path path = dir / "Fuzzed.level";
          write(path, input);
          Scene scene(world, "Fuzzed", -1, false);
          level::readLevelFile(path.string(), scene, shipped, limits);
          ++loaded;
          break;
        }
        case Reader::InputScript:
          InputScript::parse(input, "fuzzed.txt");
          ++loaded;
          break;
      }
    } catch (const DataError&) {
      ++refused;
    } catch (const std::runtime_error&) {
      // For the input script a std::runtime_error is the normal refusal. From any other reader it
      // is a failure, because those must refuse with DataError.
      if (seed.reader == Reader::InputScript) {
        ++refused;
        continue;
      }
      fs::path kept = fs::path(BRIO_TEST_BIN_DIR) / ("fuzz-failure-" + std::to_string(GetParam()) + ".txt");
      // The input is saved before the exception goes on, since throwing again ends this shard's
      // loop and the text would be lost.
      write(kept, input);
      ADD_FAILURE() << "input " << i << " from " << seed.name << " threw another error; kept as " << kept;
      throw;
    } catch (...) {
      fs::path kept = fs::path(BRIO_TEST_BIN_DIR) / ("fuzz-failure-" + std::to_string(GetParam()) + ".txt");
      write(kept, input);
      ADD_FAILURE() << "input " << i << " from " << seed.name << " threw something else; kept as " << kept;
      throw;
    }
  }
  log::setLevel(log::Level::Info);
  std::printf("fuzz shard %d: %zu inputs, %zu loaded, %zu refused\n", GetParam(), inputs, loaded, refused);
  // Each input must be counted exactly once, whether its outcome came as a return value or as an
  // exception.
  EXPECT_EQ(loaded + refused, inputs);
  // The mutations must reach past the parser: some inputs load and some are refused.
  EXPECT_GT(loaded, inputs / 50);
  // With 800 inputs in a short shard the limit is 16, so at least 17 must be refused, and likewise
  // at least 17 loaded.
  EXPECT_GT(refused, inputs / 50);
}

INSTANTIATE_TEST_SUITE_P(Shards, ReaderFuzz, ::testing::Range(0, kShards));

}  // namespace
}  // namespace brio
