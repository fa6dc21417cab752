#pragma once
// Records the level run as it goes (see RunRecord): each frame's length, physics steps and the
// axes the bike rode with, button releases (heard through the base behaviour), and the bike's
// poses after a physics step every RunRecord::kPoseInterval of run time. When the run ends (the
// finish, the loss, or a button that leaves the level) it keeps it in the data folder (see
// ReplayStore). The level controller creates one per level.
//
//   if (RunRecorder* r = RunRecorder::instance.get()) {
//     const RunRecord& run = r->record();   // everything so far, in memory
//     float now = r->runTime();
//   }
#include <optional>

#include "core/Brio.h"
#include "replay/ReplayFile.h"
#include "replay/RunRecord.h"

namespace brio {

class bikeController;

class RunRecorder : public Brio {
 public:
  // The recorder of the level scene running now.
  static inline Ref<RunRecorder> instance;
  // Long enough for any level; a run left going longer stops growing.
  static constexpr float kMaxSeconds = 20 * 60;

  // Off: the run's end is noted but nothing is written (a replay being re-simulated).
  bool keepRun = true;

  const RunRecord& record() const { return record_; }
  float runTime() const;
  // The wallet as the level began, so a run's state counts the coins it gained.
  int32_t coinsAtStart() const { return coinsAtStart_; }
  // True once the run outlasted kMaxSeconds and parts of it were not kept.
  bool overflowed() const { return overflowed_; }
  // The run as it stood when it ended, with the state hash of that moment; none before.
  const std::optional<Replay>& ended() const { return ended_; }
  // "finished", "lost" (the allowance used up or given up) or "left" (restarted, or back to the menu).
  const std::string& endedHow() const { return endedHow_; }

  // The poses of `bike` now, in RunRecord's part order.
  static RunPose poseOf(bikeController& bike, float time);

  void OnButtonClick(const Sender& obj, const EventArgs& args) override;
  void OnGameComplete(const Sender& obj, const EventArgs& args);
  void OnGameEnd(const Sender& obj, const EventArgs& args);

  static void describe(Describe<RunRecorder>& d);

 protected:
  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;
  void onPhysicsStep() override;
  void onFrame() override;

 private:
  bool full();
  RunInput thisFrame() const;
  void notePose(bikeController& bike);
  void noteCheckpoint(bikeController& bike);
  void end();

  RunRecord record_;
  SceneStart start_;
  std::optional<Replay> ended_;
  std::string endedHow_;
  std::string pendingButton_;
  float vertical_ = 0, horizontal_ = 0;
  int steps_ = 0;
  int32_t coinsAtStart_ = 0;
  double lastStepTime_ = -1;  // the step clock after the last frame
  float nextPose_ = 0;
  const Transform* lastCheckpoint_ = nullptr;
  bool overflowed_ = false;
};

}  // namespace brio
