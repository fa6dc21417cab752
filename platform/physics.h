#pragma once
// Rigid bodies and colliders as scene components. Units: metres, kilograms, seconds, degrees.
// The simulation behind them is the physics system of the world; these components carry the
// state that game code reads and writes.
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace brio {

class Collider;

class RigidBody : public Component {
 public:
  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  bool detectCollisions = true;

  Vec3 velocity() const { return velocity_; }
  void setVelocity(Vec3 v) { velocity_ = v; }
  // Degrees per second about each world axis.
  Vec3 angularVelocity() const { return angularVelocity_; }
  void setAngularVelocity(Vec3 w) { angularVelocity_ = w; }

  static void describe(Describe<RigidBody>& d) {
    d.field("mass", &RigidBody::mass)
        .field("drag", &RigidBody::drag)
        .field("angularDrag", &RigidBody::angularDrag)
        .field("useGravity", &RigidBody::useGravity)
        .field("isKinematic", &RigidBody::isKinematic)
        .field("detectCollisions", &RigidBody::detectCollisions);
  }

 private:
  Vec3 velocity_;
  Vec3 angularVelocity_;
};

// A shape that touches others; a trigger reports overlaps instead of colliding. A disabled
// collider touches nothing.
class Collider : public Component {
 public:
  bool isTrigger = false;
  float friction = 0.6f;
  float bounciness = 0;

  // The body this collider moves with: its own object's, else the nearest parent's.
  RigidBody* attachedRigidBody() const;

  static void describe(Describe<Collider>& d) {
    d.field("isTrigger", &Collider::isTrigger).field("friction", &Collider::friction).field("bounciness", &Collider::bounciness);
  }
};

class BoxCollider : public Collider {
 public:
  Vec3 center;
  Vec3 size = Vec3::one();
  static void describe(Describe<BoxCollider>& d) {
    d.base<Collider>().field("center", &BoxCollider::center).field("size", &BoxCollider::size);
  }
};

class SphereCollider : public Collider {
 public:
  Vec3 center;
  float radius = 0.5f;
  static void describe(Describe<SphereCollider>& d) {
    d.base<Collider>().field("center", &SphereCollider::center).field("radius", &SphereCollider::radius);
  }
};

struct ContactPoint {
  Vec3 point;
  Vec3 normal;
};

// What a behaviour is told about a contact: the other side, where, and how fast they met.
struct Collision {
  Ref<Collider> collider;
  Ref<SceneObject> object;
  Vec3 relativeVelocity;
  std::vector<ContactPoint> contacts;
};

}  // namespace brio
