#pragma once
// What one level run did: every frame's riding input and, at a low rate, the poses of the bike,
// its wheels and (while it is out) the ragdoll. RunRecorder fills one as the run goes; replays,
// the ghost and practice read it.
//
// Reading a record:
//   const RunRecord& r = RunRecorder::instance->record();
//   RunPose p = r.poseAt(t);                 // interpolated, for any run time t
//   RunRecord tail = r.lastSeconds(3);       // the final 3 s, times kept as they were
//   const RunInput* in = r.inputAt(t);       // the frame's input at run time t
// Run time is scaled seconds since the level scene loaded (the clock a paused game stops).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"

namespace brio {

struct PartPose {
  Vec3 position;
  Quat rotation;
};

// The bike at one moment. `parts` follow RunRecord::kPartNames (world poses); `ragdoll` holds the
// ragdoll's bodies in hierarchy order while it is out, and nothing otherwise (world poses);
// `rider` holds the riding rider's meshes in hierarchy order, posed by its animation, relative to
// the body (so they ride along when blended), and nothing while the ragdoll is out.
struct RunPose {
  float time = 0;
  std::vector<PartPose> parts;
  std::vector<PartPose> ragdoll;
  std::vector<PartPose> rider;
};

// One frame: the axes the bike rode with in its physics steps.
struct RunInput {
  float time = 0;          // run time at the frame
  float frameSeconds = 0;  // unscaled length of the frame
  int steps = 0;           // physics steps the frame ran
  float timeScale = 1;     // the time scale it ran at (0 while paused)
  double stepSkip = 0;     // step-clock seconds a slow frame dropped after its steps
  float vertical = 0;      // throttle: -1, 0, +1
  float horizontal = 0;    // lean: -1, 0, +1 from the controls, anything between from a tilt
  std::string button;      // the on-screen button released this frame, if any
};

class RunRecord {
 public:
  // What each entry of RunPose::parts is: the bike's root, then its wheel and suspension visuals.
  enum Part : size_t { kBody = 0, kFrontWheel, kRearWheel, kFork, kSwingArm, kPartCount };
  static constexpr const char* kPartNames[kPartCount] = {"body", "front wheel", "rear wheel", "fork", "swing arm"};

  std::string level;
  std::string bike;               // the bike's name in the scene
  int32_t bikeIndex = 0;          // the chosen bike ("PlayerIndex") the run rode
  std::vector<int32_t> upgrades;  // its store upgrade levels, in kBikeUpgrades' order
  std::vector<RunInput> inputs;   // one per frame, in order
  std::vector<RunPose> poses;     // in time order, at least kPoseInterval apart
  std::vector<float> checkpoints; // run time at each checkpoint passed, in order
  float finishTime = -1;          // run time at the finish; negative while unfinished

  static constexpr float kPoseInterval = 1.0f / 20;

  bool finished() const { return finishTime >= 0; }
  float duration() const;
  // The pose at `time`: blended between the two samples around it (positions linearly,
  // rotations by normalised blend, so no trigonometry), held at either end. The ragdoll is
  // blended only when both samples have it; otherwise the nearer sample's is taken.
  RunPose poseAt(float time) const;
  // The frame whose span holds `time`; null before the first frame.
  const RunInput* inputAt(float time) const;
  // A copy of the final `seconds` (inputs and poses), keeping their run times.
  RunRecord lastSeconds(float seconds) const;
};

}  // namespace brio
