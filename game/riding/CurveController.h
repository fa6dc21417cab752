#pragma once
// The bent-horizon look of a level: feeds the world-bend shader values, lets the bend drift
// between two mirrored values and rolls the main camera with the horizontal bend.
#include "platform/scene.h"

namespace brio {

class CurveController : public Behaviour {
 public:
  float startX = 0;
  float CurveX = 0;
  float startY = 0;
  float CurveY = 0;
  float EndX = 0;
  float EndY = 0;
  float SpeedToChange = 0;
  float TimeToChange = 0;
  float TargetX = 0;
  float TargetY = 0;
  static inline Ref<CurveController> Static;
  float Distance = 0;
  Ref<Transform> camTrans;
  bool canUpdate = true;

  void XCurve() { TargetX = -TargetX; }
  void YCurve() { TargetY = -TargetY; }

  static void describe(Describe<CurveController>& d);

 protected:
  void onCreate() override;
  void onFrame() override;

 private:
  void publish(float x, float y);
  Quat rolled() const;
};

}  // namespace brio
