#pragma once
// Process-wide log. Game code logs its diagnostic lines at info or error level;
// tests and tools may capture lines with a sink.
#include <functional>
#include <string>
#include <string_view>

namespace brio::log {

enum class Level { Debug = 0, Info = 1, Error = 2, Off = 3 };

using Sink = std::function<void(Level, std::string_view)>;

void setLevel(Level level);
Level level();
// Parses "debug", "info", "error" or "off"; false on anything else.
bool parseLevel(std::string_view text, Level& out);

// Replaces the destination of log lines (stderr by default); an empty sink restores stderr.
void setSink(Sink sink);

void write(Level level, std::string_view line);
inline void debug(std::string_view line) { write(Level::Debug, line); }
inline void info(std::string_view line) { write(Level::Info, line); }
inline void error(std::string_view line) { write(Level::Error, line); }

// Collects lines while alive. Captures overlap in any order: a line reaches every capture alive
// when it is written, and the sink and level from before the first come back when the last ends.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  const std::string& text() const { return text_; }
  // The lines written at error level.
  const std::string& errors() const { return errors_; }
  bool contains(std::string_view part) const { return text_.find(part) != std::string::npos; }

 private:
  void append(Level level, std::string_view line);

  std::string text_;
  std::string errors_;
};

}  // namespace brio::log
