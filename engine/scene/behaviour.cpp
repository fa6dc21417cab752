/*
 * Forwards a behaviour's delayed calls and routines to the scheduler of its engine world, with the
 * behaviour itself as owner. The base pointer and submit handlers only set a shared flag, so a
 * caller that resets it, delivers an event and then reads it learns whether a base handler ran.
 */
#include "engine/runtime/scheduler.h"
#include "engine/scene/pointer_defaults.h"
#include "engine/runtime/engine_world.h"

namespace brio {

void Behaviour::invoke(std::string_view method, float delay) { EngineWorld::of(world()).scheduler().invoke(*this, method, delay, 0, false); }

void Behaviour::invokeRepeating(std::string_view method, float first, float period) {
  EngineWorld::of(world()).scheduler().invoke(*this, method, first, period, true);
}

void Behaviour::cancelInvoke(std::string_view method) {
  // The scheduler takes an empty name as "all calls", so an empty name is dropped here and only
  // the overload without arguments cancels everything.
  if (!method.empty()) EngineWorld::of(world()).scheduler().cancel(*this, method);
}

void Behaviour::cancelInvoke() { EngineWorld::of(world()).scheduler().cancel(*this, {}); }

bool Behaviour::isInvoking(std::string_view method) const { return EngineWorld::of(world()).scheduler().isInvoking(*this, method); }

// The first stretch of the routine, up to its first wait, runs inside this call.
void Behaviour::startRoutine(Routine routine) { EngineWorld::of(world()).scheduler().start(*this, std::move(routine)); }

void Behaviour::stopAllRoutines() { EngineWorld::of(world()).scheduler().stopAll(*this); }

void Behaviour::onPointerDown(const PointerEvent&) { pointer_defaults::markDefault(); }
void Behaviour::onPointerUp(const PointerEvent&) { pointer_defaults::markDefault(); }
void Behaviour::onSubmit() { pointer_defaults::markDefault(); }
void Behaviour::onDrag(const PointerEvent&) { pointer_defaults::markDefault(); }

namespace pointer_defaults {
namespace {
// The engine runs on one thread; deliveries do not nest.
bool defaulted = false;
}  // namespace
void reset() { defaulted = false; }
bool defaultRan() { return defaulted; }
void markDefault() { defaulted = true; }
}  // namespace pointer_defaults

}  // namespace brio
