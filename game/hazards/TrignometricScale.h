#pragma once
// A size that pulses on a sine wave per axis around the starting scale.
#include "core/Brio.h"

namespace brio {

class TrignometricScale : public Brio {
 public:
  Vec3 Speed;
  Vec3 Frequency;

  static void describe(Describe<TrignometricScale>& d);

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  Vec3 ThisScale;
  Vec3 startingScale;
};

}  // namespace brio
