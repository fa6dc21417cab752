#pragma once
// The world's physics on Bullet: a WorldSystem stepped by the frame loop, and the world's Physics
// service while it lives. One step: read the components (new, changed, moved, pushed), run the
// wheels, step Bullet once, write poses and velocities back, then deliver the step's contacts.
#include <memory>

#include "platform/physics.h"
#include "engine/runtime/engine_world.h"

namespace brio {

namespace bt {
struct WorldState;
}

class BulletPhysics final : public WorldSystem, public Physics {
 public:
  explicit BulletPhysics(World& world);
  ~BulletPhysics() override;
  BulletPhysics(const BulletPhysics&) = delete;
  BulletPhysics& operator=(const BulletPhysics&) = delete;

  void physicsStep(float dt) override;
  // Shows moving bodies in between their last two steps during each frame, for a smooth picture
  // at any display rate; the simulation itself keeps the step poses. Off by default: headless
  // runs read the step poses.
  void setInterpolation(bool on) { interpolation_ = on; }
  void beforePhysicsSteps() override;
  void afterPhysicsSteps(float fraction) override;

  Vec3 gravity() const override;
  void setGravity(Vec3 g) override;
  bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit) override;
  std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance) override;

  void join(RigidBody& body) override;
  void leave(RigidBody& body) override;
  void join(Collider& collider) override;
  void leave(Collider& collider) override;
  void join(WheelCollider& wheel) override;
  void leave(WheelCollider& wheel) override;
  void join(Joint& joint) override;
  void leave(Joint& joint) override;

 private:
  World& world_;
  std::unique_ptr<bt::WorldState> state_;
  bool interpolation_ = false;
};

}  // namespace brio
