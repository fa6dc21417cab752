/*
 * Takes the starting pose once in onStart, then works out the whole pose anew from the world's
 * clock on each update, so no error builds up over time. Both the frame and the physics callbacks
 * are present, but inPhysics_ lets just one of them call wave(), which does the work for all axes.
 */
#include "hazards/TrignometricMovement.h"

#include <cmath>

#include "hazards/Motion.h"
#include "platform/world.h"

namespace brio {

namespace {
// The argument is in radians, so a full swing lasts 2π divided by the frequency: a frequency of 2
// takes about 3.14 seconds.
float waveOf(bool sine, float u) { return sine ? std::sin(u) : std::cos(u); }
}  // namespace

void TrignometricMovement::describe(Describe<TrignometricMovement>& d) {
  using T = TrignometricMovement;
  d.field("CheckForSin_X_Move", &T::CheckForSin_X_Move)
      .field("CheckForSin_Y_Move", &T::CheckForSin_Y_Move)
      .field("CheckForSin_Z_Move", &T::CheckForSin_Z_Move)
      .field("MovementDistance", &T::MovementDistance)
      .field("MovementFrequency", &T::MovementFrequency)
      .field("CheckForSin_X_Rotate", &T::CheckForSin_X_Rotate)
      .field("CheckForSin_Y_Rotate", &T::CheckForSin_Y_Rotate)
      .field("CheckForSin_Z_Rotate", &T::CheckForSin_Z_Rotate)
      .field("RoationAngle", &T::RoationAngle)
      .field("RotationFrequency", &T::RotationFrequency);
}

void TrignometricMovement::onStart() {
  // Decided once here; a later change to the object doesn't switch the callback that moves it.
  inPhysics_ = movesInPhysicsStep(object());
  StartingPosition = transform().position();
  Startingrotation = transform().euler();
}

void TrignometricMovement::onFrame() {
  if (!inPhysics_) wave();
}

void TrignometricMovement::onPhysicsStep() {
  if (inPhysics_) wave();
}

void TrignometricMovement::wave() {
  // The phase follows the world's clock and not the object's own start, so objects with equal
  // settings move in step.
  const float t = static_cast<float>(world().time().time());
  // With a distance of 2 and a start of 5, x runs from 3 to 7; at time 0 the cosine gives 7 and
  // the sine 5. A distance of 0 holds the axis at its start.
  MovementAxis = {MovementDistance.x * waveOf(CheckForSin_X_Move, t * MovementFrequency.x) + StartingPosition.x,
                  MovementDistance.y * waveOf(CheckForSin_Y_Move, t * MovementFrequency.y) + StartingPosition.y,
                  MovementDistance.z * waveOf(CheckForSin_Z_Move, t * MovementFrequency.z) + StartingPosition.z};
  RotationAxis = {RoationAngle.x * waveOf(CheckForSin_X_Rotate, t * RotationFrequency.x) + Startingrotation.x,
                  RoationAngle.y * waveOf(CheckForSin_Y_Rotate, t * RotationFrequency.y) + Startingrotation.y,
                  RoationAngle.z * waveOf(CheckForSin_Z_Rotate, t * RotationFrequency.z) + Startingrotation.z};
  transform().setPositionAndRotation(MovementAxis, Quat::fromEuler(RotationAxis));
}

}  // namespace brio
