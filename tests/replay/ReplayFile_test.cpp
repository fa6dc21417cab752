// The replay file: what goes in comes back (poses to the file's rounding, frames exactly), and
// every damaged, cut or too new file is refused with a message that names it and the problem.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "replay/ReplayFile.h"

namespace brio {
namespace {

// Builds one small run in memory, encodes it and checks what decodeReplay makes of the bytes,
// whole or spoiled. smallRun() is the common source: its values are picked so that rounding, a
// lost list or swapped bytes show up in a comparison. The damage tests encode it once and spoil
// copies, so a refusal can come from nothing but the change just made. A refused file shows as an
// empty `replay`, and the table test also reads the text in `error`.
PartPose part(float x, float angle) { return {{x, 1.25f + x / 7, 0.003f}, Quat::fromEuler({angle, 90, 0})}; }

// Three frames (a repeated length, a pause, a tilt, a slow one with a skip and a button) and
// three poses: twice the same rider, then a ragdoll.
Replay smallRun() {
  Replay r;
  r.run.level = "AirportLevel_1";
  r.run.bike = "Bike_2(Clone)";
  r.run.bikeIndex = 2;
  r.run.upgrades = {4, 0, 2};
  r.run.finishTime = 31.4159f;
  r.run.checkpoints = {10.5f, 20.25f};
  // The lengths and axes here must survive exactly. 1/60 has no short form, so a file that kept
  // tenths of a millisecond would give back 0.0167 and fail.
  r.run.inputs = {{0.0f, 1.0f / 60, 1, 1, 0, 1, 0, ""}, {1.0f / 60, 1.0f / 60, 0, 0, 0, 1, -0.37f, ""},
                  {2.0f / 60, 0.0213f, 2, 0.25f, 0.0374, -1, 1, "Pause"}};
  for (int i = 0; i < 3; ++i) {
    RunPose p;
    p.time = 0.05f * static_cast<float>(i);
    // Neighbouring parts and poses differ, so a mix-up shows. Part 3 of pose 2 has x = 100 + 2 + 3
    // = 105, y = 1.25 + 105 / 7 = 16.25 and an angle of 20.
    for (size_t k = 0; k < RunRecord::kPartCount; ++k) p.parts.push_back(part(100.0f + static_cast<float>(i + k), 10.0f * static_cast<float>(i)));
    // The rider twice the same (kept once), then thrown.
    if (i < 2) p.rider = {part(0.2f, 5), part(0.4f, 350), part(0.1f, 20)};
    // The last pose has a ragdoll and no rider, so both lists also have to come back empty where
    // they were empty.
    if (i == 2) p.ragdoll = {part(-3, 45), part(-2.5f, 300)};
    r.run.poses.push_back(p);
  }
  r.start = {123.456, 123.44, 130.5, {{1, 2, 3, 0xFFFFFFFFu}}};
  // Eight different bytes, so a hash cut to 32 bits or stored with its bytes swapped would not
  // compare equal.
  r.endHash = 0x0123456789ABCDEFull;
  return r;
}

TEST(ReplayFile, GivesBackWhatWentIn) {
  const Replay in = smallRun();
  DecodedReplay out = decodeReplay(encodeReplay(in), "x");
  // The ASSERT ends the test before an empty optional is dereferenced below, and prints the
  // decoder's reason.
  ASSERT_TRUE(out.replay) << out.error;
  const Replay& r = *out.replay;
  EXPECT_EQ(r.run.level, in.run.level);
  EXPECT_EQ(r.run.bike, in.run.bike);
  EXPECT_EQ(r.run.bikeIndex, 2);
  EXPECT_EQ(r.run.upgrades, in.run.upgrades);
  EXPECT_EQ(r.endHash, in.endHash);
  EXPECT_EQ(r.start.gameTime, in.start.gameTime);
  EXPECT_EQ(r.start.stepTime, in.start.stepTime);
  EXPECT_EQ(r.start.realTime, in.start.realTime);
  EXPECT_EQ(0, std::memcmp(r.start.random.words, in.start.random.words, sizeof in.start.random.words));
  EXPECT_NEAR(r.run.finishTime, in.run.finishTime, 1e-4f);
  ASSERT_EQ(r.run.checkpoints.size(), 2u);
  EXPECT_NEAR(r.run.checkpoints[1], 20.25f, 1e-4f);
  ASSERT_EQ(r.run.inputs.size(), in.run.inputs.size());
  for (size_t i = 0; i < in.run.inputs.size(); ++i) {
    const RunInput &a = in.run.inputs[i], &b = r.run.inputs[i];
    // A re-simulation needs the frame and its axes to the bit.
    EXPECT_EQ(b.frameSeconds, a.frameSeconds) << i;
    EXPECT_EQ(b.vertical, a.vertical) << i;
    EXPECT_EQ(b.horizontal, a.horizontal) << i;
    EXPECT_EQ(b.steps, a.steps) << i;
    EXPECT_EQ(b.timeScale, a.timeScale) << i;
    EXPECT_EQ(b.stepSkip, a.stepSkip) << i;
    EXPECT_EQ(b.button, a.button) << i;
    EXPECT_NEAR(b.time, a.time, 1e-4f) << i;
  }
  ASSERT_EQ(r.run.poses.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const RunPose &a = in.run.poses[i], &b = r.run.poses[i];
    // The sizes are asserted first because the loops below index both lists by the lengths of the
    // original.
    ASSERT_EQ(b.parts.size(), a.parts.size());
    ASSERT_EQ(b.ragdoll.size(), a.ragdoll.size());
    ASSERT_EQ(b.rider.size(), a.rider.size()) << i;
    // Pose 1 has the same rider as pose 0. Even if the file holds that rider once, both poses must
    // come back with all three parts.
    for (size_t k = 0; k < a.rider.size(); ++k) EXPECT_EQ(b.rider[k].position, quantised(a.rider[k]).position) << i << "/" << k;
    for (size_t k = 0; k < a.parts.size(); ++k) {
      EXPECT_LE((b.parts[k].position - a.parts[k].position).length(), 0.001f) << i << "/" << k;
      EXPECT_LT(angleBetween(b.parts[k].rotation, a.parts[k].rotation), 0.02f) << i << "/" << k;
      // What the file holds is what quantised() says a pose reads back as.
      EXPECT_EQ(b.parts[k].position, quantised(a.parts[k]).position);
    }
  }
  EXPECT_LT(angleBetween(r.run.poses[2].ragdoll[1].rotation, in.run.poses[2].ragdoll[1].rotation), 0.02f);
}

TEST(ReplayFile, AVersionOneFileReadsAsARunWithoutUpgrades) {
  DecodedReplay old = decodeReplay(encodeReplay(smallRun(), 1), "old");
  ASSERT_TRUE(old.replay) << old.error;
  EXPECT_TRUE(old.replay->run.upgrades.empty());
  EXPECT_EQ(old.replay->run.bikeIndex, 2);
  EXPECT_EQ(old.replay->run.inputs.size(), 3u);
  // The older form must be shorter. Equal sizes would mean that encodeReplay changed the version
  // number and still wrote the upgrades.
  EXPECT_LT(encodeReplay(smallRun(), 1).size(), encodeReplay(smallRun()).size());
}

// Overwrites bytes 8 to 11 with the version, lowest byte first: 258 becomes 2, 1, 0, 0. The text
// must have at least 12 bytes. The checksum is left as it was, so the refusal has to name the
// version and not the checksum.
std::string withVersion(std::string bytes, uint32_t version) {
  for (int i = 0; i < 4; ++i) bytes[8 + i] = static_cast<char>((version >> (8 * i)) & 0xFF);
  return bytes;
}

TEST(ReplayFile, RefusesWhatItCannotTrustNamingTheFileAndTheProblem) {
  const std::string good = encodeReplay(smallRun());
  struct Case {
    const char* what;
    std::function<std::string()> bytes;
    const char* says;
  };
  const Case cases[] = {
      {"empty", [] { return std::string(); }, "is not a replay file"},
      {"another kind of file", [] { return std::string("{\"objects\": []}"); }, "is not a replay file"},
      {"cut in its magic", [&] { return good.substr(0, 5); }, "is truncated"},
      {"cut in its header", [&] { return good.substr(0, 14); }, "is truncated"},
      {"cut in half", [&] { return good.substr(0, good.size() / 2); }, "is truncated"},
      {"one byte short", [&] { return good.substr(0, good.size() - 1); }, "is truncated"},
      {"one byte changed", [&] {
         std::string b = good;
         // Flipping a bit with XOR changes the byte whatever it held; writing a fixed value might
         // leave it as it was.
         b[good.size() / 2] = static_cast<char>(b[good.size() / 2] ^ 0x10);
         return b;
       }, "has a wrong checksum"},
      {"bytes appended", [&] { return good + "xyz"; }, "bytes too many"},
      {"a newer version", [&] { return withVersion(good, Replay::kVersion + 1); }, "was written by a newer version"},
      {"version 0", [&] { return withVersion(good, 0); }, "format 0"},
      {"a pose of three parts", [] {
         // The shortened pose goes through the encoder, so length and checksum fit the data and
         // the refusal has to come from a look at the contents.
         Replay r = smallRun();
         r.run.poses[1].parts.resize(3);
         return encodeReplay(r);
       }, "is malformed: a pose has 3 parts"},
  };
  for (const Case& c : cases) {
    DecodedReplay d = decodeReplay(c.bytes(), "replay /data/replays/X.best");
    EXPECT_FALSE(d.replay) << c.what;
    // rfind with start 0 can match at the very front and nowhere else, so the message must begin
    // with the name passed in.
    EXPECT_EQ(d.error.rfind("replay /data/replays/X.best ", 0), 0u) << c.what << ": " << d.error;
    EXPECT_NE(d.error.find(c.says), std::string::npos) << c.what << ": " << d.error;
  }
}

TEST(ReplayFile, EveryCutAndEverySingleBitFlipIsRefused) {
  const std::string good = encodeReplay(smallRun());
  // n stops one short of the full size, as the uncut file is valid.
  for (size_t n = 0; n < good.size(); ++n) {
    EXPECT_FALSE(decodeReplay(good.substr(0, n), "f").replay) << "cut at " << n;
  }
  // The version field may legitimately name an older format; every other bit is covered.
  for (size_t i = 0; i < good.size(); ++i) {
    if (i >= 8 && i < 12) continue;
    for (int bit = 0; bit < 8; ++bit) {
      // A fresh copy for each flip, so that exactly one bit differs from the good file.
      std::string b = good;
      b[i] = static_cast<char>(b[i] ^ (1 << bit));
      EXPECT_FALSE(decodeReplay(b, "f").replay) << "byte " << i << " bit " << bit;
    }
  }
}

}  // namespace
}  // namespace brio
