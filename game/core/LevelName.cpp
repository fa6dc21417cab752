/*
 * Cuts a name at its first two underscores and parses the piece between them as the number.
 */
#include "core/LevelName.h"

#include "platform/text.h"

namespace brio {

bool parseLevelName(const std::string& name, std::string& prefix, int32_t& number) {
  const size_t cut = name.find('_');
  if (cut == std::string::npos) return false;
  const size_t next = name.find('_', cut + 1);
  const std::string digits = name.substr(cut + 1, next == std::string::npos ? std::string::npos : next - cut - 1);
  if (!text::parseInt(digits, number)) return false;
  // Set only after the number has parsed, so a failed call leaves prefix as it was.
  prefix = name.substr(0, cut);
  return true;
}

}  // namespace brio
