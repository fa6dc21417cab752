#include "hazards/cullFixer.h"

#include "platform/log.h"
#include "platform/scene.h"

namespace brio {

void cullFixer::describe(Describe<cullFixer>& d) { d.field("originalValue", &cullFixer::originalValue); }

void cullFixer::onStart() {
  Camera* camera = Camera::main(world());
  if (!camera) {
    log::error("cullFixer on " + object().name() + ": there is no main camera; nothing to widen");
    return;
  }
  originalValue = camera->fieldOfView;
}

// The view to draw with is the one set this frame (the follow camera widens it with height), not
// the one at the start.
void cullFixer::onPreCull() {
  if (Camera* camera = Camera::main(world())) {
    originalValue = camera->fieldOfView;
    camera->fieldOfView = kCullFieldOfView;
  }
}

void cullFixer::onPreRender() {
  if (Camera* camera = Camera::main(world())) camera->fieldOfView = originalValue;
}

}  // namespace brio
