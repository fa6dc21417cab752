#pragma once
// Delayed calls by method name and running routines of one world. Both belong to a behaviour:
// delayed calls are dropped with it, routines stop when its object leaves the active hierarchy.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"
#include "platform/time.h"

namespace brio {

class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}
  ~Scheduler();

  void invoke(Behaviour& owner, std::string_view method, float delay, float period, bool repeating);
  // An empty method name cancels every delayed call of the owner.
  void cancel(const Behaviour& owner, std::string_view method);
  bool isInvoking(const Behaviour& owner, std::string_view method) const;

  void start(Behaviour& owner, Routine routine);
  void stopAll(const Behaviour& owner);
  size_t routineCount() const { return routines_.size(); }

  // Step 5 of the tick: due delayed calls, then due routines.
  void runDue();

 private:
  struct Call {
    Ref<Component> owner;
    const Behaviour* key;
    std::string method;
    bool nextFrame;  // zero delay: the next frame, paused or not
    int64_t frame;
    double due;
    double period;
    bool repeating;
  };
  struct Running {
    Ref<Component> owner;
    const Behaviour* key;
    uint64_t deactivations;
    Routine::Handle handle;
    RoutineWait wait;
    int64_t frame = 0;
    double resumeAt = 0;
  };
  // Resumes until the next wait; false when the routine has finished.
  bool resume(Running& r);
  bool due(const Running& r) const;
  bool stillOwned(const Running& r) const;
  void callMethod(Behaviour& owner, const std::string& method);

  const Time& time_;
  std::vector<Call> calls_;
  std::vector<Running> routines_;
};

}  // namespace brio
