/*
 * Poses the ragdoll bone by bone from the authored pairs in bodyParts. SetToPose does the copying,
 * run by onStart and by the respawn event, which is subscribed only between activation and
 * deactivation.
 */
#include "riding/RagDollDataCopier.h"

namespace brio {

void RagDollDataCopier::JointData::describe(Describe<JointData>& d) {
  d.field("Target", &JointData::Target).field("ReTarget", &JointData::ReTarget);
}

void RagDollDataCopier::describe(Describe<RagDollDataCopier>& d) {
  d.base<Brio>()
      .field("bodyTransform", &RagDollDataCopier::bodyTransform)
      .field("bodyParts", &RagDollDataCopier::bodyParts)
      .method("SetToPose", &RagDollDataCopier::SetToPose)
      .method("GrabData", &RagDollDataCopier::GrabData);
}

void RagDollDataCopier::onStart() { SetToPose(); }

void RagDollDataCopier::onActivate() {
  BrioEvents::OnPlayerRespawn.subscribe(this, &RagDollDataCopier::OnPlayerRespawn);
  Brio::onActivate();
}

// Mirrors onActivate, so a deactivated copier no longer answers respawns.
void RagDollDataCopier::onDeactivate() {
  BrioEvents::OnPlayerRespawn.unsubscribe(this, &RagDollDataCopier::OnPlayerRespawn);
  Brio::onDeactivate();
}

void RagDollDataCopier::OnPlayerRespawn(const Sender&, const EventArgs&) { SetToPose(); }

void RagDollDataCopier::SetToPose() {
  for (const JointData& pair : bodyParts) {
    // A pair with either bone unset is skipped, and the remaining pairs are still copied.
    if (!pair.Target || !pair.ReTarget) continue;
    pair.ReTarget->setPosition(pair.Target->position());
    pair.ReTarget->setRotation(pair.Target->rotation());
  }
}

}  // namespace brio
