#pragma once
// Clocks of one world. Time comes only from the frame loop, so a run can be replayed.
#include <cstdint>

namespace brio {

class Time {
 public:
  static constexpr float kFixedStep = 0.02f;
  static constexpr float kMaxFrameTime = 1.0f / 3.0f;

  // Scaled duration of the last frame (capped at 1/3 s); the fixed step inside physics steps.
  float deltaTime() const { return inFixedStep_ ? kFixedStep * (timeScale_ > 0 ? 1.0f : 0.0f) : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return kFixedStep; }
  // Scaled seconds since the world started; the fixed-step time inside physics steps.
  double time() const { return inFixedStep_ ? fixedTime_ : gameTime_; }
  // Scaled seconds since the current scene loaded.
  double sceneTime() const { return gameTime_ - sceneStart_; }
  // Unscaled seconds since the world started.
  double realTime() const { return realTime_; }
  // Scaled seconds the physics steps have covered; time() inside a step.
  double stepTime() const { return fixedTime_; }
  int64_t frameCount() const { return frameCount_; }
  int64_t physicsStepCount() const { return stepCount_; }
  bool inFixedStep() const { return inFixedStep_; }

  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

  // Driven by the frame loop.
  void beginFrame(float unscaledSeconds) {
    float capped = unscaledSeconds > kMaxFrameTime ? kMaxFrameTime : unscaledSeconds;
    unscaledDeltaTime_ = unscaledSeconds;
    deltaTime_ = capped * timeScale_;
    gameTime_ += deltaTime_;
    realTime_ += unscaledSeconds;
    ++frameCount_;
  }
  void beginFixedStep() {
    inFixedStep_ = true;
    fixedTime_ += kFixedStep;
    ++stepCount_;
  }
  void endFixedStep() { inFixedStep_ = false; }
  // Scaled time a slow frame had no steps for: the step clock skips it to stay with the frame clock.
  void skipFixedTime(double seconds) { fixedTime_ += seconds; }
  void markSceneStart() { sceneStart_ = gameTime_; }
  // Sets the three clocks, as a replay does before it loads the level its run began in.
  void restartAt(double gameTime, double stepTime, double realTime) {
    gameTime_ = gameTime;
    fixedTime_ = stepTime;
    realTime_ = realTime;
  }

 private:
  float timeScale_ = 1;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double gameTime_ = 0;
  double fixedTime_ = 0;
  double sceneStart_ = 0;
  double realTime_ = 0;
  int64_t frameCount_ = 0;
  int64_t stepCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace brio
