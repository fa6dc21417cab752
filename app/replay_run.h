#pragma once
// --replay: re-simulates a replay file headless. The level starts with the clocks, random
// sequence and bike its run began with; every recorded frame is ticked with its own length, time
// scale and physics steps, the recorded axes are handed to the input behaviour before the steps and the
// recorded button releases are made in the frame's UI phase. Then the re-simulated poses are
// checked against the recorded ones, and the state hashes the two runs ended with are compared.
#include <memory>
#include <optional>
#include <string>

#include "engine/runtime/engine_world.h"
#include "engine/runtime/frame_loop.h"
#include "replay/ReplayFile.h"

namespace brio {

class ReplayRun final : public WorldSystem {
 public:
  // The file's run, or an error naming the file and what is wrong with it.
  static std::optional<Replay> read(const std::string& path, std::string& error);
  // The settings the run needs before its level loads (the bike it rode and its upgrades).
  static void prepareStore(Settings& store, const Replay& replay);

  ReplayRun(EngineWorld& world, Replay replay);
  ~ReplayRun() override;
  // Loads the run's level as it began; false with `error` when the level cannot be loaded.
  bool begin(std::string& error);
  // Ticks every recorded frame on `loop`, then says how the re-simulation went.
  std::string play(FrameLoop& loop);

  void beforePhysicsSteps() override;
  void deliverUiEvents() override;

 private:
  const RunInput* current() const { return frame_ < replay_.run.inputs.size() ? &replay_.run.inputs[frame_] : nullptr; }

  EngineWorld& world_;
  Replay replay_;
  size_t frame_ = 0;
};

// The first recorded pose from which `replayed` lies more than `tolerance` metres from `recorded`
// (bike body), as its time; negative when they never part.
float partingTime(const RunRecord& recorded, const RunRecord& replayed, float tolerance, float* distance = nullptr);

}  // namespace brio
