#pragma once
// Collider shapes; included by physics.h. A collider moves with the nearest rigid body on its
// object or above it (the body's "owner"), else it is static. Sizes are in the object's local
// space and scale with it. A trigger reports overlaps instead of colliding; a disabled collider
// touches nothing. Two materials meet as the mean of their friction and of their bounciness; a
// body with several solid colliders uses the mean of theirs.
#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace brio {

class RigidBody;

// Value checks the component descriptions use for their scene-file fields.
namespace valueCheck {
inline const char* positive(const float& v) { return v > 0 ? nullptr : "must be greater than 0"; }
// Far heavier bodies break the solver's mass ratios (and 1e300 is a slip of the keyboard).
inline const char* mass(const float& v) {
  return v > 0 && v <= 1e6f ? nullptr : "must be greater than 0 and at most 1000000";
}
inline const char* notNegative(const float& v) { return v >= 0 ? nullptr : "must not be negative"; }
inline const char* positive(const Vec3& v) {
  return v.x > 0 && v.y > 0 && v.z > 0 ? nullptr : "must be greater than 0 in every axis";
}
}  // namespace valueCheck

// What a collider looks like to the simulation; the backend rebuilds a shape when this changes.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, ConvexHull, TriangleMesh };
  Kind kind = Kind::Box;
  Vec3 center;
  Vec3 size;          // box
  float radius = 0;   // sphere, capsule
  float height = 0;   // capsule, end to end
  int32_t axis = 1;   // capsule: 0 X, 1 Y, 2 Z
  const std::vector<Vec3>* vertices = nullptr;     // meshes
  const std::vector<int32_t>* triangles = nullptr;
  uint64_t meshVersion = 0;
  bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
 public:
  bool isTrigger = false;
  float friction = 0.6f;
  float bounciness = 0;

  // The body this collider moves with: its own object's, else the nearest parent's.
  RigidBody* attachedRigidBody() const;
  virtual ColliderShape shape() const = 0;

  static void describe(Describe<Collider>& d) {
    d.field("isTrigger", &Collider::isTrigger)
        .field("friction", &Collider::friction, valueCheck::notNegative)
        .field("bounciness", &Collider::bounciness, valueCheck::notNegative);
  }

 protected:
  void onActivate() override;
  void onDeactivate() override;
};

class BoxCollider : public Collider {
 public:
  Vec3 center;
  Vec3 size = Vec3::one();
  ColliderShape shape() const override;
  static void describe(Describe<BoxCollider>& d) {
    d.base<Collider>().field("center", &BoxCollider::center).field("size", &BoxCollider::size, valueCheck::positive);
  }
};

class SphereCollider : public Collider {
 public:
  Vec3 center;
  float radius = 0.5f;
  ColliderShape shape() const override;
  static void describe(Describe<SphereCollider>& d) {
    d.base<Collider>()
        .field("center", &SphereCollider::center)
        .field("radius", &SphereCollider::radius, valueCheck::positive);
  }
};

// A cylinder with round ends along `direction` (0 X, 1 Y, 2 Z); `height` includes the ends.
class CapsuleCollider : public Collider {
 public:
  Vec3 center;
  float radius = 0.5f;
  float height = 2;
  int32_t direction = 1;
  ColliderShape shape() const override;
  static void describe(Describe<CapsuleCollider>& d) {
    d.base<Collider>()
        .field("center", &CapsuleCollider::center)
        .field("radius", &CapsuleCollider::radius, valueCheck::positive)
        .field("height", &CapsuleCollider::height, valueCheck::positive)
        .field("direction", &CapsuleCollider::direction, axisIndex);
  }

 private:
  static const char* axisIndex(const int32_t& v) { return v >= 0 && v <= 2 ? nullptr : "must be 0, 1 or 2"; }
};

// Triangles over `vertices` (three indices each). Convex: the hull of the vertices, which can
// move with a body; otherwise a static triangle mesh (the track), which a body carries as its hull.
class MeshCollider : public Collider {
 public:
  std::vector<Vec3> vertices;
  std::vector<int32_t> triangles;
  bool convex = false;

  // Replaces the mesh; assigning the fields directly after the collider is live is not noticed.
  void setMesh(std::vector<Vec3> newVertices, std::vector<int32_t> newTriangles);
  ColliderShape shape() const override;

  static void describe(Describe<MeshCollider>& d) {
    d.base<Collider>()
        .field("vertices", &MeshCollider::vertices)
        .field("triangles", &MeshCollider::triangles, wholeTriangles)
        .field("convex", &MeshCollider::convex);
  }

 private:
  static const char* wholeTriangles(const std::vector<int32_t>& t);
  uint64_t version_ = 0;
};

}  // namespace brio
