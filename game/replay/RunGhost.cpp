/*
 * Sets the stored best run of a level against the one being ridden. Start-up loads that run and
 * builds a puppet of its bike; each frame then reads the recorder's clock, poses the puppet at the
 * same run time and compares newly recorded checkpoint and finish times with the stored ones. The
 * on/off setting gates both the puppet and new splits, while the label's expiry is checked either
 * way.
 */
#include "replay/RunGhost.h"

#include <cstdio>

#include "core/PracticeRun.h"
#include "core/SaveKeys.h"
#include "platform/scenes.h"
#include "platform/world.h"
#include "replay/ReplayStore.h"
#include "replay/RunRecorder.h"
#include "riding/bikeController.h"

namespace brio {

namespace {
constexpr Color kAhead{0.45f, 1, 0.45f, 1};
constexpr Color kBehind{1, 0.45f, 0.4f, 1};
// A pale blue cast, so it reads as a ghost over any track.
constexpr Color kWash{0.62f, 0.82f, 1};
constexpr float kWashAmount = 0.45f;
// The ghost stays at the finish a little, then goes.
constexpr float kLingerSeconds = 1.5f;

// The HUD's label of this name (or the label inside a button of this name), shown or not.
Ref<Text> textNamed(Scene& scene, std::string_view name) {
  for (const auto& o : scene.objects()) {
    if (!o->destroyed() && o->name() == name) return Ref<Text>(o->getInChildren<Text>(true));
  }
  return {};
}
}  // namespace

void RunGhost::describe(Describe<RunGhost>& d) { d.base<Brio>(); }

std::string RunGhost::splitText(float seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%+.2f", seconds);
  return buf;
}

void RunGhost::onStart() {
  Scene& scene = object().scene();
  // The setting holds "hidden", so 0 means the ghost is on; OnButtonClick writes it the same way
  // round.
  on_ = SaveKeys::ghostHidden.read(world().settings()) == 0;
  split_ = textNamed(scene, "GhostSplit");
  switchCaption_ = textNamed(scene, "GhostSwitch");
  // Set before the early returns below, so the switch reads correctly even where no ghost is
  // loaded.
  caption();
  // Rewinds make a practice run's clock no match for a run's.
  if (PracticeRun::on) return;
  best_ = ReplayStore::best(world().storage(), world().scenes().activeName());
  if (!best_) return;
  const SceneObject* bike = BikePuppet::bikeFor(best_->run.bikeIndex);
  // best_ stays set here, so the splits still show without a puppet.
  if (!bike) return;
  puppet_ = std::make_unique<BikePuppet>(scene, *bike, "Ghost", BikePuppet::Look{kAlpha, kWash, kWashAmount, Vec3(0, 0, kDepth)});
  puppet_->setVisible(false);
}

void RunGhost::onFrame() {
  const RunRecorder* recorder = RunRecorder::instance.get();
  if (!recorder) return;
  const float now = recorder->runTime();
  if (puppet_) {
    // A puppet exists only once best_ is set, so best_ needs no check here. poseAt holds the last
    // sample past the end: a 40 s run leaves its ghost standing until 41.5 s.
    const bool shown = on_ && !suspended_ && now <= best_->run.duration() + kLingerSeconds;
    puppet_->setVisible(shown);
    if (shown) puppet_->show(best_->run.poseAt(now));
  }
  if (best_ && on_) {
    const RunRecord& mine = recorder->record();
    // splits_ counts the player's checkpoints already handled, matched to the best run's by index.
    // One beyond the best run's list is counted but shows nothing.
    for (; splits_ < mine.checkpoints.size(); ++splits_) {
      if (splits_ < best_->run.checkpoints.size()) showSplit(mine.checkpoints[splits_], best_->run.checkpoints[splits_]);
    }
    if (!finishShown_ && mine.finished() && best_->run.finished()) {
      finishShown_ = true;
      showSplit(mine.finishTime, best_->run.finishTime);
    }
  }
  if (split_ && splitUntil_ >= 0 && now > splitUntil_) {
    split_->object().setActive(false);
    splitUntil_ = -1;
  }
}

void RunGhost::showSplit(float player, float best) {
  if (!split_) return;
  // A player time of 30.50 against 31.74 gives "-1.24" in the ahead colour; a tie counts as ahead.
  const float diff = player - best;
  split_->text = splitText(diff);
  split_->color = diff <= 0 ? kAhead : kBehind;
  split_->object().setActive(true);
  // onFrame calls this after its own recorder check, so the instance is used here without another.
  splitUntil_ = RunRecorder::instance->runTime() + kSplitSeconds;
}

void RunGhost::caption() {
  if (switchCaption_) switchCaption_->text = on_ ? "Ghost: on" : "Ghost: off";
}

void RunGhost::OnButtonClick(const Sender& obj, const EventArgs&) {
  if (obj.toText() != "GhostSwitch") return;
  on_ = !on_;
  SaveKeys::ghostHidden.write(world().settings(), on_ ? 0 : 1);
  caption();
  if (!on_ && split_) split_->object().setActive(false);
}

}  // namespace brio
