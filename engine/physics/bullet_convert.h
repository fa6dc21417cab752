#pragma once
// Conversions between our math types and Bullet's. Bullet's vector and quaternion algebra does
// not depend on handedness, so our left-handed coordinates pass through component for component:
// a rotation by +θ about an axis is the same quaternion on both sides. Only angular rates change
// unit (degrees per second here, radians per second in Bullet).
#include <btBulletDynamicsCommon.h>

#include "platform/math.h"
#include "platform/physics.h"

namespace brio::bt {

inline btVector3 vec(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 vec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion quat(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat quat(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform pose(const BodyPose& p) { return btTransform(quat(p.rotation), vec(p.position)); }
inline BodyPose pose(const btTransform& t) { return {vec(t.getOrigin()), quat(t.getRotation())}; }

// a⁻¹ · b: b expressed in a's frame.
inline BodyPose relative(const BodyPose& a, const BodyPose& b) {
  Quat inv = a.rotation.inverse();
  return {inv * (b.position - a.position), (inv * b.rotation).normalized()};
}
// a · b: b given in a's frame, in world.
inline BodyPose compose(const BodyPose& a, const BodyPose& b) {
  return {a.position + a.rotation * b.position, (a.rotation * b.rotation).normalized()};
}

}  // namespace brio::bt
