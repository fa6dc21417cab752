/*
 * Passes a behaviour's delayed calls and routines to its world's scheduler with itself as owner,
 * and supplies default input handlers that only set a shared flag. The flag stays set until
 * reset(), so a reader must reset, deliver one event, then ask defaultRan().
 */
#include "engine/scene/pointer_defaults.h"
#include "engine/scene/scheduler.h"
#include "platform/world.h"

namespace brio {

// Delayed calls and routines live in the world's scheduler.
Scheduler& Behaviour::scheduler() const { return *world().scheduler_; }

void Behaviour::invoke(std::string_view method, float delay) { scheduler().invoke(*this, method, delay, 0, false); }

// With first 2 and period 0.5, calls fall due 2.0, 2.5 and 3.0 seconds from now. A period of 0 or
// less is logged and leaves a single call.
void Behaviour::invokeRepeating(std::string_view method, float first, float period) {
  scheduler().invoke(*this, method, first, period, true);
}

// The scheduler takes an empty name to mean every call, so one passed here by accident is ignored.
void Behaviour::cancelInvoke(std::string_view method) {
  if (!method.empty()) scheduler().cancel(*this, method);
}

void Behaviour::cancelInvoke() { scheduler().cancel(*this, {}); }

bool Behaviour::isInvoking(std::string_view method) const { return scheduler().isInvoking(*this, method); }

// Runs up to the routine's first wait before returning.
void Behaviour::startRoutine(Routine routine) { scheduler().start(*this, std::move(routine)); }

void Behaviour::stopAllRoutines() { scheduler().stopAll(*this); }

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
