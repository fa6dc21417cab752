/*
 * Answers questions about a recorded run by time: its length, the pose or input at a moment, and a
 * copy of its tail. The lookups are binary searches, so inputs and poses must both stay sorted by
 * time. Poses are blended between neighbouring samples, while an input is taken whole from the
 * latest frame at or before the time asked for.
 */
#include "replay/RunRecord.h"

#include <algorithm>

namespace brio {

namespace {
PartPose blend(const PartPose& a, const PartPose& b, float t) {
  return {lerp(a.position, b.position, t), nlerp(a.rotation, b.rotation, t)};
}

std::vector<PartPose> blend(const std::vector<PartPose>& a, const std::vector<PartPose>& b, float t) {
  // Lists of different lengths have no part-by-part match, so one sample is taken whole; at
  // exactly 0.5 it is b.
  if (a.size() != b.size()) return t < 0.5f ? a : b;
  std::vector<PartPose> out(a.size());
  for (size_t i = 0; i < a.size(); ++i) out[i] = blend(a[i], b[i], t);
  return out;
}
}  // namespace

float RunRecord::duration() const {
  float end = 0;
  if (!inputs.empty()) end = inputs.back().time;
  if (!poses.empty()) end = std::max(end, poses.back().time);
  return end;
}

RunPose RunRecord::poseAt(float time) const {
  if (poses.empty()) return {};
  auto after = std::lower_bound(poses.begin(), poses.end(), time, [](const RunPose& p, float t) { return p.time < t; });
  if (after == poses.begin()) return poses.front();
  if (after == poses.end()) return poses.back();
  const RunPose& a = *(after - 1);
  const RunPose& b = *after;
  const float span = b.time - a.time;
  // Samples at 1.00 and 1.05 asked for 1.04 give t = 0.8. A time equal to b's gives 1, so b's own
  // pose.
  const float t = span > 0 ? (time - a.time) / span : 1;
  RunPose out;
  out.time = time;
  out.parts = blend(a.parts, b.parts, t);
  if (a.ragdoll.empty() || b.ragdoll.empty()) {
    out.ragdoll = t < 0.5f ? a.ragdoll : b.ragdoll;
  } else {
    out.ragdoll = blend(a.ragdoll, b.ragdoll, t);
  }
  out.rider = blend(a.rider, b.rider, t);
  return out;
}

const RunInput* RunRecord::inputAt(float time) const {
  // upper_bound steps past equal times, so a frame stamped exactly `time` is the one returned:
  // with frames at 0.10 and 0.12, 0.11 finds the first and 0.12 the second.
  auto after = std::upper_bound(inputs.begin(), inputs.end(), time, [](float t, const RunInput& in) { return t < in.time; });
  if (after == inputs.begin()) return nullptr;
  return &*(after - 1);
}

RunRecord RunRecord::lastSeconds(float seconds) const {
  RunRecord out;
  out.level = level;
  out.bike = bike;
  out.finishTime = finishTime;
  const float from = duration() - seconds;
  for (const RunInput& in : inputs) {
    if (in.time >= from) out.inputs.push_back(in);
  }
  // With the sample before the span, so a pose can be blended at its very start.
  auto first = std::lower_bound(poses.begin(), poses.end(), from, [](const RunPose& p, float t) { return p.time < t; });
  // The check also covers an empty list, where there is nothing to step back to.
  if (first != poses.begin()) --first;
  out.poses.assign(first, poses.end());
  for (float c : checkpoints) {
    if (c >= from) out.checkpoints.push_back(c);
  }
  return out;
}

}  // namespace brio
