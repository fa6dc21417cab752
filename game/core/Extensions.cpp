/*
 * Stateless helpers: a range mapping in plain arithmetic and a recursive name lookup in a
 * transform tree.
 */
#include "core/Extensions.h"

#include "platform/scene.h"

namespace brio {

float Extensions::Remap(float value, float from1, float to1, float from2, float to2, bool isClamped) {
  if (isClamped) {
    if (value < from1) {
      value = from1;
    } else if (value > to1) {
      value = to1;
    }
  }
  // from1 and to1 must differ, as their difference is the divisor; 5 in 0 to 10 maps to 150 in 100
  // to 200.
  return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

Transform* Extensions::Search(Transform* target, std::string_view name) {
  if (!target) return nullptr;
  if (target->object().name() == name) return target;
  for (Transform* child : target->children()) {
    if (Transform* found = Search(child, name)) return found;
  }
  return nullptr;
}

}  // namespace brio
