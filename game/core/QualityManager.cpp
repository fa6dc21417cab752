#include "core/QualityManager.h"

#include "core/BrioEvents.h"
#include "platform/rendering.h"
#include "platform/world.h"

namespace brio {

void QualityManager::onStart() {
  world().device().setTargetFrameRate(40);
  bool on = BrioEvents::isEffectsEnabled;
  for (const Ref<Behaviour>& effect : Effects) {
    if (effect) effect->setEnabled(on);
  }
  if (Camera* camera = Camera::main(world())) {
    camera->allowHDR = on;
    // Effects on also push the far clip out; off leaves it as authored.
    if (on) camera->farClipPlane = 4000;
  }
}

void QualityManager::describe(Describe<QualityManager>& d) { d.field("Effects", &QualityManager::Effects); }

}  // namespace brio
