#pragma once
// Scripted input for headless runs: one command per line, at a time in seconds of real time.
//   # comment
//   0.5 press right        (keys by name: left right up down a..z 0..9 space escape ...)
//   2.0 release right
//   3.0 pointer-down 640 360
//   3.1 pointer-up
//   4.0 tap 640 360        (down now, up one frame later)
//   5.0 axis Horizontal -1
#include <string>
#include <vector>

#include "engine/runtime/frame_loop.h"

namespace brio {

class InputScript final : public InputSource {
 public:
  // Throws std::runtime_error naming the file and line of the first fault.
  static InputScript parse(const std::string& text, const std::string& fileName);
  static InputScript load(const std::string& path);

  void feed(Input& input, double realTime) override;
  bool finished() const { return next_ >= commands_.size() && !releasePending_; }

 private:
  struct Command {
    double at = 0;
    enum class Kind { Press, Release, PointerDown, PointerUp, Tap, Axis } kind = Kind::Press;
    Key key = Key::None;
    float x = 0, y = 0;
    std::string axis;
  };
  std::vector<Command> commands_;
  size_t next_ = 0;
  bool releasePending_ = false;
};

}  // namespace brio
