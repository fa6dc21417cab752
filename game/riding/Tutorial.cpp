/*
 * Gets a run going from the tutorial panel. onStart decides from the saved count whether to show
 * the instructions, adds this start to the count and raises OnGameStart; the panel hears that
 * event itself and answers by showing the HUD and switching itself off. While the panel stays
 * active, onFrame counts taps towards the same event.
 */
#include "riding/Tutorial.h"

#include "core/Extensions.h"
#include "core/PracticeRun.h"
#include "core/Show.h"
#include "platform/log.h"
#include "platform/world.h"
#include "core/SaveKeys.h"

namespace brio {

namespace {
constexpr int32_t kStartsWithInstructions = 5;
constexpr float kTapsToStart = 6;
}  // namespace

void Tutorial::describe(Describe<Tutorial>& d) {
  d.base<Brio>()
      .field("HudMenu", &Tutorial::HudMenu)
      .field("TutorialContainer", &Tutorial::TutorialContainer)
      .field("rotateSpeed", &Tutorial::rotateSpeed)
      .field("rotationBounds", &Tutorial::rotationBounds)
      .field("progressFill", &Tutorial::progressFill)
      .field("fillSpeed", &Tutorial::fillSpeed)
      .field("tapCount", &Tutorial::tapCount)
      .method("Check", &Tutorial::Check)
      .method("StartGame", &Tutorial::StartGame);
}

void Tutorial::onCreate() { GameRestart = false; }

// Only the start event: the base behaviour's button and sound hooks are not wanted here.
void Tutorial::onActivate() { BrioEvents::OnGameStart.subscribe(this, &Tutorial::OnGameStart); }

void Tutorial::onDeactivate() { BrioEvents::OnGameStart.unsubscribe(this, &Tutorial::OnGameStart); }

void Tutorial::onStart() {
  // Read before Check adds this start, so saved counts 0 to 4 show the instructions.
  if (SaveKeys::AlreadyShownCount.read(world().settings()) < kStartsWithInstructions) {
    show(TutorialContainer, true);
  } else {
    BrioEvents::OnGameStart.raise(Sender{}, EventArgs{});
  }
  Check();
  BrioEvents::OnGameStart.raise(Sender{}, EventArgs{});
  log::info("done");
}

void Tutorial::onFrame() {
  if (world().input().pointerDown()) tapCount += 1;
  if (tapCount > kTapsToStart) BrioEvents::OnGameStart.raise(Sender{}, EventArgs{});
  // The fill follows the taps: 3 of 6 gives 0.5.
  if (progressFill) progressFill->fillAmount = Extensions::Remap(tapCount, 0, kTapsToStart, 0, 1, false);
}

void Tutorial::OnGameStart(const Sender&, const EventArgs&) {
  // Clears the restart flag again, as onCreate does.
  GameRestart = false;
  show(HudMenu, true);
  object().setActive(false);
}

void Tutorial::Check() {
  // Practice runs leave the saved count alone, so they do not use up the starts that show
  // instructions.
  if (PracticeRun::on) return;
  Settings& store = world().settings();
  SaveKeys::AlreadyShownCount.add(store, 1);
}

}  // namespace brio
