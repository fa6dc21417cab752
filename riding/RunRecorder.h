#pragma once
// Records the level run as it goes (see RunRecord): the input behaviour reports each frame's
// axes, button releases are heard through the base behaviour, and the bike's poses are sampled
// every RunRecord::kPoseInterval of run time. The level controller creates one per level scene.
//
//   if (RunRecorder* r = RunRecorder::instance.get()) {
//     const RunRecord& run = r->record();   // everything so far, in memory
//     float now = r->runTime();
//   }
#include "core/Brio.h"
#include "riding/RunRecord.h"

namespace brio {

class bikeController;

class RunRecorder : public Brio {
 public:
  // The recorder of the level scene running now.
  static inline Ref<RunRecorder> instance;
  // Long enough for any level; a run left going longer stops growing.
  static constexpr float kMaxSeconds = 20 * 60;

  const RunRecord& record() const { return record_; }
  float runTime() const;
  // True once the run outlasted kMaxSeconds and parts of it were not kept.
  bool overflowed() const { return overflowed_; }

  // The input behaviour's published axes of this frame.
  void noteInput(float vertical, float horizontal);
  // The poses of `bike` now, in RunRecord's part order.
  static RunPose poseOf(bikeController& bike, float time);

  void OnButtonClick(const Sender& obj, const EventArgs& args) override;
  void OnGameComplete(const Sender& obj, const EventArgs& args);

  static void describe(Describe<RunRecorder>& d);

 protected:
  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;

 private:
  bool full();
  void notePose(bikeController& bike);
  void noteCheckpoint(bikeController& bike);

  RunRecord record_;
  std::string pendingButton_;
  float nextPose_ = 0;
  const Transform* lastCheckpoint_ = nullptr;
  bool overflowed_ = false;
};

}  // namespace brio
