/*
 * Checks one stored value and returns a message for the first rule it breaks, or an empty string
 * when it breaks none. The key table is searched first, for the kind of a fixed key; after that
 * the key's name selects at most one range check. The helpers above the check recognise built
 * names by their prefix, suffix or digits, since the table search compares fixed names only.
 */
#include "core/SaveValueRules.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "core/SaveKeys.h"
#include "platform/text.h"

namespace brio {
namespace {

bool digitsOnly(std::string_view s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos; }

// "Level_7" (a completion mark) or "AirportLevel_7" (a level's own stars): letters, "Level_", a number.
bool isStarKey(std::string_view key) {
  const size_t at = key.find("Level_");
  // 6 is the length of "Level_"; "Level_3_Locked" stops here because "3_Locked" is not all digits.
  if (at == std::string_view::npos || !digitsOnly(key.substr(at + 6))) return false;
  // The underscore in "TryCount_Level_5" fails this test, so an attempt count is not held to the
  // star range.
  for (char c : key.substr(0, at)) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

bool isCounterKey(std::string_view key) {
  if (key == SaveKeys::AlreadyShownCount.name || key == SaveKeys::number.name) return true;
  constexpr std::string_view kTries = "TryCount_Level_", kBest = "BestScore";
  if (key.size() > kTries.size() && key.substr(0, kTries.size()) == kTries && digitsOnly(key.substr(kTries.size()))) return true;
  return key.size() >= kBest.size() && key.substr(key.size() - kBest.size()) == kBest;
}

const char* kindName(SaveKind kind) {
  switch (kind) {
    case SaveKind::Int: return "a whole number";
    case SaveKind::Float: return "a number";
    default: return "a text";
  }
}

bool sameKind(SaveKind want, StoredValue::Kind have) {
  switch (want) {
    case SaveKind::Int: return have == StoredValue::Kind::Int;
    case SaveKind::Float: return have == StoredValue::Kind::Float;
    case SaveKind::Text: return have == StoredValue::Kind::Text;
    default: return true;  // markers hold any 0 written, text-or-int keys either
  }
}

}  // namespace

std::string saveValueProblem(const StoredValue& v) {
  const std::string key = text::quoted(v.key);
  for (const SaveKeyRow& row : saveKeyTable) {
    if (row.form == KeyForm::Fixed && row.text == v.key && !sameKind(row.kind, v.kind)) {
      return key + " holds the wrong kind of value: it is " + kindName(row.kind);
    }
  }
  // Tests the kind itself because keys built from a name or a number pass the loop above
  // unchecked.
  auto within = [&](int32_t lo, int32_t hi, const char* what) -> std::string {
    if (v.kind != StoredValue::Kind::Int) return key + " holds the wrong kind of value: it is a whole number";
    if (v.integer >= lo && v.integer <= hi) return {};
    return key + " is " + std::to_string(v.integer) + "; " + what;
  };
  if (v.key == SaveKeys::TotalCurrency.name || v.key == SaveKeys::coinzombies.name) {
    return within(0, INT32_MAX, "a wallet is never negative");
  }
  if (v.key == SaveKeys::ghostHidden.name) return within(0, 1, "it is 0 or 1");
  if (isCounterKey(v.key)) return within(0, INT32_MAX, "a count or a score is never negative");
  if (isStarKey(v.key)) return within(0, 3, "a level holds 0 to 3 stars");
  if (v.key == SaveKeys::sound.name || v.key == SaveKeys::music.name) {
    // The negated range also rejects NaN, which fails both comparisons. Both keys are fixed rows,
    // so the loop has already made sure that the value is a float.
    if (!(v.number >= 0 && v.number <= 1)) return key + " is " + text::fromFloat(v.number) + "; a volume is 0 to 1";
  }
  return {};
}

}  // namespace brio
