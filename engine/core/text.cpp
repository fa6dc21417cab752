/*
 * Converts numbers to and from text without regard to the locale, and turns times and raw bytes
 * into readable strings. The parsers trim white space, set their output to 0 before anything else
 * and return false unless the whole text was used, so a failed parse leaves 0 behind. raceTime()
 * builds on timeSpan(), which rounds to whole milliseconds and splits them into parts that share
 * the sign of the total.
 */
#include "platform/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/log.h"

namespace brio::text {
namespace {

// The range from tab to carriage return takes in line feed, vertical tab and form feed as well.
bool isWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isWhite(s.front())) s.remove_prefix(1);
  while (!s.empty() && isWhite(s.back())) s.remove_suffix(1);
  return s;
}

// Exponent digits beyond this cannot change a float's value.
constexpr int64_t kExponentCap = 1000000;

}  // namespace

std::string fromInt(int64_t v) { return std::to_string(v); }

std::string fromFloat(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  if (v == 0) return "0";

  // glibc prints the exact binary value rounded to 7 digits, ties to even. Only digits and the
  // exponent are read back, so a locale's decimal separator does not matter.
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(v));
  std::string digits;
  const char* p = buffer;
  for (; *p != '\0' && *p != 'e'; ++p) {
    if (isDigit(*p)) digits.push_back(*p);
  }
  // The loop stopped at the 'e', so this reads the signed exponent after it: "e-05" gives -5.
  int exponent = *p == 'e' ? static_cast<int>(std::strtol(p + 1, nullptr, 10)) : 0;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = v < 0 ? "-" : "";
  // Exponents from -4 to 6 are written plainly. 1234567 prints in full, while 12345678 is rounded
  // to seven digits and prints as 1.234568E+07.
  if (exponent >= 7 || exponent <= -5) {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out.append(digits, 1, std::string::npos);
    }
    std::string magnitude = std::to_string(std::abs(exponent));
    out += exponent < 0 ? "E-" : "E+";
    if (magnitude.size() < 2) out += '0';
    return out + magnitude;
  }
  // 0.00125 has the digits 125 and exponent -3, so two zeros go between the point and the digits.
  if (exponent < 0) {
    out += "0.";
    out.append(static_cast<size_t>(-exponent - 1), '0');
    return out + digits;
  }
  size_t whole = static_cast<size_t>(exponent) + 1;
  // 1500 has the digits 15 and exponent 3, which makes four whole places, so the two zeros
  // stripped above are put back.
  if (digits.size() <= whole) {
    out += digits;
    out.append(whole - digits.size(), '0');
    return out;
  }
  out.append(digits, 0, whole);
  out += '.';
  out.append(digits, whole, std::string::npos);
  return out;
}

bool parseInt(std::string_view s, int32_t& out) {
  out = 0;
  s = trim(s);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  // The negative side reaches one further: -2147483648 parses, 2147483648 does not. Comparing
  // after each digit also keeps the 64-bit value from overflowing, however long the text is.
  const int64_t limit = negative ? int64_t{1} << 31 : (int64_t{1} << 31) - 1;
  int64_t value = 0;
  for (char c : s) {
    if (!isDigit(c)) return false;
    value = value * 10 + (c - '0');
    if (value > limit) return false;
  }
  out = static_cast<int32_t>(negative ? -value : value);
  return true;
}

bool parseFloat(std::string_view s, float& out) {
  out = 0;
  s = trim(s);
  if (s == "NaN") {
    out = std::numeric_limits<float>::quiet_NaN();
    return true;
  }
  if (s == "Infinity" || s == "-Infinity") {
    out = s.front() == '-' ? -std::numeric_limits<float>::infinity()
                           : std::numeric_limits<float>::infinity();
    return true;
  }

  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';

  // The number is rebuilt as "[-]DIGITSeEXP" (no decimal point, so no locale) for strtof.
  std::string digits;
  int64_t exponent = 0;
  for (; i < s.size(); ++i) {
    // Commas after the first digit are skipped wherever they stand, so "1,234" and "12,34" both
    // read as 1234. After the decimal point a comma ends the number and the text is refused.
    if (isDigit(s[i])) {
      digits.push_back(s[i]);
    } else if (s[i] != ',' || digits.empty()) {
      break;
    }
  }
  if (i < s.size() && s[i] == '.') {
    for (++i; i < s.size() && isDigit(s[i]); ++i) {
      digits.push_back(s[i]);
      // Each digit after the point lowers the exponent by one: "12.5e3" is rebuilt as 125e2.
      --exponent;
    }
  }
  if (digits.empty()) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    bool exponentNegative = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponentNegative = s[j++] == '-';
    // An 'e' with no digits behind it leaves i in place, and the check for unread text below then
    // refuses it.
    if (j < s.size() && isDigit(s[j])) {
      int64_t written = 0;
      for (; j < s.size() && isDigit(s[j]); ++j) {
        // Past the cap the digits are still consumed but no longer counted, so written stays below
        // ten million.
        if (written < kExponentCap) written = written * 10 + (s[j] - '0');
      }
      exponent += exponentNegative ? -written : written;
      i = j;
    }
  }
  if (i != s.size()) return false;

  std::string canonical = negative ? "-" : "";
  canonical += digits;
  canonical += 'e';
  canonical += std::to_string(exponent);
  float value = std::strtof(canonical.c_str(), nullptr);
  // A number too large for a float, such as 1e39, comes back as infinity and is refused; one too
  // small, such as 1e-50, passes as 0.
  if (std::isinf(value)) return false;
  out = value;
  return true;
}

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

TimeSpan timeSpan(double seconds) {
  // The largest span a 64-bit count of 100 ns ticks holds, in milliseconds.
  constexpr int64_t kMaxMilliseconds = 922337203685477;
  if (std::isnan(seconds)) {
    log::error("time span: the number of seconds is not a number; using 0");
    return {};
  }
  double rounded = std::round(seconds * 1000.0);
  int64_t total;
  // The range is checked on the double, because casting one that does not fit into int64_t is
  // undefined.
  if (rounded > static_cast<double>(kMaxMilliseconds)) {
    log::error("time span: " + std::to_string(seconds) + " seconds is too long; using the longest");
    total = kMaxMilliseconds;
  } else if (rounded < -static_cast<double>(kMaxMilliseconds)) {
    log::error("time span: " + std::to_string(seconds) + " seconds is too long; using the longest");
    total = -kMaxMilliseconds;
  } else {
    total = static_cast<int64_t>(rounded);
  }
  TimeSpan span;
  // Division and remainder cut towards zero, so -61.5 seconds becomes -1 minute, -1 second and
  // -500 milliseconds.
  span.days = total / 86400000;
  span.hours = static_cast<int>(total / 3600000 % 24);
  span.minutes = static_cast<int>(total / 60000 % 60);
  span.seconds = static_cast<int>(total / 1000 % 60);
  span.milliseconds = static_cast<int>(total % 1000);
  return span;
}

// Control bytes become escapes, a line feed for instance \x0a, while bytes from 0x80 up pass
// unchanged. The limit counts bytes of input, so the result can be longer than it.
std::string printable(std::string_view s, size_t limit) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  size_t end = std::min(s.size(), limit);
  // Not in the middle of a UTF-8 sequence.
  while (end < s.size() && end > 0 && (static_cast<unsigned char>(s[end]) & 0xc0) == 0x80) --end;
  for (size_t i = 0; i < end; ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c == 0x7f) {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 0xf];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (s.size() > limit) out += "... (" + std::to_string(s.size()) + " bytes)";
  return out;
}

std::string raceTime(double seconds, bool tenths) {
  TimeSpan span = timeSpan(seconds);
  // A short time may carry its sign in one part only, as -0.5 seconds does in the milliseconds, so
  // each part is asked.
  const bool negative = span.days < 0 || span.hours < 0 || span.minutes < 0 || span.seconds < 0 || span.milliseconds < 0;
  auto magnitude = [](int64_t v) { return v < 0 ? -v : v; };
  // Days and hours are folded into the minutes, and the fraction is cut, not rounded: 3725.678
  // seconds gives 62:05.67, or 62:05.6 in tenths.
  const int64_t minutes = magnitude(span.days) * 1440 + magnitude(span.hours) * 60 + magnitude(span.minutes);
  const int64_t secs = magnitude(span.seconds), hundredths = magnitude(span.milliseconds) / 10;
  std::string out = negative ? "-" : "";
  out += fromInt(minutes) + ":" + (secs < 10 ? "0" : "") + fromInt(secs) + ".";
  if (tenths) {
    out += fromInt(hundredths / 10);
  } else {
    if (hundredths < 10) out += '0';
    out += fromInt(hundredths);
  }
  return out;
}

}  // namespace brio::text
