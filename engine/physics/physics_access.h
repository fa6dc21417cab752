/*
 * Static functions through which the simulation reads and writes the fields of bodies, wheels and
 * joints. Those named take hand over a request left by game code and clear it, so it is acted on
 * once. The set functions store results and leave the request flags of a body alone, so requests
 * have to be taken before results are written.
 */
#pragma once
// The simulation's side of the physics components: the state only the backend writes.
#include "platform/physics.h"

namespace brio {

struct PhysicsAccess {
  using Pending = RigidBody::Pending;

  static Pending takePending(RigidBody& b) {
    Pending p = b.pending_;
    b.pending_ = {};
    return p;
  }
  // Fills v even when it returns false; then it holds the last stored velocity, not a new request.
  static bool takeVelocity(RigidBody& b, Vec3& v) {
    v = b.velocity_;
    bool set = b.velocitySet_;
    b.velocitySet_ = false;
    return set;
  }
  static bool takeAngularVelocity(RigidBody& b, Vec3& w) {
    w = b.angularVelocity_;
    bool set = b.angularVelocitySet_;
    b.angularVelocitySet_ = false;
    return set;
  }
  // Zero stands for no request, so clearing is just storing it.
  static int takeSleepRequest(RigidBody& b) {
    int r = b.sleepRequest_;
    b.sleepRequest_ = 0;
    return r;
  }
  static void setState(RigidBody& b, Vec3 velocity, Vec3 angularVelocity, Vec3 spin, bool sleeping) {
    b.velocity_ = velocity;
    b.angularVelocity_ = angularVelocity;
    b.spin_ = spin;
    b.sleeping_ = sleeping;
  }
  // The pose is the transform's when game code has moved it since the restore.
  static bool takeRestore(RigidBody& b, BodySnapshot& s) {
    if (!b.restoreSet_) return false;
    s = b.restore_;
    // An equal change count means nothing has moved the transform since, so the snapshot's own
    // pose holds.
    if (b.transform().changeCount() != b.restoredChange_) s.pose = {b.transform().position(), b.transform().rotation()};
    b.restoreSet_ = false;
    return true;
  }
  // Whether the body was put back below a moved body and not moved itself since.
  static bool takePutBack(RigidBody& b) {
    // Compared before the flag drops, which happens either way: the answer is given once.
    const bool kept = b.putBack_ && b.transform().changeCount() == b.putBackChange_;
    b.putBack_ = false;
    return kept;
  }
  static void setPoses(RigidBody& b, const BodyPose& previous, const BodyPose& current) {
    b.previousPose_ = previous;
    b.currentPose_ = current;
  }

  struct WheelState {
    bool grounded = false;
    float travel = 0;
    float spin = 0;
    float angularSpeed = 0;
    WheelHit hit;
  };
  static WheelState wheelState(const WheelCollider& w) {
    return {w.grounded_, w.travel_, w.spin_, w.angularSpeed_, w.hit_};
  }
  static void setWheelState(WheelCollider& w, const WheelState& s) {
    w.grounded_ = s.grounded;
    w.travel_ = s.travel;
    w.spin_ = s.spin;
    w.angularSpeed_ = s.angularSpeed;
    // Radians per second to turns per minute: 10 rad/s gives about 95.5.
    w.rpm_ = s.angularSpeed * 60.0f / (2.0f * kPi);
    w.hit_ = s.hit;
    w.stepped_ = true;
  }

  static bool jointFramed(const Joint& j) { return j.framed_; }
  static void setJointFrame(Joint& j, Vec3 connectedAnchor, Quat connectedFrame) {
    j.connectedAnchor_ = connectedAnchor;
    j.connectedFrame_ = connectedFrame;
    // From here jointFramed reports true, so a caller can tell a stored frame from one still to be
    // worked out.
    j.framed_ = true;
  }
  static Vec3 connectedAnchor(const Joint& j) { return j.connectedAnchor_; }
  static Quat connectedFrame(const Joint& j) { return j.connectedFrame_; }
};

}  // namespace brio
