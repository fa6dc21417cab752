/*
 * Polls the spawner on each physics step until its count reaches PieceCount, then stops it and
 * moves the finish; placed_ makes this happen once.
 */
#include "hazards/SpawnedCourseEnd.h"

#include "platform/log.h"

namespace brio {

void SpawnedCourseEnd::describe(Describe<SpawnedCourseEnd>& d) {
  d.field("Creator", &SpawnedCourseEnd::Creator)
      .field("PieceCount", &SpawnedCourseEnd::PieceCount)
      .field("Finish", &SpawnedCourseEnd::Finish);
}

void SpawnedCourseEnd::onStart() {
  if (!Creator || !Finish) log::error("SpawnedCourseEnd on " + object().name() + ": Creator and Finish must both be set; the course has no end");
}

void SpawnedCourseEnd::onPhysicsStep() {
  if (placed_ || !Creator || !Finish || Creator->CreatedObjCount < PieceCount) return;
  // The spawner's parent marks where the course ends. Without one nothing is stopped or marked as
  // placed, so the next step tries again.
  Transform* end = Creator->transform().parent();
  if (!end) return;
  Creator->stopCreatingSortByWorld = true;
  Finish->setPosition(end->position());
  placed_ = true;
}

}  // namespace brio
