#pragma once
// The one place that decides when the lifecycle hooks of components run.
#include "platform/scene.h"

namespace brio {

struct Lifecycle {
  // Brings one component in line with its object's activity and its own enabled flag.
  static void refresh(Component& component);
  // The same for an object whose activity may have changed, then its children, depth first.
  static void refreshTree(SceneObject& object);
  // onDeactivate (if live) and onDestroy (if created), then Refs to it test false.
  static void retire(Component& component);
  // onStart once, before the first onFrame or onPhysicsStep.
  static void ensureStarted(Behaviour& behaviour) {
    if (!behaviour.started_) {
      behaviour.started_ = true;
      behaviour.onStart();
    }
  }
  static bool hooksRun(const SceneObject& object);
};

}  // namespace brio
