/*
 * Rides one level in a world of its own and sums up the run, and picks the levels out of a build
 * list. ride writes the bike and its upgrades to an in-memory save before the level loads, surveys
 * the course, then drives tick by tick until an event ends the run or a limit is passed. After
 * that it loads the level again for three riders who just hold the keys. Bike, input and race time
 * are reached through process-wide statics, so rides in one process must follow one another.
 */
#include "ride.h"

#include <algorithm>

#include "app/backends.h"
#include "app/register.h"
#include "core/BrioEvents.h"
#include "engine/runtime/engine_world.h"
#include "engine/runtime/frame_loop.h"
#include "engine/settings/open_settings.h"
#include "hud/INGameUI.h"
#include "core/LevelName.h"
#include "core/SaveKeys.h"
#include "riding/BikeUpgrades.h"
#include "platform/describe.h"
#include "platform/log.h"
#include "platform/scenes.h"
#include "platform/text.h"
#include "progress/LevelStars.h"
#include "autorider/AutoRider.h"
#include "riding/InputController.h"
#include "core/BikeOwnership.h"
#include "riding/bikeController.h"

namespace brio::levels {

namespace {
constexpr int kFps = 50;
// Progress along the track shorter than this does not count against being stuck.
constexpr float kProgress = 0.5f;

// The end of the run, as the bus tells it.
class RunEnd {
 public:
  // The bus is given this object's address, so the destructor has to take both handlers off again,
  // and copying is barred because a copy would not be subscribed. The flags are set and not
  // cleared: each run needs a new RunEnd.
  RunEnd() {
    BrioEvents::OnGameComplete.subscribe(this, &RunEnd::completed);
    BrioEvents::OnGameEnd.subscribe(this, &RunEnd::ended);
  }
  ~RunEnd() {
    BrioEvents::OnGameComplete.unsubscribe(this, &RunEnd::completed);
    BrioEvents::OnGameEnd.unsubscribe(this, &RunEnd::ended);
  }
  RunEnd(const RunEnd&) = delete;
  RunEnd& operator=(const RunEnd&) = delete;
  bool finished = false, lost = false;

 private:
  void completed(const Sender&, const EventArgs&) { finished = true; }
  void ended(const Sender&, const EventArgs&) { lost = true; }
};

// Joins the log's lines into one for the report: "a\n\nb" gives "a; b". A last line without a line
// break is taken up to the end of the text.
std::string errorsIn(const std::string& log) {
  std::string out;
  size_t from = 0;
  while (from < log.size()) {
    size_t end = log.find('\n', from);
    if (end == std::string::npos) end = log.size();
    std::string line = log.substr(from, end - from);
    if (!line.empty()) out += (out.empty() ? "" : "; ") + line;
    from = end + 1;
  }
  return out.empty() ? "the scene did not load" : out;
}

std::string at(float x) { return "x " + text::fromInt(static_cast<int64_t>(x)) + " m"; }

// Seconds a held-keys rider goes on after its rider is thrown: the wreck would cross a finish
// close ahead by then.
constexpr double kAfterTheThrow = 6, kHeldSeconds = 90;

struct HeldRun {
  bool finished = false, thrown = false;
};

// The level loaded afresh and ridden with full throttle and `lean` held from the start.
HeldRun holdTheKeys(EngineWorld& world, FrameLoop& loop, const std::string& level, float lean) {
  HeldRun h;
  if (!world.scenes().load(level)) return h;
  loop.tick(1.0f / kFps);
  // Made after the tick that switches levels, so events raised during the switch do not end this
  // run.
  RunEnd end;
  const double started = world.time().sceneTime();
  double thrownAt = -1;
  while (!end.finished && !end.lost) {
    const double now = world.time().sceneTime();
    // A negative thrownAt means not thrown yet. A rider thrown at 10 s goes on until just past 16
    // s, unless the run ends or the 90 s are over first.
    if (now - started > kHeldSeconds || (thrownAt >= 0 && now - thrownAt > kAfterTheThrow)) break;
    bikeController* bike = bikeController::instance.get();
    InputController* input = InputController::Static.get();
    if (bike && input) {
      // The keys are pressed anew on each tick, as soon as both the bike and the input exist. A
      // lean of 0 presses neither lean key.
      input->OnUpwardKeyPress();
      if (lean < 0) input->OnBackWardKeyPress();
      else if (lean > 0) input->OnForwardKeyPress();
      if (!bike->canDetectFall && thrownAt < 0) {
        thrownAt = now;
        h.thrown = true;
      }
    }
    loop.tick(1.0f / kFps);
  }
  h.finished = end.finished;
  return h;
}
}  // namespace

std::vector<std::string> levelsOf(const std::vector<std::string>& buildList) {
  std::vector<std::string> out;
  for (const std::string& name : buildList) {
    std::string prefix;
    int32_t number = 0;
    // Entries that do not parse as a level name are left out; the prefix and number themselves are
    // not used here.
    if (parseLevelName(name, prefix, number)) out.push_back(name);
  }
  return out;
}

std::vector<std::string> buildListOf(const std::string& contentDir) {
  EngineWorld world(makeMemorySettings(), contentDir);
  return world.scenes().buildList();
}

Ride ride(const std::string& contentDir, const std::string& level, const RideLimits& limits, const Rider& who) {
  Ride r;
  r.level = level;
  r.rider = who.name;
  r.bike = who.bike;
  registerAllTypes(Registry::instance());
  EngineWorld world(makeMemorySettings(), contentDir);
  // The spawner rides only a bike that is bought.
  BikeOwnership::markOwned(world.settings(), who.bike);
  SaveKeys::PlayerIndex.write(world.settings(), who.bike);
  SaveKeys::upgradeSteps(kEngineUpgrade.item).write(world.settings(), who.engine);
  SaveKeys::upgradeSteps(kTyresUpgrade.item).write(world.settings(), who.tyres);
  SaveKeys::upgradeSteps(kSuspensionUpgrade.item).write(world.settings(), who.suspension);
  // A level on the build list without a written scene is work to come, not a failure. A name that
  // is not on the list goes on to the load below.
  if (world.scenes().buildIndexOf(level) >= 0 && !world.scenes().isWritten(level)) {
    r.outcome = Ride::Outcome::NotBuilt;
    r.problem = "not built";
    return r;
  }
  BackendProfile profile;
  profile.contentDir = contentDir;
  profile.soundsDir = contentDir + "/sounds";
  Backends backends(world, profile);
  FrameLoop loop(world);
  {
    log::Capture capture;
    if (!world.scenes().load(level)) {
      r.outcome = Ride::Outcome::LoadFailed;
      r.problem = errorsIn(capture.errors());
      return r;
    }
    loop.tick(1.0f / kFps);  // the switch to the level
  }
  Scene& scene = world.scenes().active();
  r.survey = survey(scene);
  if (const LevelStars* stars = scene.findObjectOfType<LevelStars>()) {
    r.hasStars = true;
    r.threeStars = stars->ThreeStars;
    r.twoStars = stars->TwoStars;
    r.oneStar = stars->OneStar;
  }

  RunEnd end;
  AutoRider rider(who.style);
  const double started = world.time().sceneTime();
  double lastProgress = started;
  // Far below any course, so the first position seen counts as progress.
  float furthest = -1e9f;
  while (!end.finished && !end.lost) {
    const double now = world.time().sceneTime();
    bikeController* bike = bikeController::instance.get();
    InputController* input = InputController::Static.get();
    if (bike && input) {
      const float x = bike->transform().position().x;
      // Measured from the furthest point, not the last position, so rocking to and fro counts as
      // being stuck. From 10 m, 10.4 does not restart the clock and 10.6 does.
      if (x > furthest + kProgress) {
        furthest = x;
        lastProgress = now;
      }
      // Thrown off, the rider waits for the revive, not for the bike to get anywhere; revived,
      // the way from the checkpoint back to where the crash was is progress again.
      if (!bike->canDetectFall) lastProgress = now;
      // A count that rises across drive means the revive came in this tick. x was read before it,
      // so the position is read again.
      const int respawns = rider.respawns();
      rider.drive(*bike, *input);
      if (rider.respawns() > respawns) {
        furthest = bike->transform().position().x;
        lastProgress = now;
      }
      // x is where the bike was before drive counted the crash.
      if (static_cast<size_t>(rider.crashes()) > r.crashedAt.size()) r.crashedAt.push_back(x);
    }
    // Both limits are tested outside the block above, so a level where no bike appears still ends.
    // They count scene time, not the wall clock.
    if (now - started > limits.seconds) {
      r.problem = "still riding after " + text::fromInt(static_cast<int64_t>(limits.seconds)) + " s, at " + at(furthest);
      break;
    }
    if (now - lastProgress > limits.stuckSeconds) {
      r.problem = bike ? "got no further than " + at(furthest) : "no bike spawned";
      break;
    }
    loop.tick(1.0f / kFps);
  }
  r.crashes = rider.crashes();
  r.respawns = rider.respawns();
  surveyFinish(r.survey, scene);

  // Finishing is tested first and wins if both events came. The time is then the game's own race
  // time; otherwise it is the scene time up to the stop.
  if (end.finished) {
    r.outcome = Ride::Outcome::Finished;
    r.time = INGameUI::currentRaceTime;
  } else {
    r.time = static_cast<float>(world.time().sceneTime() - started);
    if (end.lost) r.problem = "the run was lost after " + text::fromInt(r.respawns) + " respawns, the last crash at " + at(furthest);
  }
  // `end` is still subscribed and hears these runs as well, so its flags have to be read before
  // this loop.
  for (float lean : {-1.0f, 0.0f, 1.0f}) {
    const HeldRun h = holdTheKeys(world, loop, level, lean);
    r.heldKeysFinished += h.finished;
    r.heldKeysFinishedThrown = r.heldKeysFinishedThrown || (h.finished && h.thrown);
  }
  return r;
}

}  // namespace brio::levels
