#pragma once
#include <string_view>

#include "platform/transform.h"

namespace brio {

class Extensions {
 public:
  // Linear range mapping. Clamping tests from1 first and to1 second and does not reorder them,
  // so with from1 > to1 every input collapses to one end.
  static float Remap(float value, float from1, float to1, float from2, float to2, bool isClamped);
  // Depth-first, pre-order search of `target` and its descendants for an object named `name`.
  static Transform* Search(Transform* target, std::string_view name);
};

}  // namespace brio
