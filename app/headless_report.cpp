/*
 * Counts named events while a world runs and writes the world's closing state as text. An
 * EventTally must exist before the events it should count, since it listens from its construction
 * to its destruction. The report then reads its counts together with the clock, the active scene,
 * the bike and the run recorder.
 */
#include "app/headless_report.h"

#include <cstdio>

#include "platform/event.h"
#include "platform/scene.h"
#include "platform/scenes.h"
#include "platform/text.h"
#include "replay/RunRecorder.h"
#include "replay/RunStateHash.h"
#include "riding/bikeController.h"

namespace brio {

EventTally::EventTally() {
  // The callback holds `this`, so the tally cannot be copied and its destructor has to take the
  // callback out again.
  detail::setRaiseObserver([this](std::string_view name, const Sender*) {
    // A linear search keeps first-raise order: raises A, B, A give A 2, then B 1.
    for (auto& [n, count] : counts_) {
      if (n == name) {
        ++count;
        return;
      }
    }
    counts_.emplace_back(std::string(name), 1);
  });
}

EventTally::~EventTally() { detail::setRaiseObserver({}); }

namespace {
std::string vec(Vec3 v) {
  char buf[96];
  // A text too long for the buffer is cut off, still with its terminator.
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return buf;
}
}  // namespace

std::string headlessReport(World& world, const EventTally& events) {
  Time& t = world.time();
  Scene& scene = world.scenes().active();
  std::string out;
  out += "scene: " + scene.name() + " (build index " + text::fromInt(scene.buildIndex()) + ")\n";
  char line[160];
  std::snprintf(line, sizeof line, "frames: %lld, physics steps: %lld, game time: %.2f s, real time: %.2f s\n",
                static_cast<long long>(t.frameCount()), static_cast<long long>(t.physicsStepCount()), t.time(),
                t.realTime());
  out += line;
  out += "time scale: " + text::fromFloat(t.timeScale()) + "\n";
  out += "events raised:";
  if (events.counts().empty()) out += " none";
  out += "\n";
  for (const auto& [name, count] : events.counts()) out += "  " + name + " x" + text::fromInt(count) + "\n";
  size_t active = 0;
  for (const auto& o : scene.objects()) active += o->activeInHierarchy() ? 1 : 0;
  out += "objects: " + text::fromInt(static_cast<int64_t>(scene.objects().size())) + " (" +
         text::fromInt(static_cast<int64_t>(active)) + " active)\n";
  if (SceneObject* player = scene.findWithTag("Player")) {
    out += "bike: \"" + player->name() + "\" at " + vec(player->transform().position()) + "\n";
    if (const bikeController* bike = player->get<bikeController>()) {
      // Inside this loop `t` is the throw and hides the clock of the same name.
      for (const bikeController::Throw& t : bike->throws()) {
        std::snprintf(line, sizeof line, "%s at %.2f s, x %.1f: ", t.fall ? "fall" : "crash", t.time, t.x);
        out += line + t.tag + " \"" + t.name + "\"\n";
      }
    }
  }
  // This hashes the world as it is now; the run's own end hash below can differ if frames ran on
  // after the end.
  out += "state hash: " + hashText(runStateHash(world)) + "\n";
  if (const RunRecorder* recorder = RunRecorder::instance.get(); recorder && recorder->ended()) {
    const Replay& run = *recorder->ended();
    out += "run ended (" + recorder->endedHow() + ") with state hash " + hashText(run.endHash) + "\n";
  }
  return out;
}

}  // namespace brio
