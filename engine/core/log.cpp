/*
 * Filters log lines by level and sends them to one global sink, or to stderr when none is set. A
 * living Capture replaces that sink and level, and the state from before the first one returns
 * when the last one ends.
 */
#include "platform/log.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace brio::log {
namespace {
Level g_level = Level::Info;
Sink g_sink;
// Every capture alive, in any order of making and ending, and what was there before the first.
std::vector<Capture*> g_captures;
Sink g_sinkBeforeCaptures;
Level g_levelBeforeCaptures = Level::Info;

const char* levelName(Level level) {
  switch (level) {
    case Level::Debug: return "debug";
    case Level::Info: return "info";
    case Level::Error: return "error";
    case Level::Off: return "off";
  }
  return "?";
}
}  // namespace

void setLevel(Level level) { g_level = level; }
Level level() { return g_level; }

bool parseLevel(std::string_view text, Level& out) {
  for (Level l : {Level::Debug, Level::Info, Level::Error, Level::Off}) {
    if (text == levelName(l)) {
      out = l;
      return true;
    }
  }
  return false;
}

void setSink(Sink sink) { g_sink = std::move(sink); }

void write(Level level, std::string_view line) {
  // Levels compare by their declared order; Off works as a threshold, not as the level of a line.
  if (level < g_level || level == Level::Off) return;
  if (g_sink) {
    g_sink(level, line);
    return;
  }
  // A string_view need not end in a zero byte, so its length is passed along.
  std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(line.size()), line.data());
}

void Capture::append(Level level, std::string_view line) {
  text_.append(line);
  text_.push_back('\n');
  if (level == Level::Error) {
    errors_.append(line);
    errors_.push_back('\n');
  }
}

Capture::Capture() {
  // Saved for the first capture alone; a later one would save the capturing sink itself. Whatever
  // setLevel or setSink change meanwhile is lost at the restore.
  if (g_captures.empty()) {
    g_sinkBeforeCaptures = g_sink;
    g_levelBeforeCaptures = g_level;
  }
  g_captures.push_back(this);
  g_level = Level::Debug;
  g_sink = [](Level level, std::string_view line) {
    for (Capture* c : g_captures) c->append(level, line);
  };
}

Capture::~Capture() {
  g_captures.erase(std::find(g_captures.begin(), g_captures.end(), this));
  if (!g_captures.empty()) return;
  g_sink = std::move(g_sinkBeforeCaptures);
  g_level = g_levelBeforeCaptures;
}

}  // namespace brio::log
