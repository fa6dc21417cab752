// Restarting AirportLevel_1 over and over in one process, through the HUD's own Restart button,
// with a little riding in between: memory stays flat and every bus has the subscribers it had
// after the first restart. BRIO_LONG=1 runs 10,000 restarts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/BrioButton.h"
#include "core/BrioEvents.h"
#include "fixture/long_run.h"
#include "fixture/riding_world.h"

namespace brio {
namespace {

constexpr int kShortRestarts = 300;
constexpr int kLongRestarts = 10'000;

// Resident memory of this process, in kilobytes.
long residentKb() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

std::vector<std::pair<const char*, size_t>> subscriberCounts() {
  std::vector<std::pair<const char*, size_t>> out;
  auto add = [&](const char* name, const BrioEvent& bus) { out.emplace_back(name, bus.subscriberCount()); };
  using E = BrioEvents;
  add("OnGameStart", E::OnGameStart), add("OnGameEnd", E::OnGameEnd), add("OnGamePause", E::OnGamePause);
  add("OnGameResume", E::OnGameResume), add("OnGameExit", E::OnGameExit), add("OnGameComplete", E::OnGameComplete);
  add("BrioActionCall", E::BrioActionCall), add("BrioTweenCall", E::BrioTweenCall);
  add("PlayMenuTween", E::PlayMenuTween), add("OnBackButtonPress", E::OnBackButtonPress);
  add("OnPlayerRespawn", E::OnPlayerRespawn), add("OnPlayerDead", E::OnPlayerDead);
  add("OnPlayerCoinPickup", E::OnPlayerCoinPickup), add("AddScore", E::AddScore), add("AddCoins", E::AddCoins);
  add("AddDistance", E::AddDistance), add("DecreaseHealth", E::DecreaseHealth), add("playSound", E::playSound);
  add("MuteSound", E::MuteSound), add("PlaySingleShotSound", E::PlaySingleShotSound);
  add("PlayLoopSound", E::PlayLoopSound), add("StopLoopSound", E::StopLoopSound), add("StartADs", E::StartADs);
  add("showAdd", E::showAdd), add("showVideo", E::showVideo), add("CheckIfVideoAvailable", E::CheckIfVideoAvailable);
  add("buttonDown", BrioButton::buttonDown), add("buttonUp", BrioButton::buttonUp);
  return out;
}

TEST(Soak, ThousandsOfRestartsKeepMemoryFlatAndTheBusesAsTheyWere) {
  const int restarts = test::longRun() ? kLongRestarts : kShortRestarts;
  const int window = restarts / 10;  // the first and the last tenth are compared
  test::RidingWorld w;
  ASSERT_TRUE(w.startRun());
  auto restart = [&] {
    BrioButton::buttonUp.raise(Sender("Restart"), EventArgs{});
    w.frames(10);
    BrioEvents::OnGameStart.raise(Sender(), EventArgs{});
    w.frames(10);  // a little of the ride
  };
  restart();
  // As the level stands a moment after a restart.
  const auto buses = subscriberCounts();
  const size_t objects = w.scene().objects().size();
  // What the test's own doubles keep (the log capture, the audio recorder's log, bounded but
  // large) is not the game's memory.
  log::setLevel(log::Level::Off);

  long firstSum = 0, lastSum = 0, start = 0, end = 0;
  for (int i = 0; i < restarts; ++i) {
    restart();
    w.audio().clear();
    long kb = residentKb();
    if (i == 0) start = kb;
    end = kb;
    if (i < window) firstSum += kb;
    if (i >= restarts - window) lastSum += kb;
    ASSERT_EQ(w.scene().name(), "AirportLevel_1") << "restart " << i;
    ASSERT_LT(w.world().time().sceneTime(), 0.5) << "restart " << i << " did not load the level again";
    ASSERT_EQ(w.scene().objects().size(), objects) << "restart " << i;
  }
  const long firstMean = firstSum / window, lastMean = lastSum / window;
  std::printf("soak: %d restarts; resident memory %ld kB after the first, %ld kB after the last; mean of the first %d "
              "%ld kB, of the last %d %ld kB\n",
              restarts, start, end, window, firstMean, window, lastMean);
  // Flat: the last tenth within 4 MB of the first tenth. The address sanitizer holds freed memory
  // in quarantine, so resident memory says nothing there (its leak checker does that job).
#ifndef __SANITIZE_ADDRESS__
  EXPECT_LE(lastMean, firstMean + 4096);
#endif
  const auto after = subscriberCounts();
  for (size_t i = 0; i < buses.size(); ++i) {
    EXPECT_EQ(after[i].second, buses[i].second) << after[i].first;
  }
}

}  // namespace
}  // namespace brio
