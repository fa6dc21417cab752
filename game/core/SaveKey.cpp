/*
 * Builds key names by appending to a copy of the head: "Level_" and 12 give "Level_12".
 */
#include "core/SaveKey.h"

namespace brio::detail {

std::string joinKey(std::string_view head, int32_t number) {
  std::string key(head);
  key += std::to_string(number);
  return key;
}

std::string joinKey(std::string_view head, std::string_view tail) {
  std::string key(head);
  key += tail;
  return key;
}

}  // namespace brio::detail
