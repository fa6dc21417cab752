/*
 * Re-simulates a recorded run and reports how closely it follows the recording. The order matters:
 * read() decodes the file, prepareStore() fills the settings before a world is built on them,
 * begin() restores the starting state and loads the level, and play() ticks the loop through the
 * recorded frames. During a tick the two hooks fetch the frame at the shared index frame_ and feed
 * its axes and button into the live level. Afterwards the poses and the state hashes of both runs
 * are compared.
 */
#include "app/replay_run.h"

#include <cstdio>

#include "core/BrioButton.h"
#include "engine/files/file_io.h"
#include "core/SaveKeys.h"
#include "platform/scene.h"
#include "platform/scenes.h"
#include "platform/text.h"
#include "riding/BikeUpgrades.h"
#include "riding/InputController.h"
#include "replay/RunRecorder.h"
#include "replay/RunStateHash.h"

namespace brio {

namespace {
// Well above the file's millimetre rounding, well below anything a player would see.
constexpr float kPartingMetres = 0.01f;
}  // namespace

std::optional<Replay> ReplayRun::read(const std::string& path, std::string& error) {
  std::string bytes;
  if (!files::readRegularFile(path, files::kLargestReplay, bytes, error)) {
    error = "replay " + error;
    return std::nullopt;
  }
  DecodedReplay decoded = decodeReplay(bytes, "replay " + path);
  if (!decoded.replay) error = decoded.error;
  return std::move(decoded.replay);
}

void ReplayRun::prepareStore(Settings& store, const Replay& replay) {
  SaveKeys::PlayerIndex.write(store, replay.run.bikeIndex);
  // Steps pair up with kBikeUpgrades by position, and the loop ends with the shorter list: a
  // replay holding fewer or more entries than there are upgrades overruns neither.
  for (size_t i = 0; i < replay.run.upgrades.size() && i < kBikeUpgrades.size(); ++i) {
    SaveKeys::upgradeSteps(kBikeUpgrades[i].item).write(store, replay.run.upgrades[i]);
  }
}

// The world is given a pointer to this object, which the destructor takes out again, so the world
// must outlive it.
ReplayRun::ReplayRun(EngineWorld& world, Replay replay) : world_(world), replay_(std::move(replay)) { world_.addSystem(this); }

ReplayRun::~ReplayRun() { world_.removeSystem(this); }

bool ReplayRun::begin(std::string& error) {
  const std::string& level = replay_.run.level;
  if (world_.scenes().buildIndexOf(level) < 0) {
    error = "the replay's level \"" + text::printable(level) + "\" is not in the build list";
    return false;
  }
  const SceneStart& s = replay_.start;
  // Clocks and random state are set before the load, so whatever the level does while loading
  // already starts from the recorded values.
  world_.time().restartAt(s.gameTime, s.stepTime, s.realTime);
  world_.random().setState(s.random);
  if (!world_.scenes().load(level)) {
    error = "the replay's level \"" + text::printable(level) + "\" could not be loaded (see the error above)";
    return false;
  }
  world_.scenes().update();
  if (RunRecorder* recorder = RunRecorder::instance.get()) recorder->keepRun = false;
  return true;
}

void ReplayRun::beforePhysicsSteps() {
  const RunInput* in = current();
  InputController* input = InputController::Static.get();
  if (!in || !input) return;
  input->VerticalAxis = in->vertical;
  input->horizontalAxis = in->horizontal;
}

void ReplayRun::deliverUiEvents() {
  const RunInput* in = current();
  if (!in || in->button.empty()) return;
  for (const auto& o : world_.scenes().active().objects()) {
    // Only the first live, active object of that name is pressed; the return keeps a namesake from
    // being pressed in the same frame.
    if (o->destroyed() || !o->activeInHierarchy() || o->name() != in->button) continue;
    pressAsAFinger(*o);
    return;
  }
}

std::string ReplayRun::play(FrameLoop& loop) {
  const RunRecord& run = replay_.run;
  // The counter is the member that current() reads, so the hooks see the very frame being ticked.
  for (frame_ = 0; frame_ < run.inputs.size(); ++frame_) {
    const RunInput& in = run.inputs[frame_];
    world_.time().setTimeScale(in.timeScale);
    loop.replayTick(in.frameSeconds, in.steps, in.stepSkip);
    if (RunRecorder::instance && RunRecorder::instance->ended()) break;
  }
  char line[200];
  std::string out = "replay: " + run.level + ", " + text::fromInt(static_cast<int64_t>(run.inputs.size())) + " frames, ";
  if (run.finished()) {
    std::snprintf(line, sizeof line, "finished in %.2f s\n", run.finishTime);
    out += line;
  } else {
    out += "ended without finishing\n";
  }
  const RunRecorder* recorder = RunRecorder::instance.get();
  float off = 0;
  const float parted = recorder ? partingTime(run, recorder->record(), kPartingMetres, &off) : 0;
  if (parted < 0) {
    out += "re-simulation: follows the recorded poses to the end\n";
  } else {
    std::snprintf(line, sizeof line,
                  "re-simulation: parts from the recorded poses at %.2f s (%.3f m off); playback falls back to the recorded "
                  "poses from there\n",
                  parted, off);
    out += line;
  }
  const bool ended = recorder && recorder->ended();
  // A run that ended is judged by the hash its recorder kept; otherwise the world is hashed as the
  // last tick left it.
  const uint64_t replayed = ended ? recorder->ended()->endHash : runStateHash(world_);
  out += "recorded run ended with state hash " + hashText(replay_.endHash) + "\n";
  out += "re-simulated run " + std::string(ended ? "ended" : "did not end; its last frame has") + " state hash " +
         hashText(replayed) + (replayed == replay_.endHash ? " (the same)\n" : " (different)\n");
  return out;
}

// Checks the recorded poses in order and returns the time of the first one too far off. With a
// tolerance of 0.01, a pose 0.004 m off passes, while one 0.012 m off at 2.5 s gives 2.5 and sets
// the distance to 0.012.
float partingTime(const RunRecord& recorded, const RunRecord& replayed, float tolerance, float* distance) {
  if (replayed.poses.empty()) return recorded.poses.empty() ? -1 : recorded.poses.front().time;
  for (const RunPose& p : recorded.poses) {
    // A re-simulation that stopped earlier counts as parted here, and the distance is left as the
    // caller set it.
    if (p.time > replayed.duration()) return p.time;
    const Vec3 at = replayed.poseAt(p.time).parts[RunRecord::kBody].position;
    const float off = (at - p.parts[RunRecord::kBody].position).length();
    if (off > tolerance) {
      if (distance) *distance = off;
      return p.time;
    }
  }
  return -1;
}

}  // namespace brio
