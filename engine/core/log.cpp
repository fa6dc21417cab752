#include "platform/log.h"

#include <cstdio>

namespace brio::log {
namespace {
Level g_level = Level::Info;
Sink g_sink;
Capture* g_capture = nullptr;  // the innermost one alive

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
  if (level < g_level || level == Level::Off) return;
  if (g_sink) {
    g_sink(level, line);
    return;
  }
  std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(line.size()), line.data());
}

Capture::Capture() : previous_(g_sink), previousLevel_(g_level), outer_(g_capture) {
  g_level = Level::Debug;
  g_capture = this;
  g_sink = [this](Level level, std::string_view line) {
    for (Capture* c = this; c; c = c->outer_) {
      c->text_.append(line);
      c->text_.push_back('\n');
      if (level == Level::Error) {
        c->errors_.append(line);
        c->errors_.push_back('\n');
      }
    }
  };
}

Capture::~Capture() {
  g_sink = std::move(previous_);
  g_level = previousLevel_;
  g_capture = outer_;
}

}  // namespace brio::log
