/*
 * Gathers the active blob shadows of the active scene into flat arrays, each with a box around the
 * space it can darken, and then answers whether an object's bounds meet one of those boxes.
 * collect() has to run first and again after the scene changes, as the tests use its stored boxes
 * and root pointers.
 */
#include "engine/gl/blob_shadows.h"

#include <algorithm>

#include "platform/scenes.h"
#include "platform/world.h"

namespace brio::gl {

namespace {
const SceneObject& rootOf(const SceneObject& o) { return const_cast<SceneObject&>(o).transform().root().object(); }
// How much wider than its radius a shadow grows per metre of height (as the shader has it).
constexpr float kSpreadPerMetre = 0.3f;
}  // namespace

void BlobShadows::collect(World& world) {
  count_ = 0;
  for (const auto& o : world.scenes().active().objects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    for (BlobShadow* shadow : o->getAll<BlobShadow>()) {
      if (!shadow->enabled() || count_ == kMax) continue;
      Vec3 from, to;
      shadow->axis(from, to);
      // The floor of 0.01 keeps both values above zero.
      float radius = std::max(shadow->radius, 0.01f), fade = std::max(shadow->fadeHeight, 0.01f);
      float* a = a_ + 4 * count_;
      float* b = b_ + 4 * count_;
      a[0] = from.x, a[1] = from.y, a[2] = from.z, a[3] = radius;
      b[0] = to.x, b[1] = to.y, b[2] = to.z, b[3] = mathf::clamp01(shadow->strength);
      fade_[count_] = fade;
      // Takes the width at the full fade height: radius 0.5 and fade 2 give 0.5 * 1.6 = 0.8. The
      // box hangs down from the axis's middle height.
      float widest = radius * (1 + kSpreadPerMetre * fade), y = (from.y + to.y) / 2;
      lo_[count_] = {std::min(from.x, to.x) - widest, y - fade, std::min(from.z, to.z) - widest};
      hi_[count_] = {std::max(from.x, to.x) + widest, y, std::max(from.z, to.z) + widest};
      roots_[count_] = &rootOf(*o);
      ++count_;
    }
  }
  if (count_ == 0) return;
  Vec3 lo = lo_[0], hi = hi_[0];
  for (int i = 1; i < count_; ++i) {
    // Height is left at 0 because reach_ holds only x and z.
    lo = {std::min(lo.x, lo_[i].x), 0, std::min(lo.z, lo_[i].z)};
    hi = {std::max(hi.x, hi_[i].x), 0, std::max(hi.z, hi_[i].z)};
  }
  reach_[0] = lo.x, reach_[1] = lo.z, reach_[2] = hi.x, reach_[3] = hi.z;
}

// An object sharing its root with any collected shadow is excluded, even from other shadows.
bool BlobShadows::reaches(const SceneObject& object, Vec3 lo, Vec3 hi) const {
  if (count_ == 0) return false;
  const SceneObject& root = rootOf(object);
  for (int i = 0; i < count_; ++i) {
    if (roots_[i] == &root) return false;
  }
  return reaches(lo, hi);
}

bool BlobShadows::reaches(Vec3 lo, Vec3 hi) const {
  for (int i = 0; i < count_; ++i) {
    if (lo.x <= hi_[i].x && hi.x >= lo_[i].x && lo.y <= hi_[i].y && hi.y >= lo_[i].y && lo.z <= hi_[i].z && hi.z >= lo_[i].z) {
      return true;
    }
  }
  return false;
}

}  // namespace brio::gl
