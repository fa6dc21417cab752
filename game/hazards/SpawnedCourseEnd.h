#pragma once
// Ends a spawned course: once its spawner has placed PieceCount pieces, stops it and moves the
// finish (a run-out with the finish line) to the end of the last piece.
#include <cstdint>

#include "hazards/ObjectCreatorOnScene.h"

namespace brio {

class SpawnedCourseEnd : public Behaviour {
 public:
  Ref<ObjectCreatorOnScene> Creator;
  int32_t PieceCount = 10;
  Ref<Transform> Finish;

  bool finishPlaced() const { return placed_; }

  static void describe(Describe<SpawnedCourseEnd>& d);

 protected:
  void onStart() override;
  void onPhysicsStep() override;

 private:
  bool placed_ = false;
};

}  // namespace brio
