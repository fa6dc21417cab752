#include "engine/runtime/frame_loop.h"

#include <cmath>

#include "engine/runtime/scheduler.h"
#include "engine/scene/lifecycle.h"
#include "platform/scenes.h"

namespace brio {

namespace {
// Calls fn on every live behaviour of the scene in object order. Objects and behaviours added
// during the walk wait for the next one.
template <class Fn>
void eachLiveBehaviour(Scene& scene, Fn fn) {
  const auto& objects = scene.objects();
  size_t count = objects.size();
  for (size_t i = 0; i < count && i < objects.size(); ++i) {
    SceneObject& o = *objects[i];
    const auto& behaviours = o.behaviours();
    size_t n = behaviours.size();
    for (size_t b = 0; b < n && b < behaviours.size(); ++b) {
      Behaviour& behaviour = *behaviours[b];
      if (behaviour.isActiveAndEnabled()) fn(behaviour);
    }
  }
}
}  // namespace

void FrameLoop::physicsStep() {
  Time& time = world_.time();
  time.beginFixedStep();
  Scene& scene = world_.scenes().active();
  eachLiveBehaviour(scene, [](Behaviour& b) {
    Lifecycle::ensureStarted(b);
    if (b.isActiveAndEnabled()) b.onPhysicsStep();
  });
  for (WorldSystem* s : world_.systems()) s->physicsStep(Time::kFixedStep);
  time.endFixedStep();
}

void FrameLoop::frameHooks() {
  eachLiveBehaviour(world_.scenes().active(), [](Behaviour& b) {
    Lifecycle::ensureStarted(b);
    if (b.isActiveAndEnabled()) b.onFrame();
  });
}

void FrameLoop::tick(float seconds) {
  Time& time = world_.time();
  world_.input().beginFrame();
  time.beginFrame(seconds);
  if (input_) input_->feed(world_.input(), time.realTime());

  accumulator_ += time.deltaTime();
  int steps = 0;
  // A small tolerance keeps float rounding from losing a step at exact multiples.
  while (accumulator_ >= Time::kFixedStep - 1e-6 && steps < kMaxStepsPerFrame) {
    accumulator_ -= Time::kFixedStep;
    physicsStep();
    ++steps;
  }
  if (steps == kMaxStepsPerFrame && accumulator_ > Time::kFixedStep) accumulator_ = 0;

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
  for (int64_t i = 0; i < frames && !world_.device().quitRequested(); ++i) tick(dt);
}

}  // namespace brio
