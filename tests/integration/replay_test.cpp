// A run of the real level by the automatic rider, kept as the game keeps it, then re-simulated
// by the real program with --replay: the same state hash at the end, and a different one (with
// the parting of the poses named) once a single frame of input is changed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fixture/auto_rider.h"
#include "fixture/child_process.h"
#include "fixture/files.h"
#include "fixture/riding_world.h"
#include "app/replay_run.h"
#include "core/SaveKeys.h"
#include "riding/BikeUpgrades.h"
#include "replay/ReplayStore.h"
#include "replay/RunGhost.h"
#include "replay/RunRecorder.h"
#include "replay/RunStateHash.h"

namespace brio {
namespace {

namespace fs = std::filesystem;

// Rides the level once for the whole suite and lets each test work on that one finished run: from
// the files the game wrote under dir_, or from the copy in ended_. Tests that need a changed run
// alter their own copy or write a new file, so the order of the tests does not matter.
class RecordedRide : public ::testing::Test {
 protected:
  // GoogleTest calls this once before the suite's first test, so the long ride is paid for once.
  // Pointing the profile's filesDir at dir_ makes the game write its replays where the tests look
  // for them. The process id in the folder name keeps two test processes running at once apart.
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("brio-replay-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    BackendProfile profile = test::headlessProfile(true);
    profile.filesDir = dir_.string();
    test::RidingWorld w(profile);
    ASSERT_TRUE(w.enterLevel());
    test::AutoRider rider;
    // The cap is 4500 frames, 90 seconds at 50 a second; a rider that gets stuck fails the
    // assertion below instead of looping for ever.
    for (int i = 0; i < 90 * 50 && !RunRecorder::instance->ended(); ++i) rider.ride(w);
    ASSERT_TRUE(RunRecorder::instance->ended());
    // Copied out because the world, and the recorder with it, goes away when this function
    // returns.
    ended_ = *RunRecorder::instance->ended();
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  static std::string best() { return (dir_ / "replays" / "AirportLevel_1.best").string(); }
  // Runs the program as a child process on the given file. Its data folder is a subfolder of dir_,
  // apart from the replays folder that the recording filled.
  static test::ChildResult replay(const std::string& path) {
    return test::runChild({BRIO_APP, "--replay", path, "--data-dir", (dir_ / "data").string(), "--log-level", "error"});
  }

  // Static because GoogleTest builds a new fixture object for each test, and only static members
  // carry the recorded ride across.
  static inline fs::path dir_;
  static inline Replay ended_;
};

TEST_F(RecordedRide, IsKeptAsTheLevelsLastAndBestRun) {
  ASSERT_TRUE(ended_.run.finished());
  for (const std::string& name : {best(), (dir_ / "replays" / "AirportLevel_1.last").string()}) {
    DecodedReplay kept = decodeReplay(test::readFile(name), name);
    ASSERT_TRUE(kept.replay) << kept.error;
    EXPECT_EQ(kept.replay->endHash, ended_.endHash);
    EXPECT_EQ(kept.replay->run.inputs.size(), ended_.run.inputs.size());
    // The finish time gets a small tolerance, while the end hash above must match exactly.
    EXPECT_NEAR(kept.replay->run.finishTime, ended_.run.finishTime, 1e-4f);
  }
  // No half-written file may be left beside the best run.
  EXPECT_FALSE(fs::exists(best() + ".partial"));
}

TEST_F(RecordedRide, ReplaysToTheSameStateHash) {
  test::ChildResult r = replay(best());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("recorded run ended with state hash " + hashText(ended_.endHash)), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("re-simulated run ended state hash " + hashText(ended_.endHash) + " (the same)"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("follows the recorded poses to the end"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("run ended (finished) with state hash " + hashText(ended_.endHash)), std::string::npos) << r.out;
}

TEST_F(RecordedRide, OneChangedFrameOfInputPartsFromThePosesAndEndsElsewhere) {
  Replay changed = ended_;
  // Brake for a second in the middle of the run.
  const size_t middle = changed.run.inputs.size() / 2;
  // Fifty inputs in a row are overwritten: in a run of 3000 they are 1500 to 1549. The run needs
  // at least 99 inputs for the range to stay inside the vector. The recorded poses and the end
  // hash are left as they were, which is what the re-simulation is compared with.
  for (size_t i = middle; i < middle + 50; ++i) changed.run.inputs[i].vertical = -1;
  const std::string path = (dir_ / "changed.replay").string();
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the child process opens it.
  std::ofstream(path, std::ios::binary) << encodeReplay(changed);
  test::ChildResult r = replay(path);
  // A run that ends differently still exits with 0; only the printed text tells the two outcomes
  // apart.
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("re-simulation: parts from the recorded poses at"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("(different)"), std::string::npos) << r.out;
}

// The recorded run had no ghost; ridden again with its own best run as the ghost beside it, it
// ends in the same state.
TEST_F(RecordedRide, TheGhostOfTheBestRunChangesNothingInTheRun) {
  test::RidingWorld w;
  std::string error;
  // The best run has to be in storage before the run begins, since the ghost is made from it.
  ASSERT_TRUE(w.world().storage().write(ReplayStore::bestName("AirportLevel_1"), encodeReplay(ended_), error)) << error;
  ReplayRun run(w.world(), ended_);
  ASSERT_TRUE(run.begin(error)) << error;
  const std::string said = run.play(w.loop());
  RunGhost* ghost = w.scene().findObjectOfType<RunGhost>();
  ASSERT_NE(ghost, nullptr);
  ASSERT_NE(ghost->puppet(), nullptr);
  EXPECT_TRUE(ghost->puppet()->visible());
  EXPECT_GT(ghost->puppet()->root()->transform().children().front()->position().x, 500) << "it rode to the finish too";
  ASSERT_TRUE(RunRecorder::instance->ended());
  // The recorder of this second ride computed its own hash, so equality shows that the ghost left
  // the simulated state alone.
  EXPECT_EQ(RunRecorder::instance->ended()->endHash, ended_.endHash);
  EXPECT_NE(said.find("(the same)"), std::string::npos) << said;
}

// A run left through the pause menu is kept as the level's last run (never its best), and its
// re-simulation makes the same presses (pause, then restart) and ends in the same state.
TEST(LeftRun, IsKeptAndReplaysItsButtonsToTheSameState) {
  // Declared outside the block so that it outlives the first world, which is gone before the
  // second one is built.
  Replay left;
  {
    test::RidingWorld w;
    ASSERT_TRUE(w.enterLevel());
    test::AutoRider rider;
    for (int i = 0; i < 3 * 50; ++i) rider.ride(w);
    ASSERT_TRUE(w.click("Pause"));
    w.frames(10);
    ASSERT_TRUE(w.click("Restart"));
    ASSERT_TRUE(RunRecorder::instance->ended());
    EXPECT_EQ(RunRecorder::instance->endedHow(), "left");
    left = *RunRecorder::instance->ended();
    EXPECT_FALSE(left.run.finished());
    EXPECT_TRUE(w.world().storage().exists(ReplayStore::lastName("AirportLevel_1")));
    EXPECT_FALSE(w.world().storage().exists(ReplayStore::bestName("AirportLevel_1")));
  }
  size_t presses = 0;
  // An input's button is empty on frames without a press, so this counts the presses.
  for (const RunInput& in : left.run.inputs) presses += in.button.empty() ? 0 : 1;
  EXPECT_EQ(presses, 2u) << "Pause and Restart";
  EXPECT_EQ(left.run.inputs.back().button, "Restart");

  test::RidingWorld again;
  ReplayRun run(again.world(), left);
  std::string error;
  ASSERT_TRUE(run.begin(error)) << error;
  const std::string said = run.play(again.loop());
  EXPECT_NE(said.find("re-simulated run ended state hash " + hashText(left.endHash) + " (the same)"), std::string::npos) << said;
}

// Frames that wander in length, and two that are too slow for all their steps (a window's first
// frame after a load is one), replay to the same state: each frame keeps its steps and what the
// step clock dropped.
TEST(HitchedRun, ReplaysToTheSameStateHash) {
  Replay hitched;
  {
    test::RidingWorld w;
    ASSERT_TRUE(w.enterLevel());
    // The second argument is the frame rate: one frame at 3 a second lasts a third of a second,
    // too long for all its steps.
    w.frames(1, 3);
    test::AutoRider rider;
    for (int i = 0; i < 90 * 60 && !RunRecorder::instance->ended(); ++i) {
      // The rate wanders between 55 and 65: frame 0 runs at 55, frame 1 at 62, frame 2 at 58.
      // Frame 600 drops to 3 and is the second slow frame.
      rider.ride(w, i == 600 ? 3 : 55 + (i * 7) % 11);
    }
    ASSERT_TRUE(RunRecorder::instance->ended());
    hitched = *RunRecorder::instance->ended();
  }
  size_t skips = 0;
  for (const RunInput& in : hitched.run.inputs) skips += in.stepSkip != 0 ? 1 : 0;
  EXPECT_GE(skips, 2u);
  // The replay goes through its encoded form first, so the skipped steps have to survive encoding
  // as well.
  DecodedReplay kept = decodeReplay(encodeReplay(hitched), "hitched");
  ASSERT_TRUE(kept.replay) << kept.error;
  test::RidingWorld again;
  ReplayRun run(again.world(), *kept.replay);
  std::string error;
  ASSERT_TRUE(run.begin(error)) << error;
  const std::string said = run.play(again.loop());
  EXPECT_NE(said.find("follows the recorded poses to the end"), std::string::npos) << said;
  EXPECT_NE(said.find("re-simulated run ended state hash " + hashText(hitched.endHash) + " (the same)"), std::string::npos) << said;
}

// A bike with the store's upgrades rides differently; its run keeps them, and is re-simulated
// with them.
TEST(UpgradedRun, ReplaysWithItsUpgrades) {
  Replay upgraded;
  {
    test::RidingWorld w;
    // Written before the level is entered, so that the bike is ridden with every upgrade at its
    // full number of steps.
    for (const BikeUpgrade& u : kBikeUpgrades) SaveKeys::upgradeSteps(u.item).write(w.world().settings(), u.steps);
    ASSERT_TRUE(w.enterLevel());
    test::AutoRider rider;
    for (int i = 0; i < 20 * 50; ++i) rider.ride(w);
    ASSERT_TRUE(w.click("Pause"));
    w.frames(5);
    ASSERT_TRUE(w.click("Mainmenu"));
    ASSERT_TRUE(RunRecorder::instance->ended());
    upgraded = *RunRecorder::instance->ended();
  }
  ASSERT_EQ(upgraded.run.upgrades, (std::vector<int32_t>{4, 4, 4}));
  auto replayed = [](const Replay& r) {
    test::RidingWorld again;
    // The store is prepared before the run is made and begun, because this fresh world has no
    // upgrades of its own.
    ReplayRun::prepareStore(again.world().settings(), r);
    ReplayRun run(again.world(), r);
    std::string error;
    EXPECT_TRUE(run.begin(error)) << error;
    return run.play(again.loop());
  };
  const std::string same = replayed(upgraded);
  EXPECT_NE(same.find("(the same)"), std::string::npos) << same;
  Replay plain = upgraded;
  // Only the upgrades are removed; inputs, poses and end hash stay. The parting expected below
  // therefore shows that the upgrades really take part in the re-simulation.
  plain.run.upgrades.clear();
  const std::string said = replayed(plain);
  EXPECT_NE(said.find("parts from the recorded poses"), std::string::npos) << said;
  EXPECT_NE(said.find("(different)"), std::string::npos) << said;
}

TEST_F(RecordedRide, TheProgramRefusesADamagedCutOrNewerFileByNameAndExits) {
  const std::string good = test::readFile(best());
  std::string flipped = good, newer = good;
  // Flips one bit and keeps the length, so the checksum is what has to notice it.
  flipped[good.size() - 10] = static_cast<char>(flipped[good.size() - 10] ^ 4);
  // The byte at offset 8 holds the version. The checksum is not recomputed, so the version has to
  // be judged first for this file to be called newer rather than damaged.
  newer[8] = static_cast<char>(Replay::kVersion + 1);
  const std::pair<std::string, const char*> cases[] = {
      {good.substr(0, good.size() - 100), "is truncated"},
      {flipped, "has a wrong checksum"},
      {newer, "was written by a newer version"},
  };
  for (const auto& [bytes, says] : cases) {
    const std::string path = (dir_ / "bad.replay").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    test::ChildResult r = replay(path);
    // Status 2 marks a refused file, where a completed re-simulation exits with 0.
    EXPECT_EQ(r.status, 2) << says << ": " << r.err;
    EXPECT_NE(r.err.find("brio-trials: replay " + path + " " + says), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("state hash"), std::string::npos) << "nothing ran";
  }
  test::ChildResult missing = replay((dir_ / "none.replay").string());
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("none.replay: cannot be opened"), std::string::npos) << missing.err;
}

TEST(HeadlessStateHash, IsTheSameForTheSameRunAndChangesWithIt) {
  auto hashOf = [](const char* seconds) {
    const fs::path data = fs::temp_directory_path() / ("brio-hash-" + std::to_string(::getpid()));
    test::ChildResult r = test::runChild({BRIO_APP, "--headless", "--scene", "AirportLevel_1", "--seconds", seconds,
                                          "--data-dir", data.string(), "--log-level", "error"});
    // Each call uses the same folder, so it is removed after the child exits and the next run does
    // not start from saved data.
    fs::remove_all(data);
    const size_t at = r.out.find("state hash: ");
    // The label is 12 characters long and the hash after it 16. Without the label the whole output
    // is returned, so that a failure message shows it.
    return at == std::string::npos ? std::string("none: " + r.out) : r.out.substr(at + 12, 16);
  };
  const std::string first = hashOf("2");
  EXPECT_EQ(first.size(), 16u) << first;
  EXPECT_EQ(hashOf("2"), first);
  EXPECT_NE(hashOf("2.5"), first);
}

}  // namespace
}  // namespace brio
