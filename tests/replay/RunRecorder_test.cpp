// The run recorder on the real level and bike: what it keeps of a ride, and how a record is read
// back at any time.
#include <gtest/gtest.h>

#include "fixture/auto_rider.h"
#include "fixture/bus_recorder.h"
#include "fixture/riding_world.h"
#include "replay/RunRecorder.h"

namespace brio {
namespace {

float gapBetween(Vec3 a, Vec3 b) { return (a - b).length(); }

class RunRecorderRide : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.startRun());
    ASSERT_TRUE(RunRecorder::instance);
  }
  const RunRecord& record() const { return RunRecorder::instance->record(); }

  test::RidingWorld w;
};

// A press is published by the input behaviour in the frame it happened in, so the bike rides
// with it from the next frame's physics steps: that is what the record says.
TEST_F(RunRecorderRide, KeepsEveryFrameOfInputAsTheBikeRodeWithIt) {
  const size_t before = record().inputs.size();
  // A pattern of presses, each held for a few frames.
  struct Step {
    float throttle, lean;
    int frames;
  };
  const Step steps[] = {{1, 0, 7}, {1, 1, 3}, {0, -1, 5}, {-1, 0, 4}, {0, 0, 2}};
  std::vector<std::pair<int, int>> expected{{0, 0}};
  for (const Step& s : steps) {
    w.throttle(s.throttle);
    w.lean(s.lean);
    for (int i = 0; i < s.frames; ++i) expected.emplace_back(static_cast<int>(s.throttle), static_cast<int>(s.lean));
    w.frames(s.frames);
  }
  expected.pop_back();
  ASSERT_EQ(record().inputs.size() - before, expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const RunInput& in = record().inputs[before + i];
    EXPECT_EQ(in.vertical, expected[i].first) << "frame " << i;
    EXPECT_EQ(in.horizontal, expected[i].second) << "frame " << i;
    EXPECT_FLOAT_EQ(in.frameSeconds, 1.0f / 50);
    EXPECT_EQ(in.steps, 1);
  }
  // Frame times rise by the frame length, and inputAt finds the frame that holds a time.
  const RunInput& a = record().inputs[before + 3];
  const RunInput& b = record().inputs[before + 4];
  EXPECT_NEAR(b.time - a.time, 0.02f, 1e-4f);
  EXPECT_EQ(record().inputAt((a.time + b.time) / 2), &a);
  EXPECT_EQ(record().inputAt(record().inputs.front().time - 1), nullptr);
}

TEST_F(RunRecorderRide, SamplesPosesAtItsRateAndBlendsBetweenThem) {
  test::AutoRider rider;
  for (int i = 0; i < 4 * 50; ++i) rider.ride(w);
  const auto& poses = record().poses;
  ASSERT_GE(poses.size(), 70u);
  for (size_t i = 1; i < poses.size(); ++i) {
    const float gap = poses[i].time - poses[i - 1].time;
    EXPECT_GE(gap, RunRecord::kPoseInterval - 1e-4f) << "sample " << i;
    EXPECT_LE(gap, RunRecord::kPoseInterval + 0.021f) << "sample " << i;
    ASSERT_EQ(poses[i].parts.size(), RunRecord::kPartCount);
  }
  // The last sample is where the bike was at most one sample ago.
  EXPECT_LT(gapBetween(poses.back().parts[RunRecord::kBody].position, w.position()), 16.0f * RunRecord::kPoseInterval + 0.1f);
  EXPECT_GT(poses.back().parts[RunRecord::kBody].position.x, poses.front().parts[RunRecord::kBody].position.x + 20);

  // At a sample the blend is the sample; half way it lies between its neighbours; past the
  // ends it holds them.
  const RunPose& p = poses[30];
  const RunPose& q = poses[31];
  EXPECT_EQ(record().poseAt(p.time).parts[RunRecord::kBody].position, p.parts[RunRecord::kBody].position);
  const Vec3 mid = record().poseAt((p.time + q.time) / 2).parts[RunRecord::kBody].position;
  EXPECT_NEAR(mid.x, (p.parts[RunRecord::kBody].position.x + q.parts[RunRecord::kBody].position.x) / 2, 1e-3f);
  const Quat r = record().poseAt((p.time + q.time) / 2).parts[RunRecord::kFrontWheel].rotation;
  EXPECT_NEAR(r.dot(r), 1.0f, 1e-4f) << "a blended rotation stays a unit quaternion";
  EXPECT_EQ(record().poseAt(-5).parts[RunRecord::kBody].position, poses.front().parts[RunRecord::kBody].position);
  EXPECT_EQ(record().poseAt(1e6f).parts[RunRecord::kBody].position, poses.back().parts[RunRecord::kBody].position);

  // The wheel visuals turn as the bike rides.
  EXPECT_GT(angleBetween(poses[60].parts[RunRecord::kRearWheel].rotation, poses[61].parts[RunRecord::kRearWheel].rotation), 1.0f);

  // The last second: its poses and inputs, times unchanged, with one sample before it to blend from.
  const RunRecord tail = record().lastSeconds(1);
  const float from = record().duration() - 1;
  ASSERT_FALSE(tail.poses.empty());
  EXPECT_LT(tail.poses.front().time, from);
  EXPECT_GE(tail.poses[1].time, from);
  EXPECT_EQ(tail.poses.back().time, poses.back().time);
  EXPECT_NEAR(static_cast<float>(tail.inputs.size()), 50, 1);
  EXPECT_EQ(tail.level, "AirportLevel_1");
}

TEST_F(RunRecorderRide, KeepsTheRagdollWhileItIsOutAndTheCheckpointsAndTheFinish) {
  w.place({95, 3, 0});
  w.throttle(1);
  w.frames(100);
  ASSERT_EQ(record().checkpoints.size(), 1u) << "the bike passed CheckPoint_1 at x 100";
  EXPECT_TRUE(record().poses.back().ragdoll.empty());
  const size_t riderMeshes = w.bike()->PlayerObject->getAllInChildren<MeshRenderer>().size();
  ASSERT_GT(riderMeshes, 0u);
  EXPECT_EQ(record().poses.back().rider.size(), riderMeshes) << "the riding rider's meshes";
  EXPECT_FALSE(record().finished());

  bikeController& bike = *w.bike();
  bike.PlayerObject->setActive(false);
  bike.RagdollObject->setActive(true);
  w.frames(5);
  const size_t parts = bike.RagdollObject->getAllInChildren<RigidBody>().size();
  ASSERT_GT(parts, 0u);
  EXPECT_EQ(record().poses.back().ragdoll.size(), parts);
  EXPECT_TRUE(record().poses.back().rider.empty()) << "the thrown rider is the ragdoll";

  test::BusRecorder done{BrioEvents::OnGameComplete};
  w.place({530, 4, 0});
  for (int i = 0; i < 200 && done.count() == 0; ++i) w.frames(1);
  ASSERT_EQ(done.count(), 1);
  EXPECT_TRUE(record().finished());
  EXPECT_NEAR(record().finishTime, RunRecorder::instance->runTime(), 0.05f);
}

}  // namespace
}  // namespace brio
