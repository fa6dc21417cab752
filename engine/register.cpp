#include "platform/audio.h"
#include "platform/describe.h"
#include "platform/physics.h"

namespace brio {

void registerEngineTypes(Registry& r) {
  r.add<RigidBody>("RigidBody");
  r.add<BoxCollider>("BoxCollider");
  r.add<SphereCollider>("SphereCollider");
  r.add<AudioSource>("AudioSource");
}

}  // namespace brio
