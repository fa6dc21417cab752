#include "core/SaveKeys.h"

namespace brio {
namespace {

constexpr bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Two rows must never build the same key: that would make one piece of progress overwrite
// another. Only rows with a fixed part can be checked; scene-given names are the scene's concern.
constexpr bool rowsCanMeet(const SaveKeyRow& a, const SaveKeyRow& b) {
  if (a.form == KeyForm::Fixed && b.form == KeyForm::Fixed) return a.text == b.text;
  if (a.form == KeyForm::Numbered && b.form == KeyForm::Numbered) return a.text == b.text;
  if (a.form == KeyForm::Fixed && b.form == KeyForm::Numbered) {
    return a.text.substr(0, b.text.size()) == b.text && allDigits(a.text.substr(b.text.size()));
  }
  if (a.form == KeyForm::Numbered && b.form == KeyForm::Fixed) return rowsCanMeet(b, a);
  return false;
}

constexpr bool anyRowsMeet() {
  for (size_t i = 0; i < saveKeyTable.size(); ++i) {
    for (size_t j = i + 1; j < saveKeyTable.size(); ++j) {
      if (rowsCanMeet(saveKeyTable[i], saveKeyTable[j])) return true;
    }
  }
  return false;
}

static_assert(!anyRowsMeet(), "two rows of the key table build the same settings key");

}  // namespace
}  // namespace brio
