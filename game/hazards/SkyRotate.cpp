/*
 * The material is looked up again each frame, so setting or clearing skyMaterial while running
 * moves the turning to the other sky at the angle already reached.
 */
#include "hazards/SkyRotate.h"

#include "platform/scene.h"
#include "platform/world.h"

namespace brio {

void SkyRotate::describe(Describe<SkyRotate>& d) {
  d.field("skyMaterial", &SkyRotate::skyMaterial).field("Speed", &SkyRotate::Speed);
}

Material* SkyRotate::target() {
  return skyMaterial ? &skyMaterial->material() : &world().rendering().skybox();
}

void SkyRotate::onFrame() {
  if (Material* m = target()) m->setFloat("_Rotation", counter);
  counter += Speed * world().time().deltaTime();
  // The excess is dropped rather than carried over: 360.4 becomes 0, not 0.4.
  if (counter > 360) counter = 0;
}

}  // namespace brio
