#include "engine/runtime/frame_loop.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/engine_world.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scheduler.h"
#include "platform/scenes.h"

namespace brio {

void FrameLoop::collectLiveBehaviours() {
  walk_.clear();
  for (const auto& o : world_.scenes().active().objects()) {
    for (const auto& b : o->behaviours()) {
      if (b->isActiveAndEnabled()) walk_.push_back(b);
    }
  }
}

// Every behaviour of the walk gets its onStart before any of them gets the hook, so a first hook
// may rely on the onStart of one later in the scene. Behaviours added during the walk wait for
// the next one; destroyed ones stay allocated until the end of the frame.
template <class Hook>
void FrameLoop::walkLiveBehaviours(Hook hook) {
  collectLiveBehaviours();
  for (Behaviour* b : walk_) {
    if (b->isActiveAndEnabled()) Lifecycle::ensureStarted(*b);
  }
  for (Behaviour* b : walk_) {
    if (b->isActiveAndEnabled()) hook(*b);
  }
}

void FrameLoop::physicsStep() {
  Time& time = world_.time();
  time.beginFixedStep();
  walkLiveBehaviours([](Behaviour& b) { b.onPhysicsStep(); });
  for (WorldSystem* s : world_.systems()) s->physicsStep(Time::kFixedStep);
  time.endFixedStep();
}

void FrameLoop::frameHooks() {
  walkLiveBehaviours([](Behaviour& b) { b.onFrame(); });
}

void FrameLoop::advance(float seconds, int forcedSteps, double skipped) {
  Time& time = world_.time();
  world_.input().beginFrame();
  time.beginFrame(seconds);
  if (input_) input_->feed(world_.input(), time.realTime());

  accumulator_ += time.deltaTime();
  for (WorldSystem* s : world_.systems()) s->beforePhysicsSteps();
  int steps = 0;
  if (forcedSteps >= 0) {
    for (; steps < forcedSteps; ++steps) physicsStep();
    if (skipped != 0) time.skipFixedTime(skipped);
    accumulator_ = 0;
  }
  // A small tolerance keeps float rounding from losing a step at exact multiples.
  while (forcedSteps < 0 && accumulator_ >= Time::kFixedStep - 1e-6 && steps < kMaxStepsPerFrame) {
    accumulator_ -= Time::kFixedStep;
    physicsStep();
    ++steps;
  }
  if (forcedSteps < 0 && steps == kMaxStepsPerFrame && accumulator_ > Time::kFixedStep) {
    time.skipFixedTime(accumulator_);
    accumulator_ = 0;
  }
  const auto fraction = static_cast<float>(std::clamp(accumulator_ / Time::kFixedStep, 0.0, 1.0));
  for (WorldSystem* s : world_.systems()) s->afterPhysicsSteps(fraction);

  for (WorldSystem* s : world_.systems()) s->deliverUiEvents();
  frameHooks();
  world_.scheduler().runDue();
  for (WorldSystem* s : world_.systems()) s->animate(time.unscaledDeltaTime());
  for (WorldSystem* s : world_.systems()) s->render();

  world_.scenes().active().flushDestroyed();
  for (WorldSystem* s : world_.systems()) s->endFrame();
  world_.scenes().update();
}

void FrameLoop::run(double seconds, int fps) {
  const float dt = 1.0f / static_cast<float>(fps);
  const auto frames = static_cast<int64_t>(std::llround(seconds * fps));
  for (int64_t i = 0; i < frames && !EngineWorld::of(world_).device().quitRequested(); ++i) tick(dt);
}

}  // namespace brio
