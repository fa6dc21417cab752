/*
 * Turns a text of timed input commands into a list, then plays that list into an Input as real
 * time passes. Parsing checks everything up front and throws at the first bad line, naming the
 * file and line, so a run never starts on half a script. feed() keeps its place in the list
 * between calls, so a script object plays through once.
 */
#include "engine/runtime/input_script.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "engine/files/file_io.h"
#include "platform/text.h"

namespace brio {

namespace {
// How much of a bad word a message repeats.
constexpr size_t kEchoed = 40;

// The whole word must be a finite number: "1.5s" stops strtod at the "s" and is refused, as are
// "inf" and "nan".
double number(std::istringstream& in, const std::string& where, const char* what) {
  std::string word;
  if (!(in >> word)) throw std::runtime_error(where + ": expected " + what);
  char* end = nullptr;
  double v = std::strtod(word.c_str(), &end);
  if (end == word.c_str() || *end != '\0' || !std::isfinite(v)) {
    throw std::runtime_error(where + ": \"" + text::printable(word, kEchoed) + "\" is not a number (" + what + ")");
  }
  return v;
}
}  // namespace

InputScript InputScript::parse(const std::string& text, const std::string& fileName) {
  InputScript script;
  std::istringstream lines(text);
  std::string line;
  int lineNumber = 0;
  double last = 0;
  while (std::getline(lines, line)) {
    ++lineNumber;
    std::string where = fileName + ":" + std::to_string(lineNumber);
    // Cut before any parsing, so a line with only a remark has no first word and is skipped,
    // though it still counts in lineNumber.
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream in(line);
    std::string first;
    if (!(in >> first)) continue;
    // The first word has already left `in` to tell a blank line from a command, so number() reads
    // it from a stream of its own.
    std::istringstream firstIn(first);
    Command c;
    c.at = number(firstIn, where, "a time in seconds");
    // feed() stops at the first command that is not yet due, so the list must be in time order.
    // Equal times are fine and keep their order in the text; a negative first time fails here too,
    // as `last` starts at 0.
    if (c.at < last) throw std::runtime_error(where + ": times must not go backwards");
    last = c.at;
    std::string verb;
    if (!(in >> verb)) throw std::runtime_error(where + ": expected a command after the time");
    if (verb == "press" || verb == "release") {
      std::string name;
      if (!(in >> name)) throw std::runtime_error(where + ": expected a key name");
      c.key = keyFromName(name);
      if (c.key == Key::None) throw std::runtime_error(where + ": unknown key \"" + text::printable(name, kEchoed) + "\"");
      c.kind = verb == "press" ? Command::Kind::Press : Command::Kind::Release;
    } else if (verb == "pointer-down" || verb == "tap") {
      double x = number(in, where, "x"), y = number(in, where, "y");
      // Screens are a few thousand pixels; this also keeps the float conversion defined.
      if (std::fabs(x) > 1e5 || std::fabs(y) > 1e5) {
        throw std::runtime_error(where + ": a pointer position lies within -100000 to 100000");
      }
      c.x = static_cast<float>(x);
      c.y = static_cast<float>(y);
      c.kind = verb == "tap" ? Command::Kind::Tap : Command::Kind::PointerDown;
    } else if (verb == "pointer-up") {
      c.kind = Command::Kind::PointerUp;
    } else if (verb == "axis") {
      if (!(in >> c.axis)) throw std::runtime_error(where + ": expected an axis name");
      // A misspelt axis would be set, read by nothing, and the run would go on without it.
      if (c.axis != "Horizontal" && c.axis != "Vertical") {
        throw std::runtime_error(where + ": unknown axis \"" + text::printable(c.axis, kEchoed) + "\" (Horizontal or Vertical)");
      }
      c.x = static_cast<float>(number(in, where, "an axis value"));
      if (c.x < -1 || c.x > 1) throw std::runtime_error(where + ": an axis value lies in [-1, 1]");
      c.kind = Command::Kind::Axis;
    } else {
      throw std::runtime_error(where + ": unknown command \"" + text::printable(verb, kEchoed) + "\"");
    }
    std::string extra;
    if (in >> extra) throw std::runtime_error(where + ": unexpected \"" + text::printable(extra, kEchoed) + "\"");
    script.commands_.push_back(std::move(c));
  }
  return script;
}

InputScript InputScript::load(const std::string& path) {
  // A folder is not an empty script, and a device could be read forever.
  std::string text, error;
  // The message is expected to begin with `path` as given: the substr below drops that many
  // characters.
  if (!files::readRegularFile(path, files::kLargestInputScript, text, error)) {
    // The path, cut like any echoed word, then what is wrong with it.
    throw std::runtime_error(text::printable(path) + error.substr(path.size()));
  }
  return parse(text, text::printable(path));
}

void InputScript::feed(Input& input, double realTime) {
  // A tap is let go at the next call, so the frame between sees the pointer held. This comes
  // before the due commands, so another tap due now is pressed after the release, not cancelled by
  // it.
  if (releasePending_) {
    input.releasePointer();
    releasePending_ = false;
  }
  // A small tolerance: frame times are sums of floats.
  while (next_ < commands_.size() && commands_[next_].at <= realTime + 1e-6) {
    // A long frame runs all the commands it has passed, in order. With the tolerance, one at 0.5
    // already runs when realTime is 0.4999995.
    const Command& c = commands_[next_++];
    switch (c.kind) {
      case Command::Kind::Press: input.pressKey(c.key); break;
      case Command::Kind::Release: input.releaseKey(c.key); break;
      case Command::Kind::PointerDown:
        input.setPointer({c.x, c.y});
        input.pressPointer();
        break;
      case Command::Kind::PointerUp: input.releasePointer(); break;
      case Command::Kind::Tap:
        input.setPointer({c.x, c.y});
        input.pressPointer();
        releasePending_ = true;
        break;
      case Command::Kind::Axis: input.setAxis(c.axis, c.x); break;
    }
  }
}

}  // namespace brio
