/*
 * Wraps a delayed call in a coroutine and draws picks, shuffles and points from the generator the
 * caller passes in, keeping no state of its own.
 */
#include "core/BrioHelper.h"

#include <utility>

namespace brio {

Routine BrioHelper::waitThenCallback(float time, std::function<void()> callback) {
  co_await seconds(time);
  callback();
}

namespace {
// Index 0 .. count-2: the last element is never picked (with one element, that one).
template <class T>
const T& pickButLast(const std::vector<T>& array, Random& random) {
  // The integer range leaves out its upper bound, so three elements give range(0, 2), index 0 or
  // 1. The vector must not be empty, since a reference to an element is returned.
  int32_t r = random.range(0, static_cast<int32_t>(array.size()) - 1);
  return array[static_cast<size_t>(r)];
}
}  // namespace

Ref<SceneObject> BrioHelper::GetOneFromArray(const std::vector<Ref<SceneObject>>& array, Random& random) {
  return pickButLast(array, random);
}

AssetRef BrioHelper::GetOneFromArray(const std::vector<AssetRef>& array, Random& random) {
  return pickButLast(array, random);
}

Ref<SceneObject> BrioHelper::GetOneFromList(const std::vector<Ref<SceneObject>>& list, Random& random) {
  return GetOneFromArray(list, random);
}

void BrioHelper::randomizeList(std::vector<Ref<SceneObject>>& list, Random& random) {
  int32_t count = static_cast<int32_t>(list.size());
  for (int32_t i = 0; i < count; ++i) {
    // Drawing from i up to count - 1 lets an element stay where it is and leaves the places before
    // i settled.
    int32_t j = random.range(i, count);
    std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
  }
}

Vec3 BrioHelper::GetRandomPointInBoxCollider(const BoxCollider& box, Random& random) {
  Vec3 s = box.transform().localScale();
  // The offset is scaled like the size: scale 2 with center 1 and size 3 spans 2 - 3 to 2 + 3
  // around the position.
  Vec3 centre = box.transform().position() + s.scaled(box.center);
  Vec3 size = s.scaled(box.size);
  return {random.range(centre.x - size.x / 2, centre.x + size.x / 2),
          random.range(centre.y - size.y / 2, centre.y + size.y / 2),
          random.range(centre.z - size.z / 2, centre.z + size.z / 2)};
}

}  // namespace brio
