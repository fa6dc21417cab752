#pragma once
// Position and orientation on sine or cosine waves (one per axis) around the pose the object
// started with. A clear flag picks the cosine, which starts that axis at its full offset.
#include "platform/scene.h"

namespace brio {

class TrignometricMovement : public Behaviour {
 public:
  bool CheckForSin_X_Move = false, CheckForSin_Y_Move = false, CheckForSin_Z_Move = false;
  Vec3 MovementDistance;
  Vec3 MovementFrequency;
  bool CheckForSin_X_Rotate = false, CheckForSin_Y_Rotate = false, CheckForSin_Z_Rotate = false;
  Vec3 RoationAngle;
  Vec3 RotationFrequency;

  static void describe(Describe<TrignometricMovement>& d);

 protected:
  void onStart() override;
  void onFrame() override;
  void onPhysicsStep() override;

 private:
  void wave();
  Vec3 StartingPosition;
  Vec3 MovementAxis;
  Vec3 Startingrotation;
  Vec3 RotationAxis;
  bool inPhysics_ = false;
};

}  // namespace brio
