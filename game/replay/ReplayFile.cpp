/*
 * Turns a replay into bytes and back. encodeReplay puts a header with length and checksum before
 * the payload; decodeReplay checks these before it parses, and turns a parse error into a refusal
 * text. Nothing in the payload names its fields, so writePayload and readPayload must visit them
 * in the same order and under the same version tests. Poses become integers stored as differences,
 * and both sides carry the previous sample in `last` vectors that must change in step, or all that
 * follows reads wrong.
 */
#include "replay/ReplayFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "platform/bytes.h"

namespace brio {

namespace {

constexpr char kMagic[8] = {'B', 'R', 'I', 'O', 'R', 'P', 'L', 'Y'};
// Magic, version, payload length and checksum: 20 bytes in all.
constexpr size_t kHeader = 8 + 4 + 4 + 4;
constexpr double kTimeUnits = 10000;  // per second
constexpr double kPositionUnits = 1000;
constexpr double kRotationUnits = 32767;
// This and kMostText are the limits the reader applies to counts and texts.
constexpr size_t kMostParts = 64;
constexpr size_t kMostText = 200;

// Rounds to the nearest unit, halves away from zero: 12.3456 s becomes 123456 time units.
int64_t quantise(double value, double units) { return std::llround(value * units); }
float unquantise(int64_t value, double units) { return static_cast<float>(static_cast<double>(value) / units); }

struct PartCode {
  int64_t p[3] = {0, 0, 0};
  int64_t q[4] = {0, 0, 0, 0};
};

PartCode code(const PartPose& pose) {
  PartCode c;
  const Vec3 v = pose.position;
  // Normalised so that each component lies within -1 to 1 and its code within -32767 to 32767.
  const Quat r = pose.rotation.normalized();
  c.p[0] = quantise(v.x, kPositionUnits);
  c.p[1] = quantise(v.y, kPositionUnits);
  c.p[2] = quantise(v.z, kPositionUnits);
  c.q[0] = quantise(r.x, kRotationUnits);
  c.q[1] = quantise(r.y, kRotationUnits);
  c.q[2] = quantise(r.z, kRotationUnits);
  c.q[3] = quantise(r.w, kRotationUnits);
  return c;
}

// The rotation is not normalised again: each component comes back rounded on its own, so its
// length may differ slightly from 1.
PartPose pose(const PartCode& c) {
  return {{unquantise(c.p[0], kPositionUnits), unquantise(c.p[1], kPositionUnits), unquantise(c.p[2], kPositionUnits)},
          {unquantise(c.q[0], kRotationUnits), unquantise(c.q[1], kRotationUnits), unquantise(c.q[2], kRotationUnits),
           unquantise(c.q[3], kRotationUnits)}};
}

// Each part as the difference from the same part of the sample before.
void writeDeltas(ByteWriter& w, const std::vector<PartPose>& parts, std::vector<PartCode>& last) {
  // A changed part count starts again from zero, so that sample carries full values. readDeltas
  // resets on the same condition. With a steady count, x at 1.250 m and then 1.253 m is written as
  // 1250 and then 3.
  if (last.size() != parts.size()) last.assign(parts.size(), PartCode{});
  for (size_t i = 0; i < parts.size(); ++i) {
    PartCode c = code(parts[i]);
    for (int k = 0; k < 3; ++k) w.signedVarint(c.p[k] - last[i].p[k]);
    for (int k = 0; k < 4; ++k) w.signedVarint(c.q[k] - last[i].q[k]);
    // The base is the rounded code, not the original float, so rounding errors do not add up over
    // a long run.
    last[i] = c;
  }
}

std::vector<PartPose> readDeltas(ByteReader& r, size_t n, std::vector<PartCode>& last) {
  if (last.size() != n) last.assign(n, PartCode{});
  std::vector<PartPose> parts(n);
  for (size_t i = 0; i < n; ++i) {
    // Adding to `last` both restores the full value and leaves the base for the next sample.
    for (int k = 0; k < 3; ++k) last[i].p[k] += r.signedVarint();
    for (int k = 0; k < 4; ++k) last[i].q[k] += r.signedVarint();
    parts[i] = pose(last[i]);
  }
  return parts;
}

void writeParts(ByteWriter& w, const std::vector<PartPose>& parts, std::vector<PartCode>& last) {
  w.varint(parts.size());
  writeDeltas(w, parts, last);
}

std::vector<PartPose> readParts(ByteReader& r, std::vector<PartCode>& last) {
  return readDeltas(r, r.count(kMostParts, "parts in one pose"), last);
}

// The rider's meshes change only while its animation moves them: a pose that repeats the last
// one is a single 0, else the count + 1 and the parts.
void writeRider(ByteWriter& w, const std::vector<PartPose>& rider, std::vector<PartCode>& last) {
  // An empty rider does not count as a repeat; it is written as 1, a count of 0 plus 1. The
  // comparison uses codes, so movement too small to change a rounded number is a repeat. `last`
  // then needs no update, as it already holds these codes.
  bool same = !rider.empty() && rider.size() == last.size();
  for (size_t i = 0; same && i < rider.size(); ++i) {
    const PartCode c = code(rider[i]);
    same = std::equal(c.p, c.p + 3, last[i].p) && std::equal(c.q, c.q + 4, last[i].q);
  }
  if (same) {
    w.varint(0);
    return;
  }
  // Three parts are written as 4, followed by 21 differences, seven for each part.
  w.varint(rider.size() + 1);
  writeDeltas(w, rider, last);
}

std::vector<PartPose> readRider(ByteReader& r, std::vector<PartCode>& last, std::vector<PartPose>& lastParts) {
  // The limit is one higher than for other poses because the number read is the count plus 1.
  const size_t n = r.count(kMostParts + 1, "rider parts");
  // 0 leaves `last` and lastParts alone, so the previous rider is returned again; on the first
  // pose that is an empty one.
  if (n > 0) lastParts = readDeltas(r, n - 1, last);
  return lastParts;
}

// Frame flags: the two axes (2 bits each: 0, 1, 2 for -1, 0, +1; 3 when its float follows),
// whether the frame length repeats the last one and whether a button was released.
constexpr unsigned kSameLength = 1u << 4;
constexpr unsigned kButton = 1u << 5;
constexpr unsigned kScale = 1u << 6;  // the time scale, when it is not 1, follows
constexpr unsigned kSkip = 1u << 7;   // the step clock's skip follows
constexpr unsigned kFloatAxis = 3;

// Only the exact values -1, 0 and 1 get a short code; 0.5, for example, gives 3 and its float
// follows the flags.
unsigned axisCode(float v) { return v == -1 ? 0 : v == 0 ? 1 : v == 1 ? 2 : kFloatAxis; }
// Made signed before the subtraction, so that code 0 yields -1 instead of wrapping round.
float axisOf(unsigned code) { return static_cast<float>(static_cast<int>(code) - 1); }

void writePayload(ByteWriter& w, const Replay& replay, uint32_t version) {
  const RunRecord& run = replay.run;
  w.text(run.level);
  w.text(run.bike);
  w.signedVarint(run.bikeIndex);
  // Version 1 leaves out the upgrades here and the rider in each pose below.
  if (version >= 2) {
    w.varint(run.upgrades.size());
    for (int32_t level : run.upgrades) w.signedVarint(level);
  }
  w.f64(replay.start.gameTime);
  w.f64(replay.start.stepTime);
  w.f64(replay.start.realTime);
  for (uint32_t word : replay.start.random.words) w.fixed(word, 4);
  w.fixed(replay.endHash, 8);
  // -1 marks a run that did not finish; a finish at 61.5 s is written as 615000.
  w.signedVarint(run.finished() ? quantise(run.finishTime, kTimeUnits) : -1);
  w.varint(run.checkpoints.size());
  // Full times, not differences, and unsigned, so a checkpoint time must not be negative.
  for (float c : run.checkpoints) w.varint(static_cast<uint64_t>(quantise(c, kTimeUnits)));

  w.varint(run.inputs.size());
  int64_t lastTime = 0;
  // No valid frame length equals -1, so the first frame writes its own length.
  float lastLength = -1;
  for (const RunInput& in : run.inputs) {
    // Up, no sideways input and a repeated length give 2 + 4 + 16 = 22.
    unsigned flags = axisCode(in.vertical) | (axisCode(in.horizontal) << 2);
    const bool same = in.frameSeconds == lastLength;
    if (same) flags |= kSameLength;
    if (!in.button.empty()) flags |= kButton;
    if (in.timeScale != 1) flags |= kScale;
    if (in.stepSkip != 0) flags |= kSkip;
    w.varint(flags);
    const int64_t t = quantise(in.time, kTimeUnits);
    // The difference is taken between rounded times, so the reader's running sum hits each rounded
    // time exactly: 0.0167 s and 0.0333 s are written as 167 and 166.
    w.signedVarint(t - lastTime);
    lastTime = t;
    if (!same) w.f32(in.frameSeconds);
    lastLength = in.frameSeconds;
    // The optional values follow in a fixed order: vertical, horizontal, then after the step count
    // the time scale, skip and button. The reader relies on it.
    if (axisCode(in.vertical) == kFloatAxis) w.f32(in.vertical);
    if (axisCode(in.horizontal) == kFloatAxis) w.f32(in.horizontal);
    w.varint(static_cast<uint64_t>(in.steps));
    if (in.timeScale != 1) w.f32(in.timeScale);
    if (in.stepSkip != 0) w.f64(in.stepSkip);
    if (!in.button.empty()) w.text(in.button);
  }

  w.varint(run.poses.size());
  lastTime = 0;
  // Each kind of pose has its own base; sharing one would mix unrelated parts and reset it
  // whenever the counts differ.
  std::vector<PartCode> lastParts, lastRagdoll, lastRider;
  for (const RunPose& p : run.poses) {
    const int64_t t = quantise(p.time, kTimeUnits);
    w.signedVarint(t - lastTime);
    lastTime = t;
    writeParts(w, p.parts, lastParts);
    writeParts(w, p.ragdoll, lastRagdoll);
    if (version >= 2) writeRider(w, p.rider, lastRider);
  }
}

Replay readPayload(ByteReader& r, uint32_t version) {
  Replay replay;
  RunRecord& run = replay.run;
  run.level = r.text(kMostText);
  run.bike = r.text(kMostText);
  run.bikeIndex = static_cast<int32_t>(r.signedVarint());
  if (version >= 2) {
    run.upgrades.resize(r.count(16, "upgrades"));
    for (int32_t& level : run.upgrades) level = static_cast<int32_t>(r.signedVarint());
  }
  replay.start.gameTime = r.f64();
  replay.start.stepTime = r.f64();
  replay.start.realTime = r.f64();
  for (uint32_t& word : replay.start.random.words) word = static_cast<uint32_t>(r.fixed(4));
  replay.endHash = r.fixed(8);
  const int64_t finish = r.signedVarint();
  run.finishTime = finish < 0 ? -1 : unquantise(finish, kTimeUnits);
  // A checkpoint takes at least one byte, so the bytes left bound the count.
  const size_t checkpoints = r.count(r.left(), "checkpoints");
  for (size_t i = 0; i < checkpoints; ++i) run.checkpoints.push_back(unquantise(static_cast<int64_t>(r.varint()), kTimeUnits));

  // Every frame and pose takes at least two bytes, which bounds what a count may claim.
  const size_t frames = r.count(r.left() / 2, "frames");
  run.inputs.resize(frames);
  int64_t time = 0;
  float length = -1;
  for (RunInput& in : run.inputs) {
    const uint64_t flags = r.varint();
    // Only eight flag bits have a meaning. A higher one could announce data this reader would take
    // for the next field.
    if (flags >> 8) throw std::runtime_error("a frame has unknown flags");
    time += r.signedVarint();
    in.time = unquantise(time, kTimeUnits);
    if (!(flags & kSameLength)) length = r.f32();
    // Tested for repeated lengths too: a first frame that claims to repeat one still has -1 here
    // and is refused.
    if (!std::isfinite(length) || length < 0) throw std::runtime_error("a frame has no valid length");
    in.frameSeconds = length;
    auto axis = [&](unsigned code) {
      if (code != kFloatAxis) return axisOf(code);
      const float v = r.f32();
      // Written as a negated range so that NaN, for which both comparisons are false, is refused
      // as well. The time scale and skip tests below do the same.
      if (!(v >= -1 && v <= 1)) throw std::runtime_error("a frame has an axis outside -1 to 1");
      return v;
    };
    // Each call may read a float from the stream, so vertical must come first. Flags of 22 give 22
    // & 3 = 2, which is +1, and then (22 >> 2) & 3 = 1, which is 0.
    in.vertical = axis(flags & 3);
    in.horizontal = axis((flags >> 2) & 3);
    in.steps = static_cast<int>(r.count(255, "physics steps in one frame"));
    if (flags & kScale) {
      in.timeScale = r.f32();
      if (!(in.timeScale >= 0 && in.timeScale <= 100)) throw std::runtime_error("a frame has a time scale outside 0 to 100");
    }
    if (flags & kSkip) {
      in.stepSkip = r.f64();
      if (!(std::abs(in.stepSkip) <= 60)) throw std::runtime_error("a frame skips more than a minute");
    }
    if (flags & kButton) in.button = r.text(kMostText);
  }

  const size_t poses = r.count(r.left() / 2, "poses");
  run.poses.resize(poses);
  time = 0;
  std::vector<PartCode> lastParts, lastRagdoll, lastRider;
  // Holds the decoded rider, which readRider hands out again for a repeat.
  std::vector<PartPose> lastRiderParts;
  for (RunPose& p : run.poses) {
    time += r.signedVarint();
    p.time = unquantise(time, kTimeUnits);
    p.parts = readParts(r, lastParts);
    p.ragdoll = readParts(r, lastRagdoll);
    if (version >= 2) p.rider = readRider(r, lastRider, lastRiderParts);
    // Only the bike's parts have a fixed count; ragdoll and rider may have any number up to
    // kMostParts.
    if (p.parts.size() != RunRecord::kPartCount) throw std::runtime_error("a pose has " + std::to_string(p.parts.size()) + " parts");
  }
  // Leftover bytes mean the fields were not read the way they were written, even if each value
  // looked valid.
  if (!r.atEnd()) throw std::runtime_error(std::to_string(r.left()) + " bytes follow the last pose");
  return replay;
}

}  // namespace

PartPose quantised(const PartPose& p) { return pose(code(p)); }

// The payload is built first because the header needs its size and checksum. The checksum covers
// the payload only, not the header.
std::string encodeReplay(const Replay& replay, uint32_t version) {
  ByteWriter payload;
  writePayload(payload, replay, version);
  ByteWriter file;
  file.bytes().assign(kMagic, sizeof kMagic);
  file.fixed(version, 4);
  file.fixed(payload.bytes().size(), 4);
  file.fixed(crc32(payload.bytes()), 4);
  return file.bytes() + payload.bytes();
}

DecodedReplay decodeReplay(const std::string& bytes, const std::string& name) {
  auto refuse = [&](const std::string& why) { return DecodedReplay{std::nullopt, name + " " + why}; };
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    // A short file that matches the start of the magic, such as "BRIO", is reported as truncated;
    // an empty or different one as no replay file.
    return refuse(bytes.size() < sizeof kMagic && bytes.size() > 0 && std::memcmp(bytes.data(), kMagic, bytes.size()) == 0
                      ? "is truncated: " + std::to_string(bytes.size()) + " bytes, not even its header"
                      : "is not a replay file");
  }
  if (bytes.size() < kHeader) return refuse("is truncated: " + std::to_string(bytes.size()) + " bytes, not even its header");
  ByteReader header(bytes, sizeof kMagic);
  const auto version = static_cast<uint32_t>(header.fixed(4));
  const auto length = static_cast<uint64_t>(header.fixed(4));
  const auto checksum = static_cast<uint32_t>(header.fixed(4));
  // Tested before length and checksum, so a newer file is refused for its version and not as
  // damaged.
  if (version > Replay::kVersion) {
    return refuse("was written by a newer version of the game (replay format " + std::to_string(version) +
                  "; this one reads up to " + std::to_string(Replay::kVersion) + ")");
  }
  if (version == 0) return refuse("has replay format 0, which no game writes");
  // Cannot wrap below zero, since shorter files were refused above.
  const uint64_t have = bytes.size() - kHeader;
  if (have < length) {
    return refuse("is truncated: " + std::to_string(have) + " of its " + std::to_string(length) + " bytes of run");
  }
  if (have > length) return refuse("has " + std::to_string(have - length) + " bytes too many after its run");
  const std::string payload = bytes.substr(kHeader);
  if (crc32(payload) != checksum) return refuse("has a wrong checksum: it was damaged after it was written");
  // A matching checksum shows the bytes are as written, not that they form a run. Only
  // std::runtime_error becomes a refusal; other exceptions pass on to the caller.
  try {
    ByteReader r(payload);
    return {readPayload(r, version), {}};
  } catch (const std::runtime_error& e) {
    return refuse(std::string("is malformed: ") + e.what());
  }
}

}  // namespace brio
