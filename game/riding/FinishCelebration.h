#pragma once
// The finish line's celebration: when the level is completed, a few rounds of fireworks burst
// at random points of `BurstArea` (a box round this object) and confetti rains from `Confetti`.
#include "core/BrioEvents.h"
#include "platform/particles.h"
#include "platform/random.h"

namespace brio {

class FinishCelebration : public Behaviour {
 public:
  Ref<ParticleSystem> Fireworks;
  Ref<ParticleSystem> Confetti;
  Vec3 BurstArea{16, 4, 4};
  int Rounds = 6;
  float Interval = 0.4f;  // seconds between rounds
  int SparksPerBurst = 60;
  int ConfettiPerRound = 40;

  static void describe(Describe<FinishCelebration>& d);
  // The event's handler; also callable from data.
  void Celebrate();
  void OnGameComplete(const Sender& obj, const EventArgs& args);
  bool celebrating() const { return roundsLeft_ > 0; }

 protected:
  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;

 private:
  void round();

  int roundsLeft_ = 0;
  float untilNext_ = 0;
  Random random_{7};
};

}  // namespace brio
