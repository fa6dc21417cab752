#pragma once
// One tick of a world: input, fixed physics steps, UI events, behaviours, delayed calls and
// routines, UI animation, rendering, then deferred destroys and a pending scene switch.
#include <vector>

#include "engine/runtime/engine_world.h"

namespace brio {

class Behaviour;

// Where a frame's input comes from: the window, or the script of a headless run.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Called first in every tick, after the previous frame's edges were cleared.
  virtual void feed(Input& input, double realTime) = 0;
};

class FrameLoop {
 public:
  // A slow frame runs at most this many physics steps; the rest of its time is dropped.
  static constexpr int kMaxStepsPerFrame = 8;

  explicit FrameLoop(EngineWorld& world) : world_(world) {}
  void setInputSource(InputSource* source) { input_ = source; }

  // Advances the world by `seconds` of unscaled time.
  void tick(float seconds) { advance(seconds, -1, 0); }
  // The same with exactly `steps` physics steps and `skipped` seconds dropped from the step clock
  // after them, as a recorded frame had them: a replay's frames step as the recorded run's did,
  // whatever time that run had carried over.
  void replayTick(float seconds, int steps, double skipped) { advance(seconds, steps, skipped); }
  // Ticks at `fps` until `seconds` of real time have passed (headless runs and tests).
  void run(double seconds, int fps);

 private:
  void advance(float seconds, int forcedSteps, double skipped);
  void physicsStep();
  void frameHooks();
  void collectLiveBehaviours();
  template <class Hook>
  void walkLiveBehaviours(Hook hook);

  EngineWorld& world_;
  InputSource* input_ = nullptr;
  double accumulator_ = 0;
  std::vector<Behaviour*> walk_;  // kept between walks to spare allocations
};

}  // namespace brio
