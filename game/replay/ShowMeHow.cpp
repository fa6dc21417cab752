#include "replay/ShowMeHow.h"

#include <algorithm>
#include <cmath>

#include "core/PracticeRun.h"
#include "core/Show.h"
#include "hud/INGameUI.h"
#include "platform/log.h"
#include "platform/scenes.h"
#include "platform/storage.h"
#include "platform/world.h"
#include "riding/CameraController.h"
#include "replay/PracticeMode.h"
#include "replay/ReplayStore.h"
#include "riding/bikeController.h"

namespace brio {

namespace {
// A pale gold cast, apart from the blue of the best-run ghost.
constexpr Color kWash{1, 0.9f, 0.55f};
constexpr float kAlpha = 0.6f;
constexpr float kDepth = 1.6f;
}  // namespace

void ShowMeHow::describe(Describe<ShowMeHow>& d) {
  d.base<Brio>()
      .field("Banner", &ShowMeHow::Banner)
      .field("PlayButton", &ShowMeHow::PlayButton)
      .field("CrashOffer", &ShowMeHow::CrashOffer)
      .field("Accelerate", &ShowMeHow::Accelerate)
      .field("Brake", &ShowMeHow::Brake)
      .field("LeanBack", &ShowMeHow::LeanBack)
      .field("LeanForward", &ShowMeHow::LeanForward)
      .field("lit", &ShowMeHow::lit)
      .method("Play", &ShowMeHow::Play)
      .method("PlayCrash", &ShowMeHow::PlayCrash)
      .method("Stop", &ShowMeHow::Stop);
}

void ShowMeHow::onCreate() { instance = Ref<ShowMeHow>(this); }

namespace {
// The first pose of `run` at or past `x` along the course; null when the run never got there.
const RunPose* reaching(const RunRecord& run, float x) {
  for (const RunPose& p : run.poses) {
    if (!p.parts.empty() && p.parts[RunRecord::kBody].position.x >= x) return &p;
  }
  return nullptr;
}
}  // namespace

void ShowMeHow::onStart() {
  if (!PracticeRun::on) return;
  brio::show(PlayButton, loadRun());
}

// The player's best run of the level, or else its shipped one; read once, when first needed.
bool ShowMeHow::loadRun() {
  if (loaded_) return run_.has_value();
  loaded_ = true;
  const std::string level = world().scenes().activeName();
  run_ = ReplayStore::best(world().storage(), level);
  source_ = run_ ? "best" : "";
  if (!run_) {
    std::string bytes, error;
    if (world().contentFiles().read(demoName(level), bytes, error)) {
      DecodedReplay demo = decodeReplay(bytes, demoName(level));
      if (demo.replay) {
        run_ = std::move(demo.replay);
        source_ = "demo";
      } else {
        log::error("ShowMeHow: " + demo.error);
      }
    }
  }
  return run_.has_value();
}

bool ShowMeHow::secondCrashAtOnePlace(const std::vector<bikeController::Throw>& throws) {
  if (throws.size() < 2) return false;
  const float x = throws.back().x;
  return std::any_of(throws.begin(), throws.end() - 1,
                     [x](const bikeController::Throw& t) { return std::fabs(t.x - x) <= kSamePlace; });
}

// The offer stands while the revive offer does, after a second crash at one place that the run
// to show goes past.
bool ShowMeHow::crashOffered() {
  const bikeController* bike = bikeController::instance.get();
  const INGameUI* hud = INGameUI::Static.get();
  if (PracticeRun::on || !hud || !hud->offering() || !bike || bike->riderAboard() ||
      !secondCrashAtOnePlace(bike->throws())) {
    return false;
  }
  return loadRun() && reaching(run_->run, bike->throws().back().x);
}

void ShowMeHow::Play() {
  PracticeMode* practice = PracticeMode::instance.get();
  bikeController* bike = bikeController::instance.get();
  if (!PracticeRun::on || playing_ || !run_ || !practice || !practice->latestSpot() || !bike || !bike->enabled()) return;
  spot_ = *practice->latestSpot();
  const RunPose* start = reaching(run_->run, spot_.body.pose.position.x);
  if (!start) return;  // the marker lies past where that run went
  // The bike waits at the spot while the ghost rides.
  practice->rewindTo(spot_);
  begin(start->time);
}

void ShowMeHow::PlayCrash() {
  if (playing_ || !crashOffered()) return;
  bikeController* bike = bikeController::instance.get();
  const float there = reaching(run_->run, bike->throws().back().x)->time;
  crash_ = true;
  if (bike->camScript) {
    follow_ = bike->camScript->followPlayer;
    bike->camScript->followPlayer = followplayerState::Follow;  // a fall stops the camera
  }
  INGameUI::Static->setOfferAside(true);
  begin(std::max(0.0f, there - kLeadIn));
}

void ShowMeHow::begin(float from) {
  bikeController* bike = bikeController::instance.get();
  const RunRecord& run = run_->run;
  if (!puppet_) {
    const SceneObject* look = BikePuppet::bikeFor(run.bikeIndex);
    if (!look) look = &bike->object();
    puppet_ = std::make_unique<BikePuppet>(object().scene(), *look, "ShowMeHowGhost",
                                           BikePuppet::Look{kAlpha, kWash, 0.5f, Vec3(0, 0, kDepth)});
  }
  time_ = from;
  end_ = std::min(run.duration(), time_ + kSeconds);
  Time& clock = world().time();
  timeScale_ = clock.timeScale();
  clock.setTimeScale(0);
  const Ref<Image> pads[] = {Accelerate, Brake, LeanBack, LeanForward};
  for (size_t i = 0; i < 4; ++i) colors_[i] = pads[i] ? pads[i]->color : Color{};
  playing_ = true;
  puppet_->setVisible(true);
  if (bike->camScript && puppet_->camTarget()) bike->camScript->target = Ref<Transform>(puppet_->camTarget());
  brio::show(Banner, true);
  show();
}

void ShowMeHow::light(int vertical, int horizontal) {
  litVertical_ = vertical;
  litHorizontal_ = horizontal;
  const Ref<Image> pads[] = {Accelerate, Brake, LeanBack, LeanForward};
  const bool on[] = {vertical > 0, vertical < 0, horizontal < 0, horizontal > 0};
  for (size_t i = 0; i < 4; ++i) {
    if (pads[i]) pads[i]->color = on[i] ? lit : colors_[i];
  }
}

void ShowMeHow::onFrame() {
  const Input& in = world().input();
  if (!playing_) {
    const bool offered = crashOffered();
    brio::show(CrashOffer, offered);
    if (in.keyDown(Key::N)) PracticeRun::on ? Play() : PlayCrash();
    return;
  }
  // The back key is the pause button's, which ends the show too.
  if (in.keyDown(Key::Space) || in.keyDown(Key::N)) {
    Stop();
    return;
  }
  time_ += world().time().unscaledDeltaTime();
  if (time_ >= end_) {
    Stop();
    return;
  }
  show();
}

void ShowMeHow::show() {
  const RunRecord& run = run_->run;
  puppet_->show(run.poseAt(time_));
  const RunInput* input = run.inputAt(time_);
  light(input ? input->vertical : 0, input ? input->horizontal : 0);
  bikeController* bike = bikeController::instance.get();
  // The rig's height follows at once: with the world held still the camera's own easing stands.
  if (bike && bike->camScript && puppet_->camTarget()) {
    bike->camScript->followY = puppet_->camTarget()->position().y + bike->camScript->offset.y;
  }
}

void ShowMeHow::Stop() {
  if (!playing_) return;
  const bool crash = crash_;
  finish();
  // Handed back where the ghost set off, exactly; or the revive offer, as it was.
  if (crash) return;
  if (PracticeMode* practice = PracticeMode::instance.get()) practice->rewindTo(spot_);
}

void ShowMeHow::finish() {
  playing_ = false;
  light(0, 0);
  if (puppet_) puppet_->setVisible(false);
  if (bikeController* bike = bikeController::instance.get(); bike && bike->camScript) {
    bike->camScript->target = bike->camTarget;
    if (bike->camTarget) bike->camScript->followY = bike->camTarget->position().y + bike->camScript->offset.y;
  }
  brio::show(Banner, false);
  world().time().setTimeScale(timeScale_);
  if (crash_) {
    crash_ = false;
    if (bikeController* bike = bikeController::instance.get(); bike && bike->camScript) bike->camScript->followPlayer = follow_;
    if (INGameUI* hud = INGameUI::Static.get()) hud->setOfferAside(false);
  }
}

void ShowMeHow::OnButtonClick(const Sender& obj, const EventArgs&) {
  const std::string id = obj.toText();
  if (id == "ShowMeHow") playing_ ? Stop() : Play();
  if (id == "ShowMeHowCrash") PlayCrash();
  // The pause menu's resume would set the world going under the ghost.
  if (id == "Pause" && playing_) {
    timeScale_ = 0;  // it stays paused under the menu, whichever heard the button first
    Stop();
  }
}

void ShowMeHow::onDeactivate() {
  Brio::onDeactivate();
  if (playing_) finish();
}

}  // namespace brio
