// The input-script reader: one table of bad scripts, each refused naming its line with the bad
// word repeated short and escaped.
#include "engine/runtime/input_script.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace brio {
namespace {

// Feeds malformed input scripts to InputScript::parse and checks the error each one raises. A
// table pairs every script with a piece of the message it must cause, and a single loop walks the
// table. The loop also holds every message to a length limit and bars raw control bytes, whatever
// the script contained.
struct Case {
  std::string script;
  // Matched as a substring, so rows without the "s.txt:1:" prefix pin the wording but not the line
  // number.
  std::string said;
};

const Case kBadScripts[] = {
    {"0.5 press warp\n", "s.txt:1: unknown key \"warp\""},
    {"# fine\n0.5 press right\n0.2 release right\n", "s.txt:3: times must not go backwards"},
    {"1e999 press right\n", "s.txt:1: \"1e999\" is not a number (a time in seconds)"},
    {"nan press right\n", "is not a number"},
    {"0.5 tap 1e300 10\n", "s.txt:1: a pointer position lies within"},
    {"0.5 pointer-down 10 -1e6\n", "a pointer position lies within"},
    {"0.5 axis Horizontal 2\n", "an axis value lies in [-1, 1]"},
    {"0.5 axis zzz 1\n", "unknown axis \"zzz\" (Horizontal or Vertical)"},
    {"0.5 axis horizontal 1\n", "unknown axis \"horizontal\""},
    {"0.5 axis Horizontal 1e999\n", "is not a number (an axis value)"},
    {"0.5 jump\n", "unknown command \"jump\""},
    {"0.5 press right left\n", "unexpected \"left\""},
    {"0.5\n", "expected a command after the time"},
    {"0.5 tap 10\n", "expected y"},
    {"0.5 press \x1b[2J\x07\n", "unknown key \"\\x1b[2J\\x07\""},
    {"0.5 press " + std::string(10000, 'k') + "\n", "... (10000 bytes)"},
    {"0.5 " + std::string(3000, 'v') + "\x01\n", "... (3001 bytes)"},
};

TEST(InputScriptReader, BadScriptsNameTheLineAndEchoTheWordShortAndEscaped) {
  for (const Case& c : kBadScripts) {
    try {
      InputScript::parse(c.script, "s.txt");
      // Not fatal, so the remaining rows still run.
      ADD_FAILURE() << "accepted: " << c.script.substr(0, 60);
    } catch (const std::runtime_error& e) {
      std::string message = e.what();
      EXPECT_NE(message.find(c.said), std::string::npos) << message;
      EXPECT_LT(message.size(), 200u) << message.substr(0, 200);
      // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
      // control characters.
      for (char ch : message) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20) << message;
    }
  }
}

}  // namespace
}  // namespace brio
