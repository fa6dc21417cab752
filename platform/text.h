#pragma once
// The text conversions behind the game's labels, keys and scripted values. They follow the
// invariant-culture conventions the content was authored against, and never depend on the
// process locale.
#include <cstdint>
#include <string>
#include <string_view>

namespace brio::text {

// Decimal, with a leading '-' for negatives.
std::string fromInt(int64_t v);

// General format with at most 7 significant digits, rounded half to even from the float's exact
// value: 0.5 -> "0.5", 65.4f -> "65.4", 12345678 -> "1.234568E+07", 0.00001f -> "1E-05".
// Scientific (E, sign, at least two exponent digits) when the decimal exponent is >= 7 or <= -5.
// Both zeros give "0"; NaN -> "NaN"; infinities -> "Infinity" / "-Infinity".
std::string fromFloat(float v);

// Optional surrounding whitespace, an optional sign, then decimal digits only. False (and
// out = 0) on anything else, including overflow of 32 bits.
bool parseInt(std::string_view s, int32_t& out);

// Optional surrounding whitespace, an optional sign, digits with an optional '.' fraction, an
// optional exponent (e or E, optional sign, digits). ',' is a thousands separator anywhere after
// the first digit of the integer part. "NaN", "Infinity" and "-Infinity" are accepted as they
// are. Correctly rounded; a finite number too large for a float fails, one too small becomes 0.
// False (and out = 0) on anything else.
bool parseFloat(std::string_view s, float& out);

// `s` made safe to echo in a message: control characters and DEL as \xNN, and anything past
// `limit` bytes cut off with a note of the full length.
std::string printable(std::string_view s, size_t limit = 80);

// Ordinal substring test; an empty part is always contained.
bool contains(std::string_view text, std::string_view part);

// A duration split like a clock: components share the sign of the whole span.
struct TimeSpan {
  int64_t days = 0;
  int hours = 0, minutes = 0, seconds = 0, milliseconds = 0;
  bool operator==(const TimeSpan&) const = default;
};

// `seconds` rounded to whole milliseconds (halves away from zero) and split into components:
// 65.4 -> 1 min 5 s 400 ms. NaN logs an error and gives a zero span; beyond about 29 million
// years either way logs an error and gives the largest span of that sign.
TimeSpan timeSpan(double seconds);

// A race time as minutes, two-digit seconds and hundredths, from the span rounded to whole
// milliseconds with the hundredths cut, not rounded, so it never reads ahead of the clock:
// 51.39541 -> "0:51.39", 65.4 -> "1:05.40". The minutes count whole hours too (3725 -> "62:05.00").
// With `tenths`, one digit after the point, cut the same way (the running clock): "0:51.3".
std::string raceTime(double seconds, bool tenths = false);

}  // namespace brio::text
