#include "engine/scene/scheduler.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/scenes.h"

namespace brio {

namespace {
// Frame times are sums of floats: a wait of 1 s at 50 fps must end on the 50th frame, not the 51st.
constexpr double kTimeTolerance = 1e-5;
}  // namespace

Scheduler::~Scheduler() {
  for (Running& r : routines_) r.handle.destroy();
}

void Scheduler::invoke(Behaviour& owner, std::string_view method, float delay, float period, bool repeating) {
  if (repeating && period <= 0) {
    log::error("invokeRepeating \"" + std::string(method) + "\": the period must be above 0");
    repeating = false;
  }
  calls_.push_back(Call{Ref<Component>(&owner), &owner, std::string(method), delay <= 0, time_.frameCount(),
                        time_.time() + std::max(0.0f, delay), period, repeating});
}

void Scheduler::cancel(const Behaviour& owner, std::string_view method) {
  // Marked, not erased: a call may cancel itself or others while runDue walks the list.
  for (Call& c : calls_) {
    if (c.key == &owner && (method.empty() || c.method == method)) {
      c.owner = nullptr;
      c.key = nullptr;
    }
  }
}

bool Scheduler::isInvoking(const Behaviour& owner, std::string_view method) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return c.key == &owner && c.owner && (method.empty() || c.method == method);
  });
}

void Scheduler::callMethod(Behaviour& owner, const std::string& method) {
  const TypeInfo* info = Registry::instance().of(owner);
  const MethodInfo* m = info ? info->method(method) : nullptr;
  if (!m || m->arg != ArgKind::None) {
    log::error("invoke: \"" + owner.name() + "\" has no method \"" + method + "\" without arguments");
    return;
  }
  m->call(static_cast<Component*>(&owner), MethodArg{});
}

void Scheduler::start(Behaviour& owner, Routine routine) {
  if (!routine.valid()) return;
  if (!owner.object().activeInHierarchy()) {
    log::error("startRoutine: \"" + owner.name() + "\" is inactive, the routine was not started");
    return;
  }
  Running r{Ref<Component>(&owner), &owner, owner.object().deactivationCount(), routine.release(), {}};
  if (resume(r)) routines_.push_back(std::move(r));
}

void Scheduler::stopAll(const Behaviour& owner) {
  for (Running& r : routines_) {
    if (r.key == &owner && r.handle) {
      r.handle.destroy();
      r.handle = {};
    }
  }
}

bool Scheduler::resume(Running& r) {
  auto& promise = r.handle.promise();
  promise.waiting = false;
  r.handle.resume();
  if (r.handle.done() || !promise.waiting) {
    r.handle.destroy();
    r.handle = {};
    return false;
  }
  r.wait = std::move(promise.wait);
  r.frame = time_.frameCount();
  switch (r.wait.kind) {
    case RoutineWait::Kind::ScaledSeconds: r.resumeAt = time_.time() + r.wait.seconds; break;
    case RoutineWait::Kind::RealSeconds: r.resumeAt = time_.realTime() + r.wait.seconds; break;
    default: break;
  }
  return true;
}

bool Scheduler::due(const Running& r) const {
  switch (r.wait.kind) {
    case RoutineWait::Kind::Frame: return time_.frameCount() > r.frame;
    case RoutineWait::Kind::ScaledSeconds: return time_.frameCount() > r.frame && time_.time() >= r.resumeAt - kTimeTolerance;
    case RoutineWait::Kind::RealSeconds: return time_.frameCount() > r.frame && time_.realTime() >= r.resumeAt - kTimeTolerance;
    case RoutineWait::Kind::Until: return r.wait.predicate();
    case RoutineWait::Kind::Load: return !r.wait.load || r.wait.load->isDone;
  }
  return true;
}

bool Scheduler::stillOwned(const Running& r) const {
  if (!r.handle || !r.owner) return false;
  const SceneObject& o = r.owner->object();
  return o.deactivationCount() == r.deactivations && o.activeInHierarchy();
}

void Scheduler::runDue() {
  // Calls added while running wait for a later frame: only the ones present now are looked at.
  size_t count = calls_.size();
  for (size_t i = 0; i < count && i < calls_.size(); ++i) {
    Call& c = calls_[i];
    if (!c.owner) continue;
    bool ready = c.nextFrame ? time_.frameCount() > c.frame : time_.time() >= c.due - kTimeTolerance;
    if (!ready) continue;
    Ref<Component> owner = c.owner;
    std::string method = c.method;
    if (c.repeating) {
      c.nextFrame = false;
      // Whole periods from the first due time, so the cadence does not drift with frame lengths.
      if (c.due < time_.time() - c.period) c.due += std::floor((time_.time() - c.due) / c.period) * c.period;
      c.due += c.period;
    } else {
      c.owner = nullptr;
    }
    callMethod(static_cast<Behaviour&>(*owner), method);
  }
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.owner; }), calls_.end());

  size_t running = routines_.size();
  for (size_t i = 0; i < running && i < routines_.size(); ++i) {
    if (!stillOwned(routines_[i])) continue;
    if (!due(routines_[i])) continue;
    // Routines resume in the order they began their current wait: one started from here waits
    // ahead of the one that started it. Resuming may reallocate the list, so move the record out.
    Running r = std::move(routines_[i]);
    routines_[i].handle = {};
    if (resume(r)) routines_.push_back(std::move(r));
  }
  auto dead = std::remove_if(routines_.begin(), routines_.end(), [this](Running& r) {
    if (stillOwned(r)) return false;
    if (r.handle) r.handle.destroy();
    return true;
  });
  routines_.erase(dead, routines_.end());
}

}  // namespace brio
