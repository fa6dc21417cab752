/*
 * Fills a registry with the engine's component types, pairing each C++ type with the string it is
 * registered under. The single function only adds to the registry it is handed and keeps nothing
 * itself.
 */
#include "engine/register.h"

#include "platform/ads.h"
#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/describe.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/track.h"
#include "platform/ui.h"

namespace brio {

// Each name is a literal written apart from its type, so renaming a class leaves the registered
// name unchanged until the string is edited too.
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
  r.add<SharedMaterial>("SharedMaterial");
  r.add<MeshRenderer>("MeshRenderer");
  r.add<Track>("Track");
  r.add<Camera>("Camera");
  r.add<Light>("Light");
  r.add<Atmosphere>("Atmosphere");
  r.add<BlobShadow>("BlobShadow");
  r.add<ParticleSystem>("ParticleSystem");
  r.add<Canvas>("Canvas");
  r.add<RectTransform>("RectTransform");
  r.add<Image>("Image");
  r.add<Text>("Text");
  r.add<Button>("Button");
  r.add<Slider>("Slider");
  r.add<AudioSource>("AudioSource");
  r.add<AdOverlay>("AdOverlay");
  r.add<Animator>("Animator");
}

}  // namespace brio
