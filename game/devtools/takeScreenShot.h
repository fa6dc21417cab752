#pragma once
// Developer keys: G saves the screen to a numbered PNG in the data folder's screenshots/, H the
// same five times enlarged. The running number is kept under "number".
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/scene.h"

namespace brio {

class takeScreenShot : public Behaviour {
 public:
  static constexpr const char* kFolder = "screenshots/";
  static constexpr int kHighSuperSize = 5;

  // `name` with every character a file name cannot hold on some file system replaced by "_",
  // runs of dots made one, no leading or trailing dots or blanks, and at most kLongestName bytes.
  static constexpr size_t kLongestName = 100;
  static std::string fileSafe(std::string_view name);
  // The product name (made file-safe), `kind` ("_ScreenShot-" or "_HIGH_ScreenShot-"), the
  // resolution text, "-", the number and ".png".
  static std::string fileName(std::string_view productName, std::string_view kind, std::string_view resolution,
                              int32_t number);

  static void describe(Describe<takeScreenShot>&) {}

 protected:
  void onFrame() override;

 private:
  std::string resolution;

  void save(std::string_view kind, int superSize);
  // The stored number, 0 when absent or below 0 (with a log line).
  int32_t currentNumber();
};

}  // namespace brio
