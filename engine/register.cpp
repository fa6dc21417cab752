#include "platform/describe.h"
#include "platform/physics.h"
#include "platform/ui.h"

namespace brio {

void registerEngineTypes(Registry& r) {
  r.add<RigidBody>("RigidBody");
  r.add<BoxCollider>("BoxCollider");
  r.add<SphereCollider>("SphereCollider");
  r.add<Canvas>("Canvas");
  r.add<RectTransform>("RectTransform");
  r.add<Image>("Image");
  r.add<Text>("Text");
  r.add<Button>("Button");
  r.add<Slider>("Slider");
}

}  // namespace brio
