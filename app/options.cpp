/*
 * Turns the argument list into Options or a one-line error, stopping at the first thing wrong.
 * Lengths are checked for the whole list first, then a single loop splits off an inline value,
 * tries the table of text options and falls through to the flags and numbers. Checks between
 * options come after the loop, so the order on the command line does not matter to them. A
 * repeated option keeps its last value.
 */
#include "app/options.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/text.h"

namespace brio {

const char* usageText() {
  return "usage: brio-trials [options]\n"
         "  --scene NAME       start in this scene of the build list (default: the first)\n"
         "  --headless         run without a window and print what happened\n"
         "  --seconds S        stop after S seconds (headless default: 10)\n"
         "  --fps N            frames per second, 1 to 1000 (headless default: 60)\n"
         "  --data-dir DIR     where saved progress lives (default: $XDG_DATA_HOME/brio-trials)\n"
         "  --input FILE       scripted input for a headless run\n"
         "  --replay FILE      re-simulate a replay file headless and print its end state hash\n"
         "  --log-level LEVEL  debug, info, error or off (default: info)\n"
         "  --ads-fill F       share of advert loads that find an advert, 0 to 1 (default: 1)\n"
         "  --content-dir DIR  read scenes and templates from DIR (tools and tests)\n"
         "  --show-fps         show the frame-rate overlay, also in builds of more than eight scenes\n"
         "  --render-scale S   draw the window's 3D scene at S (0.5 to 1) of its size; default: adapted\n"
         "                     to hold the frame rate\n"
         "  --until-scene NAME in the window, stop after the first frame of scene NAME\n"
         "  --audio-wav FILE   mix the sound in step with the frames into FILE (a wave file), not a device\n"
         "  --help             show this text\n";
}

namespace {
// The limit is inclusive: 4096 bytes pass, 4097 are refused.
constexpr size_t kLongestArgument = 4096;

bool parseNumber(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // strtod leaves `end` at the first character it could not use, so "12x" fails because `end`
  // points at the x. The finite check turns away "inf", "nan" and overflowing input such as
  // "1e999".
  return !text.empty() && end && *end == '\0' && std::isfinite(out);
}
}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
  // Paths and names are far shorter; a longer argument is a mistake or an attack on the log.
  for (const std::string& a : args) {
    if (a.size() > kLongestArgument) {
      return {std::nullopt, "brio-trials: an argument of " + std::to_string(a.size()) + " bytes (\"" +
                                text::printable(a, 40) + "\") is longer than " + std::to_string(kLongestArgument) +
                                " bytes"};
    }
  }
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool inlineValue = false;
    // Only the first equals sign splits, so "--input=a=b" gives the value "a=b". Arguments without
    // the leading "--" are left whole.
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inlineValue = true;
    }
    auto takeValue = [&]() -> bool {
      if (inlineValue) return true;
      if (i + 1 >= args.size()) return false;
      // Moving the loop's own index keeps the value from being read as an option next time round.
      // The next argument is taken whatever it looks like, so "--seconds -5" reaches the range
      // check and is refused there.
      value = args[++i];
      return true;
    };
    auto missing = [&] { return ParsedOptions{std::nullopt, "brio-trials: " + text::printable(arg) + " needs a value (see --help)"}; };
    auto bad = [&](const char* expected) {
      return ParsedOptions{std::nullopt, "brio-trials: bad value \"" + text::printable(value) + "\" for " + text::printable(arg) +
                                             ": expected " + expected};
    };
    // Each row pairs an option with the Options member it fills, so a new plain text option needs
    // only a row here, the member and a usage line.
    struct TextOption {
      const char* name;
      std::string Options::*field;
      const char* expected;
    };
    static const TextOption kTextOptions[] = {{"--scene", &Options::scene, "a scene name"},
                                              {"--data-dir", &Options::dataDir, "a directory"},
                                              {"--input", &Options::inputFile, "a file"},
                                              {"--replay", &Options::replayFile, "a replay file"},
                                              {"--content-dir", &Options::contentDir, "a directory"},
                                              {"--audio-wav", &Options::audioWav, "a file"},
                                              {"--until-scene", &Options::untilScene, "a scene name"}};
    const TextOption* text = nullptr;
    for (const TextOption& t : kTextOptions) {
      if (arg == t.name) text = &t;
    }
    if (text) {
      if (!takeValue()) return missing();
      // In Options an empty string means the option was not given, so "--scene=" is an error and
      // not a silent default.
      if (value.empty()) return bad(text->expected);
      // The game makes folders and files in its data folder; the root is nobody's data folder.
      if (text->field == &Options::dataDir && std::filesystem::path(value).lexically_normal() == "/") {
        // The path is normalised as text without a look at the disk, so "/tmp/.." is caught here
        // too.
        return bad("a directory other than the root folder");
      }
      o.*(text->field) = value;
    } else if (arg == "--help" || arg == "-h") {
      // Flags refuse even an empty inline value: "--help=" ends here, since the equals sign alone
      // sets inlineValue.
      if (inlineValue) return bad("no value");
      o.help = true;
    } else if (arg == "--headless") {
      if (inlineValue) return bad("no value");
      o.headless = true;
    } else if (arg == "--show-fps") {
      if (inlineValue) return bad("no value");
      o.showFps = true;
    } else if (arg == "--seconds") {
      if (!takeValue()) return missing();
      double s = 0;
      // The upper bound is 86400 seconds, one day. Zero is refused because Options uses 0 for no
      // limit given.
      if (!parseNumber(value, s) || s <= 0 || s > 24 * 3600) return bad("a number of seconds above 0");
      o.seconds = s;
    } else if (arg == "--fps") {
      if (!takeValue()) return missing();
      double f = 0;
      // The value is parsed as a double, so "1e2" passes as 100 while 59.5 fails the floor test.
      // The range check makes the cast to int exact.
      if (!parseNumber(value, f) || f != std::floor(f) || f < 1 || f > 1000) return bad("a whole number from 1 to 1000");
      o.fps = static_cast<int>(f);
    } else if (arg == "--render-scale") {
      if (!takeValue()) return missing();
      double f = 0;
      // The lower bound also keeps 0 free, which Options uses for the adaptive scale.
      if (!parseNumber(value, f) || f < 0.5 || f > 1) return bad("a number from 0.5 to 1");
      o.renderScale = f;
    } else if (arg == "--ads-fill") {
      if (!takeValue()) return missing();
      double f = 0;
      // Zero is allowed here, unlike above: it means that no advert load finds an advert.
      if (!parseNumber(value, f) || f < 0 || f > 1) return bad("a number from 0 to 1");
      o.adsFill = f;
    } else if (arg == "--log-level") {
      if (!takeValue()) return missing();
      if (!log::parseLevel(value, o.logLevel)) return bad("debug, info, error or off");
    } else {
      // The message quotes args[i], the argument as typed, because `arg` may have lost its
      // "=value" part.
      return {std::nullopt, "brio-trials: unknown option \"" + text::printable(args[i]) + "\" (see --help)"};
    }
  }
  if (!o.replayFile.empty()) {
    if (!o.inputFile.empty()) return {std::nullopt, "brio-trials: --replay and --input cannot be used together"};
    if (!o.scene.empty()) return {std::nullopt, "brio-trials: --replay plays the level its run was made in; leave out --scene"};
    // Set after the loop, so a replay runs headless whether or not --headless was given.
    o.headless = true;
  }
  // Reached with help set as well: "--help" does not end parsing, so an error elsewhere on the
  // line still wins over the usage text.
  return {o, {}};
}

}  // namespace brio
