// The same scene and inputs give bit-identical trajectories: twice in one process, and in two
// fresh processes of the same build.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <memory>
#include <string>

#include "fixture/physics_world.h"

namespace brio {
namespace {

constexpr int kSteps = 300;

std::vector<uint64_t> rideOnce() {
  test::PhysicsWorld w;
  return test::rideCourse(w.world(), w.headless().loop(), kSteps);
}

std::string hex(uint64_t h) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%016" PRIx64, h);
  return buf;
}

std::string runProgram() {
  std::string command = std::string(BRIO_TEST_BIN_DIR) + "/physics_ride " + std::to_string(kSteps);
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return "popen failed";
  char line[64] = {};
  if (!std::fgets(line, sizeof line, pipe.get())) return "no output";
  std::string out = line;
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

TEST(PhysicsDeterminism, TwoWorldsInOneProcessStepIdentically) {
  std::vector<uint64_t> first = rideOnce();
  std::vector<uint64_t> second = rideOnce();
  ASSERT_EQ(first.size(), static_cast<size_t>(kSteps));
  for (int i = 0; i < kSteps; ++i) ASSERT_EQ(first[i], second[i]) << "step " << i;
  // The scene really moves all along, so equal hashes mean equal motion.
  EXPECT_NE(first[kSteps / 2], first[kSteps - 1]);
  EXPECT_NE(first[kSteps - 2], first[kSteps - 1]);
}

TEST(PhysicsDeterminism, TwoProcessesOfTheSameBuildEndIdentically) {
  std::string a = runProgram();
  std::string b = runProgram();
  EXPECT_EQ(a.size(), 16u) << a;
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, hex(rideOnce().back())) << "and the same as in this process";
}

}  // namespace
}  // namespace brio
