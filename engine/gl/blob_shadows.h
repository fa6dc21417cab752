#pragma once
// The blob shadows of one frame, as the lit shader takes them, and which meshes they can reach:
// only those pay for the shadowed variant of the shader.
#include "platform/rendering.h"
#include "platform/scene.h"

namespace brio::gl {

class BlobShadows {
 public:
  // The first BlobShadow::kMaxDrawn enabled shadows on active objects of the active scene.
  void collect(World& world);
  int count() const { return count_; }
  // Whether any shadow can fall on a mesh of `object` whose world bounds are lo..hi: not on the
  // caster's own root object and its children, only below a caster and within its fade.
  bool reaches(const SceneObject& object, Vec3 lo, Vec3 hi) const;
  // The same for bounds that hold no caster (merged scenery).
  bool reaches(Vec3 lo, Vec3 hi) const;

  const float* a() const { return a_; }
  const float* b() const { return b_; }
  const float* fade() const { return fade_; }
  // x and z from, x and z to: where any shadow can fall.
  const float* reach() const { return reach_; }

 private:
  static constexpr int kMax = BlobShadow::kMaxDrawn;
  int count_ = 0;
  float a_[4 * kMax] = {}, b_[4 * kMax] = {}, fade_[kMax] = {}, reach_[4] = {};
  Vec3 lo_[kMax], hi_[kMax];  // each shadow's reach in the world
  const SceneObject* roots_[kMax] = {};
};

}  // namespace brio::gl
