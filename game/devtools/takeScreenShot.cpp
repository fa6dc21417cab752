/*
 * Turns two developer keys into numbered screenshot files. The frame callback calls save, which
 * reads the stored number, builds a file name from product, kind and resolution, requests the
 * capture and then stores the next number. The number lives in the world's settings and not in the
 * object, so any instance continues the same sequence.
 */
#include "devtools/takeScreenShot.h"

#include <cstdint>

#include "core/SaveKeys.h"
#include "platform/log.h"
#include "platform/rendering.h"
#include "platform/text.h"
#include "platform/world.h"

namespace brio {

namespace {
// Forbidden in file names on at least one common file system, or a path separator.
bool forbidden(unsigned char c) {
  // Control characters and DEL.
  if (c < 0x20 || c == 0x7f) return true;
  for (char f : std::string_view("/\\:*?\"<>|")) {
    if (c == static_cast<unsigned char>(f)) return true;
  }
  return false;
}

// In UTF-8 the second and later bytes of a character have the bit form 10xxxxxx.
bool continuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

// Works byte by byte: a character of several bytes gives one underscore, written at its first
// byte, and its continuation bytes add nothing. For example "a..b:é." turns into "a.b__." and,
// after trimming, "a.b__".
std::string takeScreenShot::fileSafe(std::string_view name) {
  std::string out;
  bool inWide = false;  // inside a character of more than one byte, already written as one "_"
  for (char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x80) {
      if (!(inWide && continuationByte(c))) out += '_';
      inWide = true;
      continue;
    }
    inWide = false;
    if (c == '.' && !out.empty() && out.back() == '.') continue;
    out += forbidden(c) ? '_' : ch;
  }
  // A leading dot hides a file and some systems drop trailing dots and blanks.
  auto trim = [](std::string s) {
    const size_t first = s.find_first_not_of(". ");
    // A name made only of dots and blanks becomes empty.
    if (first == std::string::npos) return std::string();
    return s.substr(first, s.find_last_not_of(". ") - first + 1);
  };
  out = trim(out);
  // The cut can expose a dot or blank at the new end, hence the second trim. By now every byte is
  // ASCII, so cutting by bytes cannot split a character.
  return out.size() > kLongestName ? trim(out.substr(0, kLongestName)) : out;
}

// For example "Moto", "_ScreenShot-", "1920X1080" and 7 give "Moto_ScreenShot-1920X1080-7.png".
// Only the product name is cleaned; the other parts are used as passed.
std::string takeScreenShot::fileName(std::string_view productName, std::string_view kind, std::string_view resolution,
                                     int32_t number) {
  return fileSafe(productName) + std::string(kind) + std::string(resolution) + "-" + text::fromInt(number) + ".png";
}

void takeScreenShot::onFrame() {
  const Input& in = world().input();
  if (in.keyDown(Key::G)) save("_ScreenShot-", 1);
  if (in.keyDown(Key::H)) save("_HIGH_ScreenShot-", kHighSuperSize);
}

int32_t takeScreenShot::currentNumber() {
  const int32_t n = SaveKeys::number.read(world().settings());
  if (n >= 0) return n;
  log::error("screenshot number " + text::fromInt(n) + " under \"number\" is below 0: counting from 0");
  return 0;
}

void takeScreenShot::save(std::string_view kind, int superSize) {
  const Device& device = world().device();
  resolution = text::fromInt(device.screenWidth()) + "X" + text::fromInt(device.screenHeight());
  const int32_t n = currentNumber();
  const std::string& product = device.productName();
  // The name is unchanged exactly when it was already acceptable, so this comparison decides
  // whether to log the replacement.
  if (fileSafe(product) != product) {
    log::info("product name \"" + text::printable(product) + "\" holds what a file name cannot: screenshots are named \"" +
              fileSafe(product) + "\"");
  }
  world().rendering().captureScreenshot(kFolder + fileName(product, kind, resolution, n), superSize);
  if (n == INT32_MAX) log::error("screenshot number under \"number\" reached its largest value: counting again from 0");
  // Adding 1 to INT32_MAX would be signed overflow, so the count wraps to 0 by hand.
  SaveKeys::number.write(world().settings(), n == INT32_MAX ? 0 : n + 1);
}

}  // namespace brio
