#include "platform/describe.h"
#include "platform/physics.h"

namespace brio {

void registerEngineTypes(Registry& r) {
  r.add<RigidBody>("RigidBody");
  r.add<BoxCollider>("BoxCollider");
  r.add<SphereCollider>("SphereCollider");
  r.add<CapsuleCollider>("CapsuleCollider");
  r.add<MeshCollider>("MeshCollider");
  r.add<WheelCollider>("WheelCollider");
  r.add<HingeJoint>("HingeJoint");
  r.add<ConeTwistJoint>("ConeTwistJoint");
  r.add<FixedJoint>("FixedJoint");
}

}  // namespace brio
