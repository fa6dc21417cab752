#pragma once
// A run on disk: the record of RunRecorder, the clocks and random sequence its level began with,
// and the state hash it ended with, in a small versioned binary with a checksum.
//
// Layout: "BRIORPLY", then little-endian u32 version, u32 payload length, u32 CRC-32 of the
// payload, then the payload. Numbers in the payload are LEB128 varints (signed ones zigzagged);
// frame lengths are kept as their float bits, since a re-simulation needs them exactly; times
// are in tenths of a millisecond, positions in millimetres and rotation components in 1/32767,
// each as the difference from the sample before. Decoding is integer arithmetic and one
// division per number, so poses read back the same on every build.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/scenes.h"
#include "replay/RunRecord.h"

namespace brio {

struct Replay {
  // 2 added the store's upgrade levels; a version 1 file reads as a run without upgrades.
  static constexpr uint32_t kVersion = 2;

  RunRecord run;
  SceneStart start;
  uint64_t endHash = 0;  // the state hash when the run ended (finish or loss)
};

// In the layout of `version` (an older one leaves out what it did not have).
std::string encodeReplay(const Replay& replay, uint32_t version = Replay::kVersion);

struct DecodedReplay {
  std::optional<Replay> replay;
  std::string error;  // why it was refused: "is truncated (...)", "has a wrong checksum", ...
};
// `name` only goes into the error message, which starts with it.
DecodedReplay decodeReplay(const std::string& bytes, const std::string& name);

// Quantised as the file keeps them: what a pose reads back as.
PartPose quantised(const PartPose& p);

}  // namespace brio
