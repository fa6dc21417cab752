/*
 * Compares what a component should be with its created and live flags and fires the hooks for the
 * difference, so repeated refreshes without a change do nothing.
 */
#include "engine/scene/lifecycle.h"

namespace brio {

bool Lifecycle::hooksRun(const SceneObject& object) { return object.scene().runs() && !object.scene().suspended(); }

void Lifecycle::refresh(Component& c) {
  SceneObject& o = *c.object_;
  if (c.destroyed() || !hooksRun(o)) return;
  bool objectActive = o.activeInHierarchy();
  if (objectActive && !c.created_) {
    c.created_ = true;
    c.onCreate();
  }
  // The enabled and destroyed states are read after onCreate, which may have changed them.
  bool live = objectActive && c.enabled_ && c.created_ && !c.destroyed();
  if (live == c.live_) return;
  // Set before the hook, so a refresh made from inside it does not fire it twice.
  c.live_ = live;
  if (live) {
    c.onActivate();
  } else {
    c.onDeactivate();
  }
}

void Lifecycle::refreshTree(SceneObject& o) {
  if (o.destroyed() || !hooksRun(o)) return;
  bool active = o.activeInHierarchy();
  // Counts only falls from active to inactive. The scheduler compares this number, so a routine
  // ends even if the object is active again by the next check.
  if (o.hierarchyActive_ && !active) ++o.deactivations_;
  o.hierarchyActive_ = active;
  // Hooks may add components or children; indices keep the walk valid.
  for (size_t i = 0; i < o.components_.size(); ++i) refresh(*o.components_[i]);
  Transform& t = o.transform();
  for (size_t i = 0; i < t.childCount(); ++i) refreshTree(t.child(i).object());
}

void Lifecycle::retire(Component& c) {
  if (c.destroyed()) return;
  if (c.live_) {
    c.live_ = false;
    c.onDeactivate();
  }
  if (c.created_) c.onDestroy();
  c.anchor_->alive = false;
}

}  // namespace brio
