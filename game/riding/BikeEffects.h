#pragma once
// What the bike throws up, watched from beside the bikeController on the same object: a puff of
// dust where a wheel touches down after a jump, and a shower of sparks where the bike met the
// obstacle that threw its rider. It only looks: it changes nothing of the ride.
#include "platform/particles.h"
#include "platform/physics.h"

namespace brio {

class bikeController;

class BikeEffects : public Behaviour {
 public:
  Ref<ParticleSystem> Dust;
  Ref<ParticleSystem> Sparks;
  // Seconds with both wheels off the ground before a touch-down raises dust.
  float MinAirTime = 0.3f;
  int DustCount = 18;
  int SparkCount = 36;

  static void describe(Describe<BikeEffects>& d);

 protected:
  void onStart() override;
  void onPhysicsStep() override;
  void onCollisionBegin(const Collision& collision) override;

 private:
  Ref<bikeController> bike_;
  float airTime_ = 0;
  bool wasGrounded_[2] = {true, true};
  bool wasRiding_ = true;
  bool obstacleHit_ = false;
  Vec3 hitPoint_;
};

}  // namespace brio
